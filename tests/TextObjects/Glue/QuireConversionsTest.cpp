/*
 * Checks the small conversions between the program's types and the engine's: rectangles, points,
 * scales, mouse modifiers and colours. Most cases are tables of an input and its expected result,
 * with the edge cases of rounding and sign among them.
 */
#include "QuireConversions.h"

#include "OVMouseEvent.h"

#include <gtest/gtest.h>

namespace {

TEST(QuireConversionsTest, RectanglesGoThereAndBackAlsoWhenEmpty)
{
    for (const OVGenericRect<int>& rect :
         {OVGenericRect<int>(10, 20, 30, 40), OVGenericRect<int>(-5, 7, 0, 12),
          OVGenericRect<int>(0, 0, 0, 0)}) {
        // The engine keeps four edges instead of a size. For {-5, 7, 0, 12} left and right are
        // both -5, top is 7 and bottom 19, so the zero width survives the way back.
        const quire_rect q = ToQuireRect(rect);
        EXPECT_EQ(q.top, rect.mY);
        EXPECT_EQ(q.left, rect.mX);
        EXPECT_EQ(q.bottom, rect.mY + rect.mHeight);
        EXPECT_EQ(q.right, rect.mX + rect.mWidth);
        const OVGenericRect<int> back = FromQuireRect(q);
        EXPECT_EQ(back.mX, rect.mX);
        EXPECT_EQ(back.mY, rect.mY);
        EXPECT_EQ(back.mWidth, rect.mWidth);
        EXPECT_EQ(back.mHeight, rect.mHeight);
    }
    const quire_point p = ToQuirePoint({3, 9});
    EXPECT_EQ(p.v, 9);
    EXPECT_EQ(p.h, 3);
}

TEST(QuireConversionsTest, ScalesAreRatiosOfTwoSignedHalves)
{
    // The upper half is divided by the lower: 3 / 2 gives 1500, and 1 / 3 gives 333 with the rest
    // dropped.
    EXPECT_EQ(QuireScaleToThousandths((3 << 16) | 2), 1500);
    EXPECT_EQ(QuireScaleToThousandths((1 << 16) | 3), 333);
    EXPECT_DOUBLE_EQ(QuireScaleToFactor((3 << 16) | 2), 1.5);
}

TEST(QuireConversionsTest, ScaleRectRoundsEachEdgeHalvesUpward)
{
    struct Case
    {
        OVGenericRect<int> rect;
        double factor;
        OVGenericRect<int> expected;
    };
    // Edges are rounded, not sizes: 3 and 6 at 0.5 become 1.5 and 3, so 2 and 3, with width 1.
    // Halves go up for negatives too, -2.5 to -2. A factor of -1 swaps the edges 0 and -10, and
    // the width stays positive.
    const Case cases[] = {
        {{3, 3, 3, 3}, 0.5, {2, 2, 1, 1}},
        {{10, 20, 100, 50}, 1.25, {13, 25, 125, 63}},
        {{0, 0, 10, 10}, -1.0, {-10, -10, 10, 10}},
        {{-3, -5, 0, 0}, 0.5, {-1, -2, 0, 0}},
    };
    for (const Case& c : cases) {
        const OVGenericRect<int> scaled = ScaleRect(c.rect, c.factor);
        EXPECT_EQ(scaled.mX, c.expected.mX) << c.factor;
        EXPECT_EQ(scaled.mY, c.expected.mY) << c.factor;
        EXPECT_EQ(scaled.mWidth, c.expected.mWidth) << c.factor;
        EXPECT_EQ(scaled.mHeight, c.expected.mHeight) << c.factor;
    }
}

TEST(QuireConversionsTest, MouseModifiersMapToEngineBits)
{
    struct Case
    {
        bool command;
        bool shift;
        int clicks;
        std::int32_t expected;
    };
    // Shift adds 1, a double click 2, three or more clicks 4 and the command key 0x200. They
    // combine, so shift with a double click gives 3.
    const Case cases[] = {
        {false, true, 1, 1},  {false, false, 2, 2},    {false, false, 3, 4},
        {false, false, 5, 4}, {true, false, 1, 0x200}, {false, true, 2, 3},
    };
    for (const Case& c : cases) {
        const OVMouseEvent event(c.command, false, c.shift, 0, c.clicks, {0, 0}, false);
        EXPECT_EQ(MouseModifiersToQuire(event), c.expected) << c.clicks;
    }
}

TEST(QuireConversionsTest, ColoursKeepTheirComponentsAndAZeroFourthWord)
{
    const OVColor color(0, 0x8888, 65535);
    const quire_color_words words = ToQuireColor(color);
    EXPECT_EQ(words[3], 0);
    EXPECT_EQ(FromQuireColor(words), color);
}

} // namespace
