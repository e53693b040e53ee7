#pragma once

#include "OVContextMenuImp.h"

#include <memory>

class QAction;
class QMenu;

// Context menus as Qt pop-up menus. Each action's data holds its item's
// command id. The location is taken in the coordinates of the widget that
// has the focus, or of the screen when none has.
class OMContextMenuImp : public OVContextMenuImp
{
public:
    // A menu without items: nothing to choose, so nothing is shown and the
    // answer is 0. The title id names no visible title in a pop-up menu.
    int PopUp(int titleId, const OVGenericPoint<int>& location, bool flag) override;
    int PopUpUntitled(int unused, const OVGenericPoint<int>& location, bool flag) override;

    OVContextMenuItem PopUp(int titleId, const OVGenericPoint<int>& location,
                            const OVContextMenuItems& items, bool flag) override;
    OVContextMenuItem PopUp(const OVGenericPoint<int>& location, const OVContextMenuItems& items,
                            bool flag) override;

    // One action per item in order, with the item's title, id, enabled
    // state and check mark; empty entries of the list are skipped.
    static std::unique_ptr<QMenu> BuildMenu(const OVContextMenuItems& items);

private:
    // Shows the menu and waits for the choice: the chosen action, or null.
    static QAction* Run(QMenu& menu, const OVGenericPoint<int>& location);
};
