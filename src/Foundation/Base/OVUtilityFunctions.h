#pragma once

#include <string>

// The nearest integer, halves upward (toward plus infinity): 2.5 gives 3,
// -2.5 gives -2. Values beyond the int range give the nearest end of it, and
// NaN gives 0.
int RoundToInt(double value);

// The text after the last period of a file name; empty when the name has no
// period or ends in one.
std::string GetFileExtension(const std::string& name);

// The number in decimal with the process locale's thousands separator between
// groups of three digits, for display (reports format their counts with it).
std::string FormatWithThousands(int number);

// Today's date in the short form of the process locale, for display.
std::string GetTodayShortDate();
