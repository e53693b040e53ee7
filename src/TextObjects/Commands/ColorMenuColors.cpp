/*
 * Answers colour menu lookups from two constant tables: highlight rows found by command id, and
 * palette colours found by position, colour or name. A miss gives a fallback value instead of an
 * error: white for a highlight colour, (-1, -1, -1) for a palette colour, and -1, false or an
 * empty string elsewhere. The one colour that can change at run time, the current highlighter
 * colour, is not kept here but fetched from HighlighterColor on each request.
 */
#include "ColorMenuColors.h"

#include "HighlighterColor.h"
#include "OVColor.h"

#include <array>

namespace {

struct HighlightMenuEntry
{
    const char* mTitle;
    int mCommandId;
    OVColor mColor;
    const char* mImage;
};

constexpr OVColor kHighlightWhite(65535, 65535, 65535);
constexpr OVColor kNoPaletteColor(-1, -1, -1);

// Ids 1451 and 1464 have no row, so a search for either misses. The row count is written out and
// has to grow with an added row, or the table does not compile.
constexpr std::array<HighlightMenuEntry, 13> kHighlightMenuEntries{{
    {" None", kHighlightNoneCommand, kHighlightWhite, ""},
    {" Bright Yellow", kHighlightBrightYellowCommand, OVColor(65535, 65535, 0), "highyellow"},
    {" Bright Green", 1453, OVColor(13107, 65535, 0), "highgreen"},
    {" Bright Blue", 1454, OVColor(13107, 65535, 65535), "highblue"},
    {" Bright Pink", 1455, OVColor(65535, 13107, 65535), "highpink"},
    {" Bright Orange", 1456, OVColor(65535, 39321, 0), "highorange"},
    {" Red", 1457, OVColor(64507, 49601, 49601), "lightenred"},
    {" Orange", 1458, OVColor(65535, 55512, 49087), "lightenorange"},
    {" Yellow", 1459, OVColor(65535, 63993, 47288), "lightenyellow"},
    {" Green", 1460, OVColor(49344, 61423, 48573), "lightengreen"},
    {" Blue", 1461, OVColor(47031, 57311, 65021), "lightenblue"},
    {" Purple", 1462, OVColor(53456, 48316, 60652), "lightenpurple"},
    {" Grey", 1463, OVColor(54227, 54227, 54227), "lightengray"},
}};

struct PaletteEntry
{
    const char* mName;
    OVColor mColor;
};

// A row's position is the palette index that callers pass in and get back, so 3 is Red; reordering
// the rows changes what an index means.
constexpr std::array<PaletteEntry, kPaletteSize> kPaletteEntries{{
    {"White", OVColor(65535, 65535, 65535)},
    {"Yellow", OVColor(64512, 62320, 1327)},
    {"Orange", OVColor(65535, 25738, 652)},
    {"Red", OVColor(56683, 2242, 1698)},
    {"Pink", OVColor(62167, 2134, 34028)},
    {"Violet", OVColor(18147, 0, 42302)},
    {"Blue", OVColor(0, 0, 54272)},
    {"Cyan", OVColor(577, 43860, 60159)},
    {"Light Green", OVColor(7969, 46995, 5169)},
    {"Green", OVColor(0, 25775, 4528)},
    {"Brown", OVColor(22016, 11421, 1316)},
    {"Light Brown", OVColor(37079, 29024, 14900)},
    {"Light Gray", OVColor(49152, 49152, 49152)},
    {"Granite", OVColor(32768, 32768, 32768)},
    {"Dark Gray", OVColor(16384, 16384, 16384)},
    {"Black", OVColor(0, 0, 0)},
}};

// The pointer refers into the constant table, so it stays valid for the whole run. Null means that
// no row has the id, and callers have to test for it.
const HighlightMenuEntry* HighlightEntryOf(int commandId)
{
    for (const HighlightMenuEntry& entry : kHighlightMenuEntries)
        if (entry.mCommandId == commandId)
            return &entry;
    return nullptr;
}

} // namespace

OVColor GetHighlightColorForCommand(int commandId)
{
    const HighlightMenuEntry* entry = HighlightEntryOf(commandId);
    return entry ? entry->mColor : kHighlightWhite;
}

OVColor GetColorForCommand(int commandId)
{
    // This id has no table row, so without the test it would come back as white.
    if (commandId == kHighlightCurrentCommand)
        return GetCurrentHighlightColor();
    return GetHighlightColorForCommand(commandId);
}

OVColor GetCurrentHighlighterColor()
{
    return GetCurrentHighlightColor();
}

bool IsHighlightMenuColor(const OVColor& color)
{
    // White counts as a menu colour, because the " None" row holds it.
    for (const HighlightMenuEntry& entry : kHighlightMenuEntries)
        if (entry.mColor == color)
            return true;
    return false;
}

std::string GetHighlightImageName(int commandId)
{
    const HighlightMenuEntry* entry = HighlightEntryOf(commandId);
    return entry ? entry->mImage : std::string();
}

std::string GetHighlightTitle(int commandId)
{
    const HighlightMenuEntry* entry = HighlightEntryOf(commandId);
    return entry ? entry->mTitle : std::string();
}

OVColor GetPaletteColor(int index)
{
    // The test has to come before the cast: -1 as a size_t becomes a huge subscript.
    if (index < 0 || index >= kPaletteSize)
        return kNoPaletteColor;
    return kPaletteEntries[static_cast<std::size_t>(index)].mColor;
}

int FindPaletteIndex(const OVColor& color)
{
    for (std::size_t index = 0; index < kPaletteEntries.size(); ++index)
        if (kPaletteEntries[index].mColor == color)
            return static_cast<int>(index);
    return -1;
}

OVColor GetColorByName(const std::string& name)
{
    // The comparison is case-sensitive and takes the whole name, so "green" finds nothing.
    for (const PaletteEntry& entry : kPaletteEntries)
        if (name == entry.mName)
            return entry.mColor;
    return kNoPaletteColor;
}

std::string GetPaletteColorName(int index)
{
    if (index < 0 || index >= kPaletteSize)
        return std::string();
    return kPaletteEntries[static_cast<std::size_t>(index)].mName;
}
