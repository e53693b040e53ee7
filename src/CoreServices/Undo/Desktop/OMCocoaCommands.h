#pragma once

#include <memory>
#include <string>

class OMCocoaCommand;
class QMenuBar;
class QWidget;

// The menu actions behind the standard command ids: 11 "undo:", 28 "redo:",
// 12 "cut:", 13 "copy:", 14 "paste:", 15 "delete:", 16 "selectAll:", and
// "performCommand:" for every other id.
std::string GetActionForCommandId(int commandId);

// The application's menu bar, where commands are looked up by id; not owned.
// Null until the application sets it.
void SetMainMenu(QMenuBar* menuBar);
QMenuBar* GetMainMenu();

// A new command for the id, acting on the window. Undo
// (11) and Redo (28) are "Undo" and "Redo" with the undo manager's checks.
// Any other id is looked up among the entries of the main menu's submenus
// (an entry's data is its command id); the first entry found gives the
// command its title. Null when no entry carries the id.
std::unique_ptr<OMCocoaCommand> CreateCocoaCommand(int commandId, QWidget* window);
