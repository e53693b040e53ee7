#include "CollaborationParts.h"

#include "OMCorlanSaveWithCommentDialogFactory.h"
#include "OMCorlanSignInDialogFactory.h"
#include "OMCorlanVersionHistoryDialogFactory.h"
#include "OMDocument.h"
#include "OMNotifyMainThreadFactory.h"
#include "OMOrvaneApp.h"
#include "OMSecretPasswordStore.h"
#include "OVAppToolHandoffs.h"
#include "OVCompareDocument.h"
#include "OVCorlanBoostSocketFactory.h"
#include "OVCorlanHandoffs.h"
#include "OVCorlanMgr.h"
#include "OVCorlanPasswordStore.h"
#include "OVCorlanSendCommand.h"
#include "OVCorlanShowVersionHistoryCommand.h"
#include "OVCorlanSignInOutCommand.h"
#include "OVQuireDocument.h"
#include "OVQuireDocumentHandoffs.h"

#include <memory>

void InstallCollaborationParts()
{
    OVCorlanSocketFactory::SetInstance(new OVCorlanBoostSocketFactory);
    OVNotifyMainThreadFactory::SetInstance(new OMNotifyMainThreadFactory);
    OVCorlanSignInDialogFactory::SetInstance(new OMCorlanSignInDialogFactory);
    OVCorlanPasswordStore::Install(std::make_unique<OMSecretPasswordStore>());
    // The host and port the environment gives are read now.
    OVCorlanMgr::SetInstance(new OVCorlanMgr);
    OVAppToolHandoffs::Get().mCorlanSignInOutCommand = [] {
        return OVCommand(new OVCorlanSignInOutCommand);
    };
    // File > Version History... and its window, sheets and comparison.
    OVCorlanVersionHistoryDialogFactory::SetInstance(new OMCorlanVersionHistoryDialogFactory);
    OVCorlanSaveWithCommentDialogFactory::SetInstance(new OMCorlanSaveWithCommentDialogFactory);
    OVCorlanHandoffs& handoffs = OVCorlanHandoffs::Get();
    handoffs.mOpenDocumentFromXML = [](const std::string& xml) -> OVPlatformDocument* {
        OMOrvaneApp* app = GetOMOrvaneApp();
        return app ? app->OpenDocumentFromXML(xml) : nullptr;
    };
    handoffs.mCompareScripts = [](OVScript& first, OVScript& second, OVSPText& result) {
        OVCompareDocument comparison(&first, &second, &result);
        return comparison.Compare();
    };
    OVQuireDocumentHandoffs::InstallCommand(
        OVCorlanShowVersionHistoryCommand::kCommandId, OVQuireDocumentHandoffs::Scope::kAnyDocument,
        [](OVQuireDocument& document) { return new OVCorlanShowVersionHistoryCommand(document); });
}

void RemoveCollaborationParts()
{
    OVAppToolHandoffs::Get().mCorlanSignInOutCommand = nullptr;
    OVQuireDocumentHandoffs::InstallCommand(OVCorlanShowVersionHistoryCommand::kCommandId,
                                            OVQuireDocumentHandoffs::Scope::kAnyDocument, nullptr);
    OVCorlanHandoffs::Get().mOpenDocumentFromXML = nullptr;
    OVCorlanHandoffs::Get().mCompareScripts = nullptr;
    // No worker calls back from now on; the commands it would have
    // completed go quietly.
    if (OVCorlanSocketFactory* sockets = OVCorlanSocketFactory::Instance())
        sockets->Close();
    OVCorlanSendCommand::DiscardWaiting();
    OVCorlanSignInDialogFactory::DeleteInstance();
    OVCorlanSaveWithCommentDialogFactory::DeleteInstance();
    OVCorlanVersionHistoryDialogFactory::DeleteInstance();
    OVCorlanPasswordStore::Install(nullptr);
    OVNotifyMainThreadFactory::DeleteInstance();
    OVCorlanSocketFactory::DeleteInstance();
    OVCorlanMgr::DeleteInstance();
}
