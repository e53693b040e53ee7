/*
 * Runs or checks a menu command given only its id. Both entry points look the id up in the main
 * menu, and the place found tells how to validate: a submenu as a whole, a top-level item alone.
 * Validation and sending then go through the chain of the menu bar's window.
 */
#include "OMCommandUtils.h"

#include "OMCocoaCommands.h"
#include "OMCommandRouting.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QVariant>

namespace {

// A found item and the submenu that holds it (null for a top-level item).
struct CommandItemPlace
{
    QAction* mItem = nullptr;
    QMenu* mMenu = nullptr;
};

CommandItemPlace FindCommandItem(const QMenuBar& mainMenu, int id)
{
    for (QAction* item : mainMenu.actions()) {
        // The item is tested before its submenu is entered, so with an id on both a menu's title
        // and one of its entries the title wins.
        if (!item->isSeparator() && item->data().toInt() == id)
            return {item, nullptr};
        if (QMenu* submenu = item->menu())
            for (QAction* entry : submenu->actions())
                if (!entry->isSeparator() && entry->data().toInt() == id)
                    return {entry, submenu};
    }
    return {};
}

// Validates the item's menu, or the top-level item alone; answers the item's
// state.
bool UpdateCommandItem(const CommandItemPlace& place, QWidget* window)
{
    if (place.mMenu) {
        UpdateMenu(*place.mMenu, window);
        // UpdateMenu has just set this state; an item without an action keeps the state it had.
        return place.mItem->isEnabled();
    }
    const bool enabled = ValidateMenuItem(*place.mItem, window);
    place.mItem->setEnabled(enabled);
    return enabled;
}

} // namespace

bool PerformCommandWithID(int id)
{
    return PerformCommandWithID(id, false);
}

bool PerformCommandWithID(int id, bool onlyIfEnabled)
{
    QMenuBar* mainMenu = GetMainMenu();
    // Item data that is missing or not a number reads as 0, so a search for 0 would stop at the
    // first plain item.
    if (id == 0 || !mainMenu)
        return false;
    const CommandItemPlace place = FindCommandItem(*mainMenu, id);
    if (!place.mItem)
        return false;
    QWidget* window = mainMenu->window();
    if (onlyIfEnabled && !UpdateCommandItem(place, window))
        return false;
    return PerformMenuItem(*place.mItem, window);
}

bool ValidateCommandWithID(int id)
{
    QMenuBar* mainMenu = GetMainMenu();
    if (id == 0 || !mainMenu)
        return false;
    const CommandItemPlace place = FindCommandItem(*mainMenu, id);
    return place.mItem && UpdateCommandItem(place, mainMenu->window());
}
