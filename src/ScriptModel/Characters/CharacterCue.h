#pragma once

#include <string>

// A character cue is the text of a Character paragraph: the name, then
// perhaps an extension in parentheses such as "(V.O.)".

// The cue from its last "(" on, trimmed of tabs, returns and blanks; empty
// when the cue has no "(".
std::string GetCharacterExtension(const std::string& cue);
// The bare name: the cue cut before its first "(" and trimmed of tabs,
// returns and blanks.
std::string StripCharacterExtension(const std::string& cue);
