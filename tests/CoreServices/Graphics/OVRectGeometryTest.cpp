/*
 * Tests the rectangle functions behind regions and the object that wraps a rectangle. Sizes may be
 * negative and are treated as the same area measured from the opposite corner. A special null
 * rectangle means "no rectangle" and is kept distinct from an empty one at a position, which still
 * counts in unions and can be contained.
 */
#include "OVRectGeometry.h"
#include "OVRectObject.h"

#include "RegionRectTestSupport.h"

#include <gtest/gtest.h>

#include <ostream>

TEST(OVRectGeometry, IntersectionOfTouchingRectanglesIsAZeroSizeStrip)
{
    const struct
    {
        OVRegionRect mA;
        OVRegionRect mB;
        OVRegionRect mCommon;
    } cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
        {{0, 0, 10, 10}, {10, 0, 10, 10}, {10, 0, 0, 10}},
        {{0, 0, 10, 10}, {10, 10, 10, 10}, {10, 10, 0, 0}},
        {{0, 0, 10, 10}, {11, 0, 10, 10}, kRectNull},
        {{0, 0, 10, 10}, kRectNull, kRectNull},
        {{10, 10, -10, -10}, {15, 15, -10, -10}, {5, 5, 5, 5}},
    };
    // Touching edges give a strip without width or height that keeps its position, while a gap of
    // 1 gives the null rectangle. In the last case the inputs stand for (0, 0, 10, 10) and (5, 5,
    // 10, 10).
    for (const auto& c : cases)
        EXPECT_TRUE(RectEqualToRect(RectIntersection(c.mA, c.mB), c.mCommon));
    EXPECT_TRUE(RectIsNull(RectIntersection({0, 0, 10, 10}, {11, 0, 10, 10})));
    EXPECT_FALSE(RectIsNull(RectIntersection({0, 0, 10, 10}, {10, 10, 10, 10})));
}

TEST(OVRectGeometry, UnionIgnoresOnlyTheNullRectangle)
{
    // The zero rectangle is empty but has a position, so it pulls the union out to the origin: 10
    // + 5 = 15 both ways. The null rectangle adds nothing.
    EXPECT_EQ(RectUnion(kRectZero, {10, 10, 5, 5}), OVRegionRect(0, 0, 15, 15));
    EXPECT_EQ(RectUnion(kRectNull, {10, 10, 5, 5}), OVRegionRect(10, 10, 5, 5));
    EXPECT_EQ(RectUnion({10, 10, 5, 5}, kRectNull), OVRegionRect(10, 10, 5, 5));
    EXPECT_TRUE(RectIsNull(RectUnion(kRectNull, kRectNull)));
}

TEST(OVRectGeometry, ContainmentAndEmptiness)
{
    EXPECT_TRUE(RectContainsRect({0, 0, 10, 10}, {0, 0, 10, 10}));
    EXPECT_TRUE(RectContainsRect({0, 0, 10, 10}, {2, 2, 0, 0}));
    EXPECT_FALSE(RectContainsRect({0, 0, 10, 10}, {5, 5, 10, 1}));
    EXPECT_TRUE(RectContainsRect({10, 10, -10, -10}, {1, 1, 2, 2}));

    EXPECT_TRUE(RectIsEmpty({5, 5, 0, 3}));
    EXPECT_TRUE(RectIsEmpty(kRectNull));
    // A negative size is not an empty one: this is the unit square from (4, 4) to (5, 5).
    EXPECT_FALSE(RectIsEmpty({5, 5, -1, -1}));
    EXPECT_EQ(RectStandardize({5, 5, -1, -2}), OVRegionRect(4, 3, 1, 2));
    EXPECT_TRUE(RectEqualToRect({5, 5, -1, -2}, {4, 3, 1, 2}));
    EXPECT_FALSE(RectEqualToRect(kRectNull, kRectZero));
}

TEST(OVRectGeometry, DivideKeepsTheAmountWithinTheRectangle)
{
    const struct
    {
        float mAmount;
        OVRectEdge mEdge;
        OVRegionRect mSlice;
        OVRegionRect mRemainder;
    } cases[] = {
        {3, kRectMinXEdge, {0, 0, 3, 20}, {3, 0, 7, 20}},
        {3, kRectMaxXEdge, {7, 0, 3, 20}, {0, 0, 7, 20}},
        {5, kRectMinYEdge, {0, 0, 10, 5}, {0, 5, 10, 15}},
        {5, kRectMaxYEdge, {0, 15, 10, 5}, {0, 0, 10, 15}},
        {50, kRectMinXEdge, {0, 0, 10, 20}, {10, 0, 0, 20}},
        {-4, kRectMaxYEdge, {0, 20, 10, 0}, {0, 0, 10, 20}},
    };
    // The amount is limited to the side being cut, so 50 takes all 10 of the width and -4 takes
    // nothing. The empty part still sits at the edge where the cut was made, and slice and
    // remainder together cover the whole rectangle.
    for (const auto& c : cases) {
        OVRegionRect slice;
        OVRegionRect remainder;
        RectDivide({0, 0, 10, 20}, slice, remainder, c.mAmount, c.mEdge);
        EXPECT_EQ(slice, c.mSlice);
        EXPECT_EQ(remainder, c.mRemainder);
    }
}

TEST(OVRectObject, DescribesAndTestsPointsWithTheMinimumEdgesInside)
{
    const OVRectObject object({1.5f, -2, 10, 20});
    EXPECT_EQ(object.GetDescription(), "{{1.5, -2}, {10, 20}}");
    EXPECT_TRUE(object.PointIsInRect({1.5f, -2}));
    // The maximum edges are outside: 1.5 + 10 = 11.5 across and -2 + 20 = 18 down. Neighbouring
    // rectangles therefore never both claim a point on their common edge.
    EXPECT_FALSE(object.PointIsInRect({11.5f, 0}));
    EXPECT_FALSE(object.PointIsInRect({2, 18}));
    // Equality compares the area, so the same rectangle given from its far corner with negative
    // sizes is equal.
    EXPECT_TRUE(object == OVRectObject({11.5f, 18, -10, -20}));
    EXPECT_FALSE(object == OVRectObject({1.5f, -2, 10, 21}));
}
