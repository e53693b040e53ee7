#pragma once

#include "OVColor.h"

#include <ostream>

// Lets test failures print a colour as its three components. Internal to each
// test file, so that it cannot clash with a printer defined elsewhere.
static inline void PrintTo(const OVColor& color, std::ostream* out)
{
    *out << "{" << color.GetRed() << ", " << color.GetGreen() << ", " << color.GetBlue() << "}";
}
