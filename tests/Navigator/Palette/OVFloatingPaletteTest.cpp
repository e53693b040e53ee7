/*
 * Checks two mappings on plain values: a palette frame and a screen rectangle give the frame to
 * use, and a stored tab name gives the tab to open. The frame cases are rows of a table, run one
 * at a time through a single parameterised test that compares the result field by field.
 */
#include "OVFloatingPalette.h"
#include "OVNavigatorWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// One row of the table: the frame asked for, the screen, and the frame that must come back, with
// rectangles given as x, y, width, height.
struct PaletteConstrainCase
{
    const char* what;
    OVGenericRect<int> frame;
    OVGenericRect<int> screen;
    OVGenericRect<int> expected;
};

class PaletteConstrainTest : public testing::TestWithParam<PaletteConstrainCase>
{
};

TEST_P(PaletteConstrainTest, PutsTheFrameOnTheScreen)
{
    const PaletteConstrainCase& c = GetParam();
    const OVGenericRect<int> result = OVFloatingPalette::ConstrainedFrame(c.frame, c.screen);
    EXPECT_EQ(result.mX, c.expected.mX) << c.what;
    EXPECT_EQ(result.mY, c.expected.mY) << c.what;
    EXPECT_EQ(result.mWidth, c.expected.mWidth) << c.what;
    EXPECT_EQ(result.mHeight, c.expected.mHeight) << c.what;
}

// The top is at 25 rather than 0, so a frame clamped to zero instead of to the screen's own origin
// fails. The right edge is at 1000 and the bottom edge at 25 + 700 = 725.
const OVGenericRect<int> kPaletteScreen(0, 25, 1000, 700);

// Position gives way before size: a frame 200 wide at 1200 moves to 1000 - 200 = 800, and one 300
// high at 600 or 900 moves to 725 - 300 = 425. The frame 1400 wide cannot fit in 1000, so it alone
// is cut.
INSTANTIATE_TEST_SUITE_P(
    Frames, PaletteConstrainTest,
    testing::Values(PaletteConstrainCase{"wholly right of the screen: right edges meet",
                                         {1200, 100, 200, 300},
                                         kPaletteScreen,
                                         {800, 100, 200, 300}},
                    PaletteConstrainCase{"right of the screen and wider: left edges meet, narrowed",
                                         {1200, 100, 1400, 300},
                                         kPaletteScreen,
                                         {0, 100, 1000, 300}},
                    PaletteConstrainCase{"over the top edge: moved down to it",
                                         {100, 0, 200, 300},
                                         kPaletteScreen,
                                         {100, 25, 200, 300}},
                    PaletteConstrainCase{"over the bottom edge: moved up by the overhang",
                                         {100, 600, 200, 300},
                                         kPaletteScreen,
                                         {100, 425, 200, 300}},
                    PaletteConstrainCase{"inside: untouched",
                                         {100, 100, 200, 300},
                                         kPaletteScreen,
                                         {100, 100, 200, 300}},
                    PaletteConstrainCase{"wholly below: bottom edges meet",
                                         {100, 900, 200, 300},
                                         kPaletteScreen,
                                         {100, 425, 200, 300}},
                    PaletteConstrainCase{"zero-size screen: the origin",
                                         {300, 400, 200, 300},
                                         OVGenericRect<int>(0, 0, 0, 0),
                                         {0, 0, 200, 300}}));

// "Notes" is a second name for the script notes tab; a name that is no tab, or an empty one, falls
// back to the scenes.
TEST(NavigatorTabNames, OtherNamesOpenTheScenes)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Scenes", "Scenes"},         {"ScriptNotes", "ScriptNotes"}, {"Notes", "ScriptNotes"},
        {"Characters", "Characters"}, {"Default", "Scenes"},          {"", "Scenes"},
    };
    for (const auto& [stored, opened] : cases)
        EXPECT_EQ(OVNavigatorWindow::CanonicalTabName(stored), opened) << stored;
}

} // namespace
