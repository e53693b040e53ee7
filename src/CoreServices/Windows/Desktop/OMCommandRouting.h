#pragma once

#include <string>

class OMResponder;
class QAction;
class QMenu;
class QWidget;

// The menu commands of a window. A menu item carries its command id as its
// data and the name of the action it sends. The window's chain runs from its
// first responder (the focus widget, else the window) up through that
// widget's parents to the window, then to the window's document (the
// document controller's document whose window it is), then to the
// application, then to the application's delegate.

// The window closes as when the user closes it (its document may ask first).
inline const std::string kCloseAction = "close:";
inline const std::string kTerminateAction = "terminate:";

// The two links after every window's own; not owned, null for none.
void SetApplicationResponder(OMResponder* application);
OMResponder* GetApplicationResponder();
void SetDelegateResponder(OMResponder* delegate);
OMResponder* GetDelegateResponder();

// The action a menu item sends; "" for none.
void SetMenuItemAction(QAction& item, const std::string& action);
std::string GetMenuItemAction(const QAction& item);

// Whether the item is enabled in the window. close: and terminate: always
// are. Otherwise the item's state object goes along the chain: each link
// that validates commands (OMCommandValidator) is sent UpdateCommand, and
// the first one that knows the id decides: enabled exactly when it called
// SetEnabled(true). A link that does not know the id but takes the item's
// action decides as the link that would run it: enabled (for one of the
// program's responders that also takes validateMenuItem:, as that answers
// for the item, since one action may stand for several commands), or, for
// a window's undo manager and undo: or redo:, when there is a step to undo
// or redo (the item gets the step's title). When no link decides, the item
// is disabled.
bool ValidateMenuItem(QAction& item, QWidget* window);
// Enables each item of the menu that carries an action as ValidateMenuItem
// answers; separators and items that hold submenus are left alone.
void UpdateMenu(QMenu& menu, QWidget* window);
// Sends the item's action along the window's chain: the first link that
// takes it runs it; close: closes the window. An item without an action is
// triggered. Answers whether something ran: for one of the program's
// responders, its answer (false for a command nobody carried out).
bool PerformMenuItem(QAction& item, QWidget* window);
// Connects the menu's item to the window's chain. An item chosen in the open
// menu (a click or a key) runs its command once the menu has finished with
// that event: the command may close or replace the window, and the menu with
// it, which the menu still uses after it told its item. Triggered otherwise
// (a shortcut, a call), the command runs at once.
void ConnectMenuItem(QAction& item, QWidget& window);
