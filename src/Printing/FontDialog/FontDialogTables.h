#pragma once

#include "OVColor.h"

#include <cstdint>
#include <string>
#include <vector>

// What the font dialog offers: twelve style boxes tagged 1 to 12, and the
// sixteen named colours of its colour pop-up, in pop-up order.
struct FontDialogColor
{
    const char* mName;
    OVColor mColor;
};

const std::vector<FontDialogColor>& FontDialogColors();
// The table's name of a colour equal to it in every component; empty for
// any other colour.
std::string FontDialogColorName(const OVColor& color);
// The image of a named colour: "ColorPills_" and the name without blanks.
std::string FontDialogColorImage(const std::string& name);

constexpr int kFontDialogStyleTags = 12;
// The style bits of a box's tag; 0 for a tag outside 1 to 12.
std::int32_t FontDialogStyleBits(int tag);
// The classic styles: those a restricted dialog still offers.
constexpr std::int32_t kLargestClassicStyle = 64;
