/*
 * Checks the colour tables behind the highlight commands, the named palette, and the map from menu
 * tags to style bits. The lookups need no text or fixture. The one piece of state is the current
 * highlight colour, which the first test sets and reads back, so its steps depend on their order.
 */
#include "ColorMenuColors.h"
#include "HighlighterColor.h"
#include "OVColor.h"
#include "OVTextPaneCommandHandler.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

TEST(ColorMenuColorsTest, TheTableAndThePalette)
{
    EXPECT_EQ(GetHighlightColorForCommand(1453), OVColor(13107, 65535, 0));
    EXPECT_EQ(GetHighlightColorForCommand(kHighlightBrightYellowCommand), OVColor(65535, 65535, 0));
    EXPECT_EQ(GetHighlightColorForCommand(kHighlightNoneCommand), OVColor(65535, 65535, 65535));
    EXPECT_EQ(GetHighlightColorForCommand(4242), OVColor(65535, 65535, 65535));
    // This colour is not one the table gives, so a match shows that the command reads the stored
    // value.
    SetCurrentHighlightColor(OVColor(1, 2, 3));
    EXPECT_EQ(GetColorForCommand(kHighlightCurrentCommand), OVColor(1, 2, 3));
    EXPECT_EQ(GetColorForCommand(1463), OVColor(54227, 54227, 54227));
    // The setting outlasts this call; the later check of the current command reads this yellow.
    SetCurrentHighlightColor(OVColor(65535, 65535, 0));
    EXPECT_EQ(GetHighlightImageName(1461), "lightenblue");
    EXPECT_EQ(GetHighlightImageName(kHighlightNoneCommand), "");
    EXPECT_EQ(GetColorByName("Light Green"), OVColor(7969, 46995, 5169));
    // Names match by exact case, and a miss gives -1 in each part.
    EXPECT_EQ(GetColorByName("light green"), OVColor(-1, -1, -1));
    EXPECT_EQ(GetPaletteColor(15), OVColor(0, 0, 0));
    // 15 is the last valid index; one past it and -1 both miss.
    EXPECT_EQ(GetPaletteColor(16), OVColor(-1, -1, -1));
    EXPECT_EQ(GetPaletteColor(-1), OVColor(-1, -1, -1));
    EXPECT_EQ(FindPaletteIndex(OVColor(0, 0, 54272)), 6);
    EXPECT_EQ(FindPaletteIndex(OVColor(1, 1, 1)), -1);
    // The palette spells grey "Granite", "Light Gray" and "Dark Gray".
    EXPECT_EQ(GetColorByName("Grey"), OVColor(-1, -1, -1));
    EXPECT_EQ(GetPaletteColorName(13), "Granite");
    EXPECT_EQ(GetPaletteColor(13), OVColor(32768, 32768, 32768));
    EXPECT_EQ(GetColorForCommand(kHighlightCurrentCommand), OVColor(65535, 65535, 0));
    EXPECT_EQ(GetHighlightTitle(1463), " Grey");
}

TEST(TextPaneStyleTagsTest, StyleTagsGiveTheirBits)
{
    // The neighbours of the valid runs, such as 1899 and 1909, give 0 just as plain 401 does, so 0
    // alone does not mark an unknown tag.
    const std::vector<std::pair<int, std::int32_t>> cases{
        {401, 0},        {402, 1},     {403, 2},     {404, 4},     {1900, 128},    {1901, 256},
        {1902, 512},     {1903, 2048}, {1904, 4096}, {1905, 8192}, {1906, 0x8000}, {1907, 0x10000},
        {1908, 0x20000}, {1899, 0},    {1909, 0},    {405, 0},     {412, 0},       {0, 0}};
    for (const auto& [tag, bits] : cases)
        EXPECT_EQ(OVTextPaneCommandHandler::StyleBitsOfTag(tag), bits) << tag;
}
