/*
 * Plugs the online project client and live collaboration into the application by filling the slots
 * it consults: factory instances, handoff callbacks, document commands kept by id and scope, and
 * named document features. InstallCollaborationParts fills them and RemoveCollaborationParts
 * empties the same ones, so an entry added to one needs its counterpart in the other. The
 * callbacks make their command or look up their objects only when called. Removal has an order to
 * keep: the live session ends first, then the project window goes, then the sockets close and
 * waiting commands are dropped, and the manager goes last.
 */
#include "CollaborationParts.h"

#include "DocumentKinds.h"
#include "OMCollabFactory.h"
#include "OMCorlanAddDialogFactory.h"
#include "OMCorlanDialogFactory.h"
#include "OMCorlanSaveWithCommentDialogFactory.h"
#include "OMCorlanSignInDialogFactory.h"
#include "OMCorlanVersionHistoryDialogFactory.h"
#include "OMDocument.h"
#include "OMDocumentFeatures.h"
#include "OMNSDocument.h"
#include "OMNotifyMainThreadFactory.h"
#include "OMOrvaneApp.h"
#include "OMSPDocument.h"
#include "OMSecretPasswordStore.h"
#include "OVAppToolHandoffs.h"
#include "OVCollabController.h"
#include "OVCompareDocument.h"
#include "OVCorlanBoostSocketFactory.h"
#include "OVCorlanCommand.h"
#include "OVCorlanDialog.h"
#include "OVCorlanHandoffs.h"
#include "OVCorlanMgr.h"
#include "OVCorlanPasswordStore.h"
#include "OVCorlanSaveAsCommand.h"
#include "OVCorlanSaveCommand.h"
#include "OVCorlanSendCommand.h"
#include "OVCorlanShowVersionHistoryCommand.h"
#include "OVCorlanSignInOutCommand.h"
#include "OVCorlanSignInToAddCommand.h"
#include "OVDocument.h"
#include "OVOpenCorlanProjectCommand.h"
#include "OVQuireDocument.h"
#include "OVQuireDocumentHandoffs.h"
#include "OVSPDocument.h"
#include "OVSPText.h"

#include <memory>

namespace {

// File > Host or Join Live Collaboration... over the script in front.
void StartLiveSession(OMNSDocument& document, bool host)
{
    // Either lookup may give null, and a script may have no text; the test below then ends the
    // call without a message.
    OMSPDocument* script = GetOMSPDocument(document);
    OVSPDocument* quire = script ? script->GetQuireDocument() : nullptr;
    OVCollabControllerFactory* factory = OVCollabControllerFactory::Get();
    if (!quire || !quire->GetSPText() || !factory)
        return;
    // The session gets plain pointers to the script's text and document, which is why
    // RemoveCollaborationParts ends an active one.
    factory->GetController().StartSession(host, quire->GetSPText(), quire);
}

} // namespace

void InstallCollaborationParts()
{
    // Objects handed over with a plain new in this function have a DeleteInstance call in
    // RemoveCollaborationParts; those passed as a unique_ptr are replaced there by installing
    // null.
    OVCorlanSocketFactory::SetInstance(new OVCorlanBoostSocketFactory);
    OVNotifyMainThreadFactory::SetInstance(new OMNotifyMainThreadFactory);
    OVCorlanSignInDialogFactory::SetInstance(new OMCorlanSignInDialogFactory);
    OVCorlanPasswordStore::Install(std::make_unique<OMSecretPasswordStore>());
    // The host and port the environment gives are read now.
    OVCorlanMgr::SetInstance(new OVCorlanMgr);
    // A maker and not a command: it captures nothing and builds a fresh command on every call, as
    // the other makers here do.
    OVAppToolHandoffs::Get().mCorlanSignInOutCommand = [] {
        return OVCommand(new OVCorlanSignInOutCommand);
    };
    // File > Version History... and its window and comparison; its sheets
    // come from the comment sheets' factory below.
    OVCorlanVersionHistoryDialogFactory::SetInstance(new OMCorlanVersionHistoryDialogFactory);
    OVCorlanHandoffs& handoffs = OVCorlanHandoffs::Get();
    // The application is looked up on each call, not captured at installation, so the caller must
    // accept a null document when there is none.
    handoffs.mOpenDocumentFromXML = [](const std::string& xml) -> OVPlatformDocument* {
        OMOrvaneApp* app = GetOMOrvaneApp();
        return app ? app->OpenDocumentFromXML(xml) : nullptr;
    };
    // The comparison is a local over the caller's three objects and is gone once Compare's result
    // is returned; nothing here copies the scripts.
    handoffs.mCompareScripts = [](OVScript& first, OVScript& second, OVSPText& result) {
        OVCompareDocument comparison(&first, &second, &result);
        return comparison.Compare();
    };
    // Removal names the same id and scope with a null maker, so a change of either here has to be
    // made there too.
    OVQuireDocumentHandoffs::InstallCommand(
        OVCorlanShowVersionHistoryCommand::kCommandId, OVQuireDocumentHandoffs::Scope::kAnyDocument,
        [](OVQuireDocument& document) { return new OVCorlanShowVersionHistoryCommand(document); });
    // The project window's View History.
    OVCorlanDialog::SetViewHistoryAction(
        [](const std::string& fileName) { OVCorlanShowVersionHistoryCommand(fileName).Execute(); });
    // The project window itself is made once launching is done.
    OVCorlanDialogFactory::SetInstance(new OMCorlanDialogFactory);
    OVAppToolHandoffs::Get().mCorlanWindowCommand = [] { return OVCommand(new OVCorlanCommand); };
    OVAppToolHandoffs::Get().mOpenCorlanProjectCommand = [] {
        return OVCommand(new OVOpenCorlanProjectCommand);
    };
    // Save and Save As of a project's local copy: the server gets the new
    // version; Save As asks for a comment.
    OVCorlanSaveWithCommentDialogFactory::SetInstance(new OMCorlanSaveWithCommentDialogFactory);
    using Scope = OVQuireDocumentHandoffs::Scope;
    // Save and Save As use the ids of the ordinary document commands but the online project scope,
    // unlike the version history and add commands, which are installed for any document.
    OVQuireDocumentHandoffs::InstallCommand(
        OVDocument::kSaveCommandId, Scope::kOnlineProject,
        [](OVQuireDocument& document) { return new OVCorlanSaveCommand(&document); });
    OVQuireDocumentHandoffs::InstallCommand(
        OVDocument::kSaveAsCommandId, Scope::kOnlineProject,
        [](OVQuireDocument& document) { return new OVCorlanSaveAsCommand(&document); });
    OVCorlanAddDialogFactory::SetInstance(new OMCorlanAddDialogFactory);
    OVQuireDocumentHandoffs::InstallCommand(OVQuireDocument::kAddToOnlineProjectCommandId,
                                            OVQuireDocumentHandoffs::Scope::kAnyDocument,
                                            MakeCorlanAddCommand);
    OVCollabFactory::Install(std::make_unique<OMCollabFactory>());
    // Hosting and joining share StartLiveSession and differ only in the flag: true hosts, false
    // joins. The name is what Remove is given later, so the two spellings must match.
    OMDocumentFeatures::Install("hostLiveCollaboration:",
                                [](OMNSDocument& document) { StartLiveSession(document, true); });
    OMDocumentFeatures::Install("joinLiveCollaboration:",
                                [](OMNSDocument& document) { StartLiveSession(document, false); });
}

