/*
 * Builds the highlight colour menu and turns the chosen command into a colour. PickColor builds
 * the items, shows them and maps the answer, leaving the colour panel and the look of the colour
 * items to the platform's subclass.
 */
#include "OVColorMenuMgr.h"

#include "ColorMenuColors.h"
#include "OVContextMenu.h"

#include <array>

namespace {

std::shared_ptr<OVContextMenuItem> ColorMenuSeparator()
{
    return std::make_shared<OVContextMenuItem>("-", 0, true, false, "");
}

} // namespace

OVContextMenuItems OVColorMenuMgr::BuildColorMenu(const OVColor& current)
{
    static constexpr std::array<int, 5> kBright{kHighlightBrightYellowCommand, 1453, 1454, 1455,
                                                1456};
    static constexpr std::array<int, 7> kLight{1457, 1458, 1459, 1460, 1461, 1462, 1463};
    bool matched = false;
    // Besides making the item, this records a match in matched, so " Custom..." has to be built
    // after the colours: it is checked while matched is still false.
    const auto colorItem = [&](int commandId) {
        const bool checked = GetHighlightColorForCommand(commandId) == current;
        matched = matched || checked;
        return CreateColorItem(GetHighlightTitle(commandId), commandId, checked);
    };
    OVContextMenuItems items;
    const bool none = GetHighlightColorForCommand(kHighlightNoneCommand) == current;
    matched = none;
    items.push_back(std::make_shared<OVContextMenuItem>(GetHighlightTitle(kHighlightNoneCommand),
                                                        kHighlightNoneCommand, true, none, ""));
    items.push_back(ColorMenuSeparator());
    for (int commandId : kBright)
        items.push_back(colorItem(commandId));
    items.push_back(ColorMenuSeparator());
    for (int commandId : kLight)
        items.push_back(colorItem(commandId));
    items.push_back(ColorMenuSeparator());
    items.push_back(std::make_shared<OVContextMenuItem>(" Custom...", kHighlightCustomCommand, true,
                                                        !matched, ""));
    return items;
}

OVColor OVColorMenuMgr::PickColor(const OVGenericPoint<int>& location, const OVColor& current)
{
    const OVContextMenuItems items = BuildColorMenu(current);
    OVContextMenu menu;
    const int chosen = menu.PopUp(location, items, false).GetCommandId();
    if (chosen == kHighlightCustomCommand) {
        // The panel's colour counts when it returns true; whatever it left in picked after a
        // refusal is dropped.
        OVColor picked = current;
        return PickCustomColor(current, picked) ? picked : current;
    }
    // The separators carry id 0 as well, so 0 means no colour was chosen and is handled before the
    // lookup.
    if (chosen == 0)
        return current;
    return GetHighlightColorForCommand(chosen);
}
