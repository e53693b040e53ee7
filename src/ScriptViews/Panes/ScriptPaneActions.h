#pragma once

#include <string>

// An action a script pane answers from the menus, and what its items carry.

// Makes the caret's paragraphs the element the sending item names.
inline const std::string kChangeElementAction = "performChangeElement:";
// The property of an element item that holds the element's name as it is,
// without the title's escaped "&".
inline constexpr const char* kElementNameProperty = "orvaneElementName";
