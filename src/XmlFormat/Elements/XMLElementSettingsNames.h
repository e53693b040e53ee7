#pragma once

#include <string>

// The names of a script's element settings in the saved document.
inline const std::string kElementSettingsElement = "ElementSettings";
inline const std::string kElementTypeAttribute = "Type";
inline const std::string kElementParagraphSpecElement = "ParagraphSpec";
inline const std::string kElementBehaviorElement = "Behavior";
inline const std::string kElementPaginateAsAttribute = "PaginateAs";
inline const std::string kElementShortcutAttribute = "Shortcut";
inline const std::string kElementReturnKeyAttribute = "ReturnKey";
