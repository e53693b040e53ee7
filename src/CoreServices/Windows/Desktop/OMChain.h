#pragma once

#include <string>

class OMUndoManager;
class QAction;
class QObject;
class QWidget;

// Walks of the responder chain: from an object up through its parents. A
// link takes an action when it is an OMResponder that says so, when it is a
// Qt object with a slot of the action's name without the colon and without
// arguments (cut:, copy:, paste:, selectAll:, undo:, redo: on the text
// widgets), or when it is a window with an attached undo manager and the
// action is undo: or redo:.

// A Qt object with this property set true does not take undo: and redo:
// through its slots: a field inside a document's view whose steps are the
// document's.
inline constexpr const char* kDocumentUndoProperty = "orvaneDocumentUndo";

inline const std::string kValidateUserInterfaceItemAction = "validateUserInterfaceItem:";
inline const std::string kValidateMenuItemAction = "validateMenuItem:";

// Where a window's actions go first: its focus widget, or the window itself
// when nothing inside has the focus. Null for no window.
QObject* GetFirstResponder(QWidget* window);
// From now on a menu bar that takes the focus (opened from the keyboard)
// leaves the first responder with the widget it took the focus from.
void WatchMenuBarFocus();

// Whether this one link takes the action.
bool LinkTakesAction(const QObject& link, const std::string& action);

// Runs the action at this one link; false when the link does not take it.
bool PerformActionAtLink(QObject& link, const std::string& action, QAction* item);

// Whether some link from the first one up takes the action.
bool ChainRespondsToSelector(QObject* first, const std::string& action);

// Asks the first link that takes the validator whether the item is enabled;
// false when no link takes it.
bool ValidateThroughChain(QObject* first, QAction* item, const std::string& validator);

// Runs the action at the first link that takes it; false when none does.
bool TryToPerform(QObject* first, const std::string& action, QAction* item);

// The undo manager of the first link that has one (its own, or the one
// attached to it); null when none has.
OMUndoManager* GetChainUndoManager(QObject* first);
