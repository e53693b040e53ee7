/*
 * Puts the sign-in dialog ahead of the add command for a signed-out user.
 */
#include "OVCorlanSignInToAddCommand.h"

#include "OVCorlanMgr.h"
#include "OVCorlanSignInDialogFactory.h"

bool OVCorlanSignInToAddCommand::Execute()
{
    if (OVCorlanSignInDialogFactory* factory = OVCorlanSignInDialogFactory::Instance())
        factory->ShowSignInToAddDialog();
    // The dialog call returns no result, so the manager's state tells a sign-in from a choice to
    // work offline.
    if (OVCorlanMgr::Get().IsSignedIn())
        OVCorlanAddCommand::Execute();
    return true;
}

OVCommandImp* MakeCorlanAddCommand(OVQuireDocument& document)
{
    if (OVCorlanMgr::Get().IsSignedIn())
        return new OVCorlanAddCommand(&document);
    return new OVCorlanSignInToAddCommand(&document);
}
