/*
 * Turns a rectangle into a text range by asking the accessor for the offsets under two opposite
 * corners. The far corner is the origin plus the size.
 */
#include "OVRectangleRangeSpec.h"

#include "OVRangeSpecAccessor.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Corner coordinates saturate instead of overflowing.
int Add(int a, int b)
{
    // Two ints cannot overflow a 64-bit sum, so 2147483647 plus 10 is clamped to 2147483647.
    const std::int64_t sum = std::int64_t{a} + b;
    return static_cast<int>(std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

} // namespace

OVRectangleRangeSpec::OVRectangleRangeSpec(const OVGenericRect<int>& rect) : mRect(rect) {}

OVRectangleRangeSpec::~OVRectangleRangeSpec() = default;

OVGenericRange<int> OVRectangleRangeSpec::GetRange(const OVRangeSpecAccessor& accessor) const
{
    const int start = accessor.GetOffsetAtPoint({mRect.mX, mRect.mY});
    // A rectangle without any size is a point and needs one lookup; a zero in just one dimension
    // still takes both.
    if (mRect.mWidth == 0 && mRect.mHeight == 0)
        return {start, start};
    const int end =
        accessor.GetOffsetAtPoint({Add(mRect.mX, mRect.mWidth), Add(mRect.mY, mRect.mHeight)});
    return {start, end};
}

std::unique_ptr<OVRangeSpec> OVRectangleRangeSpec::CreateNew() const
{
    return std::make_unique<OVRectangleRangeSpec>(OVGenericRect<int>());
}

void OVRectangleRangeSpec::CopyTo(OVRangeSpec& target) const
{
    OVRangeSpec::CopyTo(target);
    static_cast<OVRectangleRangeSpec&>(target).mRect = mRect;
}
