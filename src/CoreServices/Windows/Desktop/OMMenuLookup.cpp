/*
 * Finds menus and items by the number in their data, and from an item the action it sends. The
 * main menu is fetched anew on each call, so no lookup keeps state between calls.
 */
#include "OMMenuLookup.h"

#include "OMCocoaCommands.h"
#include "OMCommandRouting.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QVariant>

namespace {

int TagOfMenuItem(const QAction& item)
{
    return item.data().toInt();
}

QAction* DirectItemWithTag(int tag, const QWidget& menu)
{
    for (QAction* item : menu.actions())
        if (!item->isSeparator() && TagOfMenuItem(*item) == tag)
            return item;
    return nullptr;
}

} // namespace

QMenu* MenuWithTag(int tag)
{
    if (tag >= 0)
        return nullptr;
    QMenuBar* mainMenu = GetMainMenu();
    if (!mainMenu)
        return nullptr;
    QAction* item = DirectItemWithTag(tag, *mainMenu);
    return item ? item->menu() : nullptr;
}

QAction* MenuItemWithTag(int tag)
{
    return MenuItemWithTag(tag, GetMainMenu());
}

QAction* MenuItemWithTag(int tag, const QWidget* menu)
{
    if (!menu)
        return nullptr;
    if (QAction* item = DirectItemWithTag(tag, *menu)) {
        // A menu's title and an entry inside it may share a tag; the entry is meant then. Its
        // absence gives null for this menu without a deeper search.
        if (QMenu* submenu = item->menu())
            return DirectItemWithTag(tag, *submenu);
        return item;
    }
    for (QAction* item : menu->actions()) {
        QMenu* submenu = item->menu();
        if (!submenu || submenu->actions().isEmpty())
            continue;
        // The recursion applies the same rule one level down: a tag two submenus deep is found by
        // the second nested call, and a null lets the loop go on to the next submenu.
        if (QAction* found = MenuItemWithTag(tag, submenu))
            return found;
    }
    return nullptr;
}

std::string SelectorForTag(int tag)
{
    const QAction* item = MenuItemWithTag(tag);
    return item ? GetMenuItemAction(*item) : std::string();
}
