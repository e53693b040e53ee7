#pragma once

#include "OVGenericPoint.h"
#include "OVGenericRect.h"

// Rectangles and points of the rectangle-list regions: float coordinates,
// y growing downwards (the minimum y is the origin's y). Every function below
// first normalises a rectangle with a negative width or height (it describes
// the same area with the origin at its minimum corner).
using OVRegionRect = OVGenericRect<float>;
using OVRegionPoint = OVGenericPoint<float>;

// The rectangle that stands for "no area at all": the intersection of two
// rectangles that do not meet. Its origin is infinite and its size zero.
extern const OVRegionRect kRectNull;
// Origin (0, 0), size 0: an area of one point, which unions do include.
extern const OVRegionRect kRectZero;

enum OVRectEdge
{
    kRectMinXEdge = 0,
    kRectMinYEdge = 1,
    kRectMaxXEdge = 2,
    kRectMaxYEdge = 3
};

bool RectIsNull(const OVRegionRect& rect);
// True for the null rectangle and for any rectangle of zero width or height.
bool RectIsEmpty(const OVRegionRect& rect);
// The same area with a width and height that are not negative.
OVRegionRect RectStandardize(const OVRegionRect& rect);

float RectGetMinX(const OVRegionRect& rect);
float RectGetMinY(const OVRegionRect& rect);
float RectGetMaxX(const OVRegionRect& rect);
float RectGetMaxY(const OVRegionRect& rect);

// Equal when both are null or both describe the same area.
bool RectEqualToRect(const OVRegionRect& a, const OVRegionRect& b);
// The common part; rectangles that only touch give a rectangle of zero width
// or height, rectangles that do not meet give the null rectangle.
OVRegionRect RectIntersection(const OVRegionRect& a, const OVRegionRect& b);
// The smallest rectangle holding both; a null rectangle adds nothing, an empty
// one still adds its position.
OVRegionRect RectUnion(const OVRegionRect& a, const OVRegionRect& b);
// The minimum edges belong to the rectangle, the maximum edges do not.
bool RectContainsPoint(const OVRegionRect& rect, const OVRegionPoint& point);
// True when the inner rectangle lies wholly within the outer one (edges may
// coincide); the null rectangle lies within every rectangle that is not null.
bool RectContainsRect(const OVRegionRect& outer, const OVRegionRect& inner);
// Moves every edge inwards by dx and dy (outwards for negative values); the
// null rectangle when the result would have a negative size.
OVRegionRect RectInset(const OVRegionRect& rect, float dx, float dy);
OVRegionRect RectOffset(const OVRegionRect& rect, float dx, float dy);
// Cuts a slice of the given thickness (kept within 0 and the rectangle's size)
// from the rectangle's edge; the remainder is the rest.
void RectDivide(const OVRegionRect& rect, OVRegionRect& slice, OVRegionRect& remainder,
                float amount, OVRectEdge edge);
