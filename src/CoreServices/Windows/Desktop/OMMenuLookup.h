#pragma once

#include <string>

class QAction;
class QMenu;
class QWidget;

// Menu items found by their tag (the command id in the item's data), in the
// main menu (GetMainMenu) unless a menu is given.

// The submenu of the main menu's top-level item with the tag, for a
// negative tag (the top-level menus' tags); null for a tag of 0 or more,
// without a main menu or without such an item.
QMenu* MenuWithTag(int tag);

// MenuItemWithTag in the main menu.
QAction* MenuItemWithTag(int tag);
// In the menu (a QMenu or a QMenuBar): when it has an item with the tag,
// that item if it holds no submenu, else the item with the same tag among
// its submenu's items (or null). When it has none, the first match of a
// depth-first search, in item order, through every item whose submenu has
// items. Null for a null menu and when nothing matches.
QAction* MenuItemWithTag(int tag, const QWidget* menu);

// The action of MenuItemWithTag's item; "" for none.
std::string SelectorForTag(int tag);
