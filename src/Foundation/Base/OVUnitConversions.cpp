/*
 * Converts lengths, positions and rectangles between points, inches and twips. Where a conversion
 * may round, the rectangle's near and far edges are converted and then subtracted, so a shared
 * edge lands on the same value in both neighbours.
 */
#include "OVUnitConversions.h"

#include "OVUtilityFunctions.h"

namespace {

// A double, so the division in PointsToInches keeps its fraction: 36 points give 0.5.
constexpr double kConversionPointsPerInch = 72.0;
constexpr int kTwipsPerPoint = 20;

} // namespace

double PointsToInches(int points)
{
    return points / kConversionPointsPerInch;
}

int PointsToTwips(int points)
{
    return points * kTwipsPerPoint;
}

int TwipsToPoints(int twips)
{
    // Integer division drops the remainder: 39 twips give 1 point and -39 give -1.
    return twips / kTwipsPerPoint;
}

OVGenericPoint<double> PointToInches(const OVGenericPoint<int>& point)
{
    return OVGenericPoint<double>(PointsToInches(point.mX), PointsToInches(point.mY));
}

OVGenericRect<double> RectToInches(const OVGenericRect<int>& rect)
{
    const double x = PointsToInches(rect.mX);
    const double y = PointsToInches(rect.mY);
    return OVGenericRect<double>(x, y, PointsToInches(rect.mX + rect.mWidth) - x,
                                 PointsToInches(rect.mY + rect.mHeight) - y);
}

OVGenericRect<int> TwipsRectToPoints(const OVGenericRect<int>& rect)
{
    const int x = TwipsToPoints(rect.mX);
    const int y = TwipsToPoints(rect.mY);
    // With x 15 and width 10, the edges 15 and 25 become 0 and 1, so the width is 1; converting 10
    // alone would give 0.
    return OVGenericRect<int>(x, y, TwipsToPoints(rect.mX + rect.mWidth) - x,
                              TwipsToPoints(rect.mY + rect.mHeight) - y);
}

OVGenericRect<int> PointsRectToTwips(const OVGenericRect<int>& rect)
{
    // Multiplying whole numbers rounds nothing, so the sizes can be converted directly.
    return OVGenericRect<int>(PointsToTwips(rect.mX), PointsToTwips(rect.mY),
                              PointsToTwips(rect.mWidth), PointsToTwips(rect.mHeight));
}

int InchesToPoints(double inches)
{
    // RoundToInt also holds results beyond the int range at its ends and turns NaN into 0.
    return RoundToInt(inches * kConversionPointsPerInch);
}

OVGenericRect<int> InchRectToPoints(const OVGenericRect<double>& rect)
{
    const int x = InchesToPoints(rect.mX);
    const int y = InchesToPoints(rect.mY);
    return OVGenericRect<int>(x, y, InchesToPoints(rect.mX + rect.mWidth) - x,
                              InchesToPoints(rect.mY + rect.mHeight) - y);
}

OVGenericPoint<int> InchPointToPoints(const OVGenericPoint<double>& point)
{
    return OVGenericPoint<int>(InchesToPoints(point.mX), InchesToPoints(point.mY));
}
