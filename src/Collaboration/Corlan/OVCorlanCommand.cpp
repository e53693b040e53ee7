/*
 * Switches the project window between shown and hidden, and keeps the menu item's title in step
 * with it. The window's state is asked of the dialog factory each time, not stored here, so
 * closing the window by other means still gives the right title.
 */
#include "OVCorlanCommand.h"

#include "OVCommandUIObject.h"
#include "OVCorlanDialog.h"
#include "OVCorlanDialogFactory.h"
#include "OVCorlanMgr.h"
#include "OVCorlanSendCommand.h"
#include "OVCorlanSignInDialogFactory.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

namespace {

// The string-table keys of the two titles.
constexpr const char* kShowTitle = "61598";
constexpr const char* kHideTitle = "61599";

} // namespace

void ShowProjectWindow()
{
    OVCorlanMgr& manager = OVCorlanMgr::Get();
    // The outcome of the sign-in is not looked at: the project window opens below even if the
    // writer is still signed out.
    if (!manager.IsSignedIn() && manager.GetOfferSignIn())
        if (OVCorlanSignInDialogFactory* signIn = OVCorlanSignInDialogFactory::Instance())
            signIn->ShowSignInDialog();
    OVCorlanDialogFactory* factory = OVCorlanDialogFactory::Instance();
    if (!factory)
        return;
    factory->OpenDialog();
    if (OVCorlanDialog* dialog = factory->GetDialog()) {
        dialog->Show();
        dialog->MakeKey();
    }
}

bool OVCorlanCommand::Execute()
{
    OVCorlanDialogFactory* factory = OVCorlanDialogFactory::Instance();
    if (factory && factory->IsDialogVisible())
        factory->GetDialog()->Close();
    else
        ShowProjectWindow();
    return true;
}

bool OVCorlanCommand::UpdateUI(OVCommandUIObject& item)
{
    const OVCorlanDialogFactory* factory = OVCorlanDialogFactory::Instance();
    item.SetEnabled(factory && !OVCorlanSendCommand::IsBusy());
    // Without a factory the item keeps the "show" title and is disabled.
    item.SetText(
        OVString(OVXMLStringKey(factory && factory->IsDialogVisible() ? kHideTitle : kShowTitle))
            .mString);
    return true;
}
