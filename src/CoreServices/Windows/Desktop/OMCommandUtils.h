#pragma once

// Commands run and validated by id through the main menu (GetMainMenu), in
// the chain of the menu bar's window. The search covers two levels: the
// main menu's items in order and, after each, the items of its submenu in
// order; an item deeper down is not found. Id 0 is never a command.

// PerformCommandWithID without the check.
bool PerformCommandWithID(int id);
// Finds the first item with the id; with onlyIfEnabled, first validates the
// item's menu and answers false when the item is disabled; then sends the
// item's action along the chain and answers whether a link took it. False
// for id 0 and when no item has the id.
bool PerformCommandWithID(int id, bool onlyIfEnabled);
// Validates the menu of the first item with the id and answers whether the
// item is enabled; false for id 0 and when no item has the id.
bool ValidateCommandWithID(int id);
