/*
 * Checks conversions between points, twips (20 to a point) and inches (72 points each). Twips are
 * cut toward zero, inches round to the nearest point. Rectangles are converted by their edges, and
 * the size is the difference between the converted edges, so neighbours that share an edge still
 * share it afterwards.
 */
#include "OVUnitConversions.h"

#include <gtest/gtest.h>

TEST(OVUnitConversions, TwipsTruncateTowardZero)
{
    EXPECT_EQ(TwipsToPoints(30), 1);
    EXPECT_EQ(TwipsToPoints(-30), -1);
    EXPECT_EQ(TwipsToPoints(19), 0);
    EXPECT_EQ(PointsToTwips(-3), -60);
}

TEST(OVUnitConversions, TwipsRectSizeGoesThroughTheFarEdge)
{
    // The far edge at 40 twips is 2 points, although 30 twips alone is 1.
    EXPECT_EQ(TwipsRectToPoints(OVGenericRect<int>(10, 10, 30, 30)),
              OVGenericRect<int>(0, 0, 2, 2));
    EXPECT_EQ(PointsRectToTwips(OVGenericRect<int>(1, -2, 3, 4)),
              OVGenericRect<int>(20, -40, 60, 80));
}

TEST(OVUnitConversions, InchesRoundToNearestPointHalvesUp)
{
    EXPECT_EQ(InchesToPoints(1.5), 108);
    EXPECT_EQ(InchesToPoints(0.0069), 0);  // 0.4968 points
    EXPECT_EQ(InchesToPoints(0.00695), 1); // 0.5004 points
    // Exactly minus half a point goes up to 0, not away from zero to -1.
    EXPECT_EQ(InchesToPoints(-0.5 / 72), 0);
    EXPECT_EQ(InchPointToPoints(OVGenericPoint<double>(0.25, -1.0)), OVGenericPoint<int>(18, -72));
}

TEST(OVUnitConversions, AdjacentInchRectsStayAdjacent)
{
    EXPECT_EQ(InchRectToPoints(OVGenericRect<double>(0.5, 0.5, 0.5, 0.5)),
              OVGenericRect<int>(36, 36, 36, 36));
    // Each edge rounds on its own: 0.1" = 7.2 pt, 0.2" = 14.4 pt, 0.3" = 21.6 pt.
    const OVGenericRect<int> left = InchRectToPoints(OVGenericRect<double>(0.1, 0, 0.1, 1));
    const OVGenericRect<int> right = InchRectToPoints(OVGenericRect<double>(0.2, 0, 0.1, 1));
    EXPECT_EQ(left.mX + left.mWidth, right.mX);
    EXPECT_EQ(right.mX + right.mWidth, 22);
}

TEST(OVUnitConversions, PointsToInches)
{
    EXPECT_DOUBLE_EQ(PointsToInches(36), 0.5);
    // These quarters and wholes are exact in binary, so plain equality works on the doubles.
    EXPECT_EQ(PointToInches(OVGenericPoint<int>(72, -18)), OVGenericPoint<double>(1.0, -0.25));
    const OVGenericRect<double> inches = RectToInches(OVGenericRect<int>(18, 36, 54, 72));
    EXPECT_DOUBLE_EQ(inches.mX, 0.25);
    EXPECT_DOUBLE_EQ(inches.mY, 0.5);
    EXPECT_DOUBLE_EQ(inches.mWidth, 0.75);
    EXPECT_DOUBLE_EQ(inches.mHeight, 1.0);
}
