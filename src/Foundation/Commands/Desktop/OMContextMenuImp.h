#pragma once

#include "OVContextMenuImp.h"

#include <QPoint>

#include <functional>
#include <memory>

class QAction;
class QMenu;
class QWidget;

// Context menus as Qt pop-up menus. Each action's data holds its item's
// command id. The location is taken in the coordinates of the active
// window, or of the screen when no window is active.
class OMContextMenuImp : public OVContextMenuImp
{
public:
    // Shows the menu with its top-left corner at the global position and
    // answers the action chosen, null when the menu was dismissed.
    using MenuRunner = std::function<QAction*(QMenu& menu, const QPoint& globalPosition)>;

    // A menu without items: nothing to choose, so nothing is shown and the
    // answer is 0. The title id names no visible title in a pop-up menu.
    int PopUp(int titleId, const OVGenericPoint<int>& location, bool flag) override;
    int PopUpUntitled(int unused, const OVGenericPoint<int>& location, bool flag) override;

    // The chosen item, found depth-first by its command id: a copy of the
    // first item with the id, where an item's submenu is searched before
    // the items after it. Nothing chosen, or an id no item has, gives an
    // enabled item with no title whose id is the answer (0 when dismissed).
    OVContextMenuItem PopUpItems(int titleId, const OVGenericPoint<int>& location,
                                 const OVContextMenuItems& items, bool flag) override;
    OVContextMenuItem PopUpItems(const OVGenericPoint<int>& location,
                                 const OVContextMenuItems& items, bool flag) override;

    // One entry per item in order; empty entries of the list are skipped.
    // An item with an empty title, id 0 or the title "-" is a separator; the
    // others are actions with the item's title, id, enabled state and check
    // mark, the image of an OMContextMenuItem and a submenu built the same
    // way from its sub-items. Separators at either end or after another
    // separator are then removed.
    static std::unique_ptr<QMenu> BuildMenu(const OVContextMenuItems& items);

    // Where the menu's top-left corner goes, in the location's coordinates:
    // above the location (the menu opens upward) when it would not fit
    // between the location and the bottom of the content, or when the
    // window reaches the bottom of the screen; else at the location.
    static QPoint GetMenuPosition(const QPoint& location, int menuHeight, int contentHeight,
                                  bool windowReachesScreenBottom);

    // The runner that shows every menu; an empty one restores QMenu::exec.
    // Tests answer for the user this way.
    static void SetMenuRunner(MenuRunner runner);

private:
    // Shows the menu and waits for the choice: the chosen action's id, or 0.
    static int Run(QMenu& menu, const OVGenericPoint<int>& location);
};
