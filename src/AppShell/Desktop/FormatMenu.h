#pragma once

#include "ScriptPaneActions.h"

#include <string>

class QMenu;
class QMenuBar;
class QWidget;

// The Format menu of a document window's bar: the Font submenu, one item per
// installed font family, and the Change Element submenu, one item per element
// of the front script, rebuilt each time it opens.

inline constexpr int kFormatMenuTag = -6;
inline constexpr int kFontMenuTag = 5000;
inline constexpr int kSizeMenuTag = 5001;
inline constexpr int kChangeElementMenuTag = 52000;
inline const std::string kSetFontAction = "performSetFont:";

// Adds the menu to the bar of the window; each time a submenu opens its
// items are validated along the window's chain, and a choice from it goes
// along that chain.
QMenu* AddFormatMenu(QMenuBar& bar, QWidget& window);

// Refills the main menu's Font submenu with the installed families; each
// item sends the action of the submenu's first item before the refill
// (performSetFont: when it had none) with the tag 50001. Nothing without the
// menu.
void InitFontMenu();
// The same for the Font submenu of one Format menu.
void InitFontMenu(QMenu& formatMenu);

// The highlighter's colours as items of the menu (" None", the bright and
// the light colours, " Custom..."), each sending highlightText: with its
// colour's id along the window's chain and validated as the menu opens.
void FillHighlighterMenu(QMenu& menu, QWidget& window);

// A name as a menu title: "&" would mark a shortcut letter, so it doubles.
std::string EscapedMenuTitle(const std::string& name);
