#include "CollaborationParts.h"

#include "DocumentKinds.h"
#include "OMCollabFactory.h"
#include "OMCorlanSignInDialogFactory.h"
#include "OMDocumentFeatures.h"
#include "OMNSDocument.h"
#include "OMNotifyMainThreadFactory.h"
#include "OMSPDocument.h"
#include "OMSecretPasswordStore.h"
#include "OVAppToolHandoffs.h"
#include "OVCollabController.h"
#include "OVCorlanBoostSocketFactory.h"
#include "OVCorlanMgr.h"
#include "OVCorlanPasswordStore.h"
#include "OVCorlanSendCommand.h"
#include "OVCorlanSignInOutCommand.h"
#include "OVSPDocument.h"
#include "OVSPText.h"

#include <memory>

namespace {

// File > Host or Join Live Collaboration... over the script in front.
void StartLiveSession(OMNSDocument& document, bool host)
{
    OMSPDocument* script = GetOMSPDocument(document);
    OVSPDocument* quire = script ? script->GetQuireDocument() : nullptr;
    OVCollabControllerFactory* factory = OVCollabControllerFactory::Get();
    if (!quire || !quire->GetSPText() || !factory)
        return;
    factory->GetController().StartSession(host, quire->GetSPText(), quire);
}

} // namespace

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
    OVCollabFactory::Install(std::make_unique<OMCollabFactory>());
    OMDocumentFeatures::Install("hostLiveCollaboration:",
                                [](OMNSDocument& document) { StartLiveSession(document, true); });
    OMDocumentFeatures::Install("joinLiveCollaboration:",
                                [](OMNSDocument& document) { StartLiveSession(document, false); });
}

void RemoveCollaborationParts()
{
    OMDocumentFeatures::Remove("joinLiveCollaboration:");
    OMDocumentFeatures::Remove("hostLiveCollaboration:");
    // A session still open lets its script go before the factory does.
    if (OVCollabControllerFactory* factory = OVCollabControllerFactory::Get())
        if (OVCollabController* controller = factory->FindController();
            controller && controller->IsActive())
            controller->EndSession();
    OVCollabFactory::Install(nullptr);
    OVAppToolHandoffs::Get().mCorlanSignInOutCommand = nullptr;
    // No worker calls back from now on; the commands it would have
    // completed go quietly.
    if (OVCorlanSocketFactory* sockets = OVCorlanSocketFactory::Instance())
        sockets->Close();
    OVCorlanSendCommand::DiscardWaiting();
    OVCorlanSignInDialogFactory::DeleteInstance();
    OVCorlanPasswordStore::Install(nullptr);
    OVNotifyMainThreadFactory::DeleteInstance();
    OVCorlanSocketFactory::DeleteInstance();
    OVCorlanMgr::DeleteInstance();
}
