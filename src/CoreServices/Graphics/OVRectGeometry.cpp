/*
 * Rectangle arithmetic on float origins and sizes, in which a width or height may be negative.
 * Most operations first deal with the null rect, then standardize, so that the minimum edges are
 * the origin and sizes are not negative. Null means "no rectangle" and differs from an empty one,
 * which still has a position. Intersection and inset return null when nothing is left.
 */
#include "OVRectGeometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

const OVRegionRect kRectNull(std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::infinity(), 0.0f, 0.0f);
const OVRegionRect kRectZero(0.0f, 0.0f, 0.0f, 0.0f);

bool RectIsNull(const OVRegionRect& rect)
{
    // One infinite coordinate of either sign is enough; the size is not looked at.
    return std::isinf(rect.mX) || std::isinf(rect.mY);
}

bool RectIsEmpty(const OVRegionRect& rect)
{
    // A negative size is not empty, since it still spans an area once standardized.
    return RectIsNull(rect) || rect.mWidth == 0.0f || rect.mHeight == 0.0f;
}

OVRegionRect RectStandardize(const OVRegionRect& rect)
{
    if (RectIsNull(rect))
        return kRectNull;
    OVRegionRect result = rect;
    // Moves the origin to the other edge: x 10 with width -4 becomes x 6 with width 4, covering
    // the same span.
    if (result.mWidth < 0.0f) {
        result.mX += result.mWidth;
        result.mWidth = -result.mWidth;
    }
    if (result.mHeight < 0.0f) {
        result.mY += result.mHeight;
        result.mHeight = -result.mHeight;
    }
    return result;
}

float RectGetMinX(const OVRegionRect& rect)
{
    return RectStandardize(rect).mX;
}

float RectGetMinY(const OVRegionRect& rect)
{
    return RectStandardize(rect).mY;
}

float RectGetMaxX(const OVRegionRect& rect)
{
    const OVRegionRect r = RectStandardize(rect);
    return r.mX + r.mWidth;
}

float RectGetMaxY(const OVRegionRect& rect)
{
    const OVRegionRect r = RectStandardize(rect);
    return r.mY + r.mHeight;
}

bool RectEqualToRect(const OVRegionRect& a, const OVRegionRect& b)
{
    // Null rects are equal to each other whatever their sizes or the signs of their infinities, so
    // they must not reach the comparison by value.
    if (RectIsNull(a) || RectIsNull(b))
        return RectIsNull(a) && RectIsNull(b);
    return RectStandardize(a) == RectStandardize(b);
}

OVRegionRect RectIntersection(const OVRegionRect& a, const OVRegionRect& b)
{
    if (RectIsNull(a) || RectIsNull(b))
        return kRectNull;
    const float minX = std::max(RectGetMinX(a), RectGetMinX(b));
    const float minY = std::max(RectGetMinY(a), RectGetMinY(b));
    const float maxX = std::min(RectGetMaxX(a), RectGetMaxX(b));
    const float maxY = std::min(RectGetMaxY(a), RectGetMaxY(b));
    // Written so that a NaN coordinate also gives no intersection.
    if (!(minX <= maxX && minY <= maxY))
        return kRectNull;
    return OVRegionRect(minX, minY, maxX - minX, maxY - minY);
}

OVRegionRect RectUnion(const OVRegionRect& a, const OVRegionRect& b)
{
    // Null adds nothing to a union, but an empty rect does: the zero rect joined with (5, 5, 1, 1)
    // gives (0, 0, 6, 6).
    if (RectIsNull(a))
        return RectStandardize(b);
    if (RectIsNull(b))
        return RectStandardize(a);
    const float minX = std::min(RectGetMinX(a), RectGetMinX(b));
    const float minY = std::min(RectGetMinY(a), RectGetMinY(b));
    const float maxX = std::max(RectGetMaxX(a), RectGetMaxX(b));
    const float maxY = std::max(RectGetMaxY(a), RectGetMaxY(b));
    return OVRegionRect(minX, minY, maxX - minX, maxY - minY);
}

