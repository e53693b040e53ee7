#pragma once

#include "OVGenericPoint.h"
#include "OVGenericRect.h"

// Conversions between points (72 to the inch, the unit of page geometry),
// inches (user-facing lengths) and twips (20 to the point, the unit of the
// rich-text and older file formats). Rectangles are (x, y, width, height);
// widths and heights go through the far edge, so that rectangles that touch
// still touch after conversion.

double PointsToInches(int points);
int PointsToTwips(int points);
// Truncates toward zero.
int TwipsToPoints(int twips);

OVGenericPoint<double> PointToInches(const OVGenericPoint<int>& point);
OVGenericRect<double> RectToInches(const OVGenericRect<int>& rect);

OVGenericRect<int> TwipsRectToPoints(const OVGenericRect<int>& rect);
OVGenericRect<int> PointsRectToTwips(const OVGenericRect<int>& rect);

// Rounded to the nearest point, halves upward.
int InchesToPoints(double inches);
OVGenericRect<int> InchRectToPoints(const OVGenericRect<double>& rect);
OVGenericPoint<int> InchPointToPoints(const OVGenericPoint<double>& point);
