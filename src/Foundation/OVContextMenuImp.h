#pragma once

#include "OVContextMenuItem.h"
#include "OVGenericPoint.h"

#include <memory>
#include <vector>

using OVContextMenuItems = std::vector<std::shared_ptr<OVContextMenuItem>>;

// The platform's pop-up menu. Locations are in the coordinates of the view
// that asked; every form returns once the user has chosen or dismissed.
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

    // The chosen item, or the no-choice item.
    virtual OVContextMenuItem PopUp(int titleId, const OVGenericPoint<int>& location,
                                    const OVContextMenuItems& items, bool flag) = 0;
    virtual OVContextMenuItem PopUp(const OVGenericPoint<int>& location,
                                    const OVContextMenuItems& items, bool flag) = 0;
};
