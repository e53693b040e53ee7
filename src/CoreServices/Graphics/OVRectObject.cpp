/*
 * Wraps one rectangle for a region's list, leaving comparison and hit testing to the rectangle
 * functions and writing the stored numbers out as text without normalising them.
 */
#include "OVRectObject.h"

#include <charconv>

namespace {

// The shortest text that reads back as the same float, whatever the locale.
std::string FormatCoordinate(float value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating zero, so the end of the text comes from the result pointer.
    return std::string(buffer, result.ptr);
}

} // namespace

OVRectObject::OVRectObject(const OVRegionRect& rect) : mRect(rect) {}

bool OVRectObject::operator==(const OVRectObject& other) const
{
    return RectEqualToRect(mRect, other.mRect);
}

std::string OVRectObject::GetDescription() const
{
    return "{{" + FormatCoordinate(mRect.mX) + ", " + FormatCoordinate(mRect.mY) + "}, {" +
           FormatCoordinate(mRect.mWidth) + ", " + FormatCoordinate(mRect.mHeight) + "}}";
}

bool OVRectObject::PointIsInRect(const OVRegionPoint& point) const
{
    return RectContainsPoint(mRect, point);
}
