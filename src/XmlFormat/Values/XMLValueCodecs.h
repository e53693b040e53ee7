#pragma once

#include "OVColor.h"

#include <string>
#include <utility>

// How the saved document spells its shared kinds of value. No codec throws:
// a value that does not decode gives the default named here or the caller's.
// Lengths use the core's ParseLengthToPoints and PointsToInchesText.

// "Yes" or "No".
std::string BoolToString(bool value);
// Exactly "Yes" or "No"; other spellings do not count.
bool IsBoolString(const std::string& text);
// True for "Yes", false for "No", the default for anything else.
bool StringToBool(const std::string& text, bool defaultValue);

// The tokens of the set style bits in a fixed order ("Bold+Italic"); bits
// without a token are left out.
std::string StyleToString(int style);
// The bits of the tokens recognised exactly; unknown and empty pieces are
// passed over.
int StringToStyle(const std::string& text);
// Appends the token, after a "+" unless the text is empty.
void AppendStyleToken(const std::string& token, std::string& text);

// "#" and the three components as four upper-case hex digits each.
std::string ColorToString(const OVColor& color);
// Thirteen characters from "#0123456789ABCDEF" in either case.
bool IsColorString(const std::string& text);
// Black when the text is not a colour.
OVColor StringToColor(const std::string& text);

// "x,y".
std::string PointToString(const std::pair<int, int>& point);
// Two whole non-negative numbers separated by commas, blanks anywhere;
// (0, 0) otherwise.
std::pair<int, int> StringToPoint(const std::string& text);

// Fixed notation with exactly that many decimals.
std::string DoubleToString(double value, int decimals);
