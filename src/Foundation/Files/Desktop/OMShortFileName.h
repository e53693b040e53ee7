#pragma once

#include <string>

// The longest file name the program makes for its own files.
constexpr std::size_t kMaxShortFileNameLength = 31;

// base, separator and suffix joined, shortened to 31 characters: the base is
// cut first (marked with "_" before the separator); when that is not enough
// the base's first character stays and the suffix is cut.
std::string MakeShortFileName(const std::string& base, char separator, const std::string& suffix);
