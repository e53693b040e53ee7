#include "CollaborationParts.h"

#include "OMCorlanAddDialogFactory.h"
#include "OMCorlanSignInDialogFactory.h"
#include "OMNotifyMainThreadFactory.h"
#include "OMSecretPasswordStore.h"
#include "OVAppToolHandoffs.h"
#include "OVCorlanBoostSocketFactory.h"
#include "OVCorlanMgr.h"
#include "OVCorlanPasswordStore.h"
#include "OVCorlanSendCommand.h"
#include "OVCorlanSignInOutCommand.h"
#include "OVCorlanSignInToAddCommand.h"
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
    OVCorlanAddDialogFactory::SetInstance(new OMCorlanAddDialogFactory);
    OVQuireDocumentHandoffs::InstallCommand(OVQuireDocument::kAddToOnlineProjectCommandId,
                                            OVQuireDocumentHandoffs::Scope::kAnyDocument,
                                            MakeCorlanAddCommand);
}

void RemoveCollaborationParts()
{
    OVAppToolHandoffs::Get().mCorlanSignInOutCommand = nullptr;
    OVQuireDocumentHandoffs::InstallCommand(OVQuireDocument::kAddToOnlineProjectCommandId,
                                            OVQuireDocumentHandoffs::Scope::kAnyDocument, nullptr);
    // No worker calls back from now on; the commands it would have
    // completed go quietly.
    if (OVCorlanSocketFactory* sockets = OVCorlanSocketFactory::Instance())
        sockets->Close();
    OVCorlanSendCommand::DiscardWaiting();
    OVCorlanSignInDialogFactory::DeleteInstance();
    OVCorlanAddDialogFactory::DeleteInstance();
    OVCorlanPasswordStore::Install(nullptr);
    OVNotifyMainThreadFactory::DeleteInstance();
    OVCorlanSocketFactory::DeleteInstance();
    OVCorlanMgr::DeleteInstance();
}
