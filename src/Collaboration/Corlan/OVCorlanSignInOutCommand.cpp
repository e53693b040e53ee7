/*
 * Serves one menu item that switches between signing in and signing out. Execute and UpdateUI each
 * ask the manager for the state when they are called, so the title and the action follow the
 * current state and nothing is cached in the command.
 */
#include "OVCorlanSignInOutCommand.h"

#include "OVCommandUIObject.h"
#include "OVCorlanMgr.h"
#include "OVCorlanSendCommand.h"
#include "OVCorlanSignInDialogFactory.h"
#include "OVCorlanStatus.h"
#include "OVNotificationCenter.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

namespace {

// The string-table keys of the two titles.
constexpr const char* kSignInTitle = "61600";
constexpr const char* kSignOutTitle = "61601";

} // namespace

bool OVCorlanSignInOutCommand::Execute()
{
    OVCorlanMgr& manager = OVCorlanMgr::Get();
    if (!manager.IsSignedIn()) {
        // Without a factory no dialog appears, and the command still returns true.
        if (OVCorlanSignInDialogFactory* factory = OVCorlanSignInDialogFactory::Instance())
            factory->ShowSignInDialog();
        return true;
    }
    // The sign-out comes before the post, so observers hear of it only once SignOut has returned.
    manager.SignOut();
    if (OVNotificationCenter* center = OVNotificationCenter::Instance())
        center->Post(CorlanStatusText(kCorlanCommandComplete), CorlanStatusText(kCorlanSignedOut),
                     nullptr);
    return true;
}

bool OVCorlanSignInOutCommand::UpdateUI(OVCommandUIObject& item)
{
    item.SetEnabled(!OVCorlanSendCommand::IsBusy());
    item.SetText(
        OVString(OVXMLStringKey(OVCorlanMgr::Get().IsSignedIn() ? kSignOutTitle : kSignInTitle))
            .mString);
    return true;
}
