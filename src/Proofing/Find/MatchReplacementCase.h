#pragma once

#include <string>

// The replacement given the case of the text it replaces: all capitals for a
// found text in capitals, a capital first letter for a capitalised one, else
// as typed. A replacement equal to the found text ignoring case is kept.
std::string MatchReplacementCase(const std::string& found, const std::string& replacement);