bool RectContainsPoint(const OVRegionRect& rect, const OVRegionPoint& point)
{
    if (RectIsNull(rect))
        return false;
    // The minimum edges belong to the rect and the maximum edges do not, so a point on the border
    // of two adjacent rects is in just one of them.
    return point.mX >= RectGetMinX(rect) && point.mX < RectGetMaxX(rect) &&
           point.mY >= RectGetMinY(rect) && point.mY < RectGetMaxY(rect);
}

bool RectContainsRect(const OVRegionRect& outer, const OVRegionRect& inner)
{
    // Tested before the inner rect, so a null rect does not contain even another null one.
    if (RectIsNull(outer))
        return false;
    if (RectIsNull(inner))
        return true;
    // Shared edges count as inside here, so a non-null rect with ordinary coordinates contains
    // itself.
    return RectGetMinX(inner) >= RectGetMinX(outer) && RectGetMaxX(inner) <= RectGetMaxX(outer) &&
           RectGetMinY(inner) >= RectGetMinY(outer) && RectGetMaxY(inner) <= RectGetMaxY(outer);
}

OVRegionRect RectInset(const OVRegionRect& rect, float dx, float dy)
{
    if (RectIsNull(rect))
        return kRectNull;
    const OVRegionRect r = RectStandardize(rect);
    // Negative amounts grow the rect. With width 10, dx 3 leaves width 4, dx 5 leaves width 0,
    // which is kept, and dx 6 gives -2 and so null.
    const OVRegionRect result(r.mX + dx, r.mY + dy, r.mWidth - 2.0f * dx, r.mHeight - 2.0f * dy);
    if (!(result.mWidth >= 0.0f && result.mHeight >= 0.0f))
        return kRectNull;
    return result;
}

OVRegionRect RectOffset(const OVRegionRect& rect, float dx, float dy)
{
    if (RectIsNull(rect))
        return kRectNull;
    const OVRegionRect r = RectStandardize(rect);
    return OVRegionRect(r.mX + dx, r.mY + dy, r.mWidth, r.mHeight);
}

void RectDivide(const OVRegionRect& rect, OVRegionRect& slice, OVRegionRect& remainder,
                float amount, OVRectEdge edge)
{
    if (RectIsNull(rect)) {
        slice = kRectNull;
        remainder = kRectNull;
        return;
    }
    // The copy also lets a caller pass the same rect as input and as an output, because nothing
    // below reads the input again.
    const OVRegionRect r = RectStandardize(rect);
    const float size = (edge == kRectMinXEdge || edge == kRectMaxXEdge) ? r.mWidth : r.mHeight;
    // The negated test turns a NaN amount into 0 as well as a negative one. The minimum below then
    // caps it, so the slice and the rest stay within the rect.
    if (!(amount > 0.0f))
        amount = 0.0f;
    amount = std::min(amount, size);
    const float rest = size - amount;
    switch (edge) {
    case kRectMinXEdge:
        slice = OVRegionRect(r.mX, r.mY, amount, r.mHeight);
        remainder = OVRegionRect(r.mX + amount, r.mY, rest, r.mHeight);
        break;
    case kRectMaxXEdge:
        // Cutting 3 from the right of (0, 0, 10, 4) gives rest 7, slice (7, 0, 3, 4) and remainder
        // (0, 0, 7, 4). An amount of 12 is cut to 10 and leaves a remainder of width 0.
        slice = OVRegionRect(r.mX + rest, r.mY, amount, r.mHeight);
        remainder = OVRegionRect(r.mX, r.mY, rest, r.mHeight);
        break;
    case kRectMinYEdge:
        slice = OVRegionRect(r.mX, r.mY, r.mWidth, amount);
        remainder = OVRegionRect(r.mX, r.mY + amount, r.mWidth, rest);
        break;
    case kRectMaxYEdge:
        slice = OVRegionRect(r.mX, r.mY + rest, r.mWidth, amount);
        remainder = OVRegionRect(r.mX, r.mY, r.mWidth, rest);
        break;
    }
}
