#pragma once

#include "OVColor.h"
#include "OVContextMenuImp.h"

#include <memory>
#include <string>

// The highlight colour menu: " None", the five bright and seven light
// colours, and " Custom..." for the platform's colour panel. One manager is
// made for one pick and deleted after it.
class OVColorMenuMgr
{
public:
    virtual ~OVColorMenuMgr() = default;

    // " None", separator, the bright items, separator, the light items,
    // separator, " Custom..."; all enabled. An item is checked when its
    // colour is the current one; " Custom..." when none of them is.
    OVContextMenuItems BuildColorMenu(const OVColor& current);
    // Pops the menu up at the point: " Custom..." asks the colour panel
    // (the current colour unless it answers), another item gives its
    // colour, nothing chosen keeps the current colour.
    OVColor PickColor(const OVGenericPoint<int>& location, const OVColor& current);

    // True with the colour in picked when the user accepted one.
    virtual bool PickCustomColor(const OVColor& current, OVColor& picked) = 0;
    virtual std::shared_ptr<OVContextMenuItem> CreateColorItem(const std::string& title,
                                                               int commandId, bool checked) = 0;
};
