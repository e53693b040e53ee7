#pragma once

#include "OVContextMenuItem.h"
#include "OVGenericPoint.h"

#include <memory>
#include <vector>

using OVContextMenuItems = std::vector<std::shared_ptr<OVContextMenuItem>>;

// The platform's pop-up menu. Locations are in the coordinates of the front
// window's content, y growing downwards; every form returns once the user
// has chosen or dismissed.
class OVContextMenuImp
{
public:
    OVContextMenuImp() = default;
    virtual ~OVContextMenuImp() = default;

    OVContextMenuImp(const OVContextMenuImp&) = delete;
    OVContextMenuImp& operator=(const OVContextMenuImp&) = delete;

    // The chosen item's command id, 0 when none was chosen.
    virtual int PopUp(int titleId, const OVGenericPoint<int>& location, bool flag) = 0;
    virtual int PopUpUntitled(int unused, const OVGenericPoint<int>& location, bool flag) = 0;

    // The chosen item, or an item with no title whose id is the platform's
    // answer (0 when nothing was chosen).
    virtual OVContextMenuItem PopUpItems(int titleId, const OVGenericPoint<int>& location,
                                         const OVContextMenuItems& items, bool flag) = 0;
    virtual OVContextMenuItem PopUpItems(const OVGenericPoint<int>& location,
                                         const OVContextMenuItems& items, bool flag) = 0;
};