void RemoveCollaborationParts()
{
    // Both entries go before the open session is ended, so neither can start a new one through
    // StartLiveSession afterwards.
    OMDocumentFeatures::Remove("joinLiveCollaboration:");
    OMDocumentFeatures::Remove("hostLiveCollaboration:");
    // A session still open lets its script go before the factory does.
    if (OVCollabControllerFactory* factory = OVCollabControllerFactory::Get())
        if (OVCollabController* controller = factory->FindController();
            controller && controller->IsActive())
            controller->EndSession();
    // Must stay below the ending of the session, which still works with what the factory provides.
    OVCollabFactory::Install(nullptr);
    // Clearing a handoff leaves an empty function, so whoever calls one after this point has to
    // test it first.
    OVAppToolHandoffs::Get().mCorlanSignInOutCommand = nullptr;
    OVQuireDocumentHandoffs::InstallCommand(OVCorlanShowVersionHistoryCommand::kCommandId,
                                            OVQuireDocumentHandoffs::Scope::kAnyDocument, nullptr);
    OVCorlanHandoffs::Get().mOpenDocumentFromXML = nullptr;
    OVCorlanHandoffs::Get().mCompareScripts = nullptr;
    OVCorlanDialog::SetViewHistoryAction(nullptr);
    OVAppToolHandoffs::Get().mCorlanWindowCommand = nullptr;
    OVAppToolHandoffs::Get().mOpenCorlanProjectCommand = nullptr;
    OVQuireDocumentHandoffs::InstallCommand(
        OVDocument::kSaveCommandId, OVQuireDocumentHandoffs::Scope::kOnlineProject, nullptr);
    OVQuireDocumentHandoffs::InstallCommand(
        OVDocument::kSaveAsCommandId, OVQuireDocumentHandoffs::Scope::kOnlineProject, nullptr);
    OVCorlanSaveWithCommentDialogFactory::DeleteInstance();
    // The window goes while the toolkit is still there.
    OVCorlanDialogFactory::DeleteInstance();
    OVQuireDocumentHandoffs::InstallCommand(OVQuireDocument::kAddToOnlineProjectCommandId,
                                            OVQuireDocumentHandoffs::Scope::kAnyDocument, nullptr);
    // No worker calls back from now on; the commands it would have
    // completed go quietly.
    if (OVCorlanSocketFactory* sockets = OVCorlanSocketFactory::Instance())
        sockets->Close();
    // Has to follow Close: dropped earlier, a command could still be called back by a worker. It
    // runs even when there is no socket factory, since only Close depends on the instance.
    OVCorlanSendCommand::DiscardWaiting();
    OVCorlanSignInDialogFactory::DeleteInstance();
    OVCorlanAddDialogFactory::DeleteInstance();
    OVCorlanVersionHistoryDialogFactory::DeleteInstance();
    OVCorlanPasswordStore::Install(nullptr);
    // The notifier outlives the closing of the sockets, so that it is still there for a worker
    // finishing until then.
    OVNotifyMainThreadFactory::DeleteInstance();
    OVCorlanSocketFactory::DeleteInstance();
    // Not the reverse of installation: the manager was set after the sockets, the notifier, the
    // sign-in dialog and the password store, yet it outlasts them all here.
    OVCorlanMgr::DeleteInstance();
}
