/*
 * Holds the fixed tables behind the font dialog and the plain lookups over them: from a colour to
 * its name, from a name to its image file, and from a box's tag to its style bits. The lookups
 * change no state, and a miss in the colour or style table gives an empty string or 0.
 */
#include "FontDialogTables.h"

#include "OVFontSpec.h"

#include <algorithm>
#include <iterator>

const std::vector<FontDialogColor>& FontDialogColors()
{
    // Built on the first call and kept for the program's run, so callers may hold the returned
    // reference.
    static const std::vector<FontDialogColor> colors{
        {"White", OVColor(0xFFFF, 0xFFFF, 0xFFFF)},
        {"Yellow", OVColor(0xFFFF, 0xFFFF, 0)},
        {"Orange", OVColor(0xFFFF, 0xC8C8, 0)},
        {"Red", OVColor(0xFFFF, 0, 0)},
        {"Pink", OVColor(0xFFFF, 0xAFAF, 0xAFAF)},
        {"Violet", OVColor(0xF2D7, 0x0856, 0x84EC)},
        {"Blue", OVColor(0, 0, 0xFFFF)},
        {"Cyan", OVColor(0, 0xFFFF, 0xFFFF)},
        {"Light Green", OVColor(0x1F21, 0xB793, 0x1431)},
        {"Green", OVColor(0, 0xFFFF, 0)},
        {"Brown", OVColor(0x5600, 0x2C9D, 0x0524)},
        {"Light Brown", OVColor(0x90D7, 0x7160, 0x3A34)},
        {"Light Gray", OVColor(0xCB20, 0xCB20, 0xCB20)},
        {"Granite", OVColor(0x8080, 0x8080, 0x8080)},
        {"Dark Gray", OVColor(0x4040, 0x4040, 0x4040)},
        {"Black", OVColor(0, 0, 0)},
    };
    return colors;
}

std::string FontDialogColorName(const OVColor& color)
{
    for (const FontDialogColor& entry : FontDialogColors())
        if (entry.mColor == color)
            return entry.mName;
    return std::string();
}

std::string FontDialogColorImage(const std::string& name)
{
    std::string image = "ColorPills_";
    // "Light Green" becomes "ColorPills_LightGreen.png". The name is not checked against the
    // table.
    std::copy_if(name.begin(), name.end(), std::back_inserter(image),
                 [](char c) { return c != ' '; });
    return image + ".png";
}

std::int32_t FontDialogStyleBits(int tag)
{
    // Slot 0 is a filler, so that a tag from 1 to 12 indexes the table directly.
    static constexpr std::int32_t kBits[kFontDialogStyleTags + 1] = {
        0,
        kBoldStyle,
        kItalicStyle,
        kUnderlineStyle,
        kStrikeoutStyle,
        kAllCapsStyle,
        kSmallCapsStyle,
        kDoubleUnderlineStyle,
        kWordUnderlineStyle,
        kDottedUnderlineStyle,
        kAllLowerStyle,
        kSuperScriptStyle,
        kSubScriptStyle,
    };
    return tag >= 0 && tag <= kFontDialogStyleTags ? kBits[tag] : 0;
}
