#pragma once

#include "OVStringResourceID.h"

#include <functional>
#include <string>

class OVFontSpec;

// The font in words, for display: the family, a blank, the size, then
// ", " and the name of each style the font has, in the order bold, italic,
// underline, all caps, strikeout, double, word and dotted underline,
// superscript, subscript, all lower case, small caps. Style names are the
// "Core" string resources 1 to 12; other style bits are not described.
std::string DescribeFontSpec(const OVFontSpec& spec);

// The same with the style names taken from the given lookup.
std::string DescribeFontSpec(const OVFontSpec& spec,
                             const std::function<std::string(const OVStringResourceID&)>& getText);
