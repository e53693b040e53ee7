/*
 * Toggles the navigator palette and titles its menu item. Both methods look the palette up afresh
 * and ask whether it is visible, so no state is kept here.
 */
#include "OVShowHideNavigatorCommand.h"

#include "OVCommandUIObject.h"
#include "OVNavigator.h"
#include "OVNavigatorWindow.h"
#include "OVString.h"
#include "OVXMLStringKey.h"

namespace {

// The string-table keys of the two titles.
constexpr const char* kHideNavigatorTitle = "41006";
constexpr const char* kShowNavigatorTitle = "143";

} // namespace

bool OVShowHideNavigatorCommand::Execute()
{
    if (OVNavigatorWindow* window = OVNavigator::GetInstance().GetNavigatorWindow()) {
        if (window->IsVisible())
            window->Hide();
        else
            window->Show();
    }
    // Without a palette nothing happens, yet the command still reports true.
    return true;
}

bool OVShowHideNavigatorCommand::UpdateUI(OVCommandUIObject& item)
{
    OVNavigatorWindow* window = OVNavigator::GetInstance().GetNavigatorWindow();
    item.SetEnabled(true);
    // A missing palette counts as hidden and gets the show title.
    item.SetText(OVString(OVXMLStringKey(window && window->IsVisible() ? kHideNavigatorTitle
                                                                       : kShowNavigatorTitle))
                     .mString);
    return true;
}
