/*
 * Puts an integer interface over a float rectangle list. Rectangles are converted on the way in
 * and bounds are truncated on the way out; the rectangle-list functions do the geometry between. A
 * region holds a reference to its array, so adding or subtracting a rectangle changes the array in
 * place for its other holders too, while subtracting a region moves this one to a new array.
 */
#include "OVRegion.h"

#include "OVAssert.h"
#include "OVRectListRegions.h"

#include <cmath>
#include <limits>

namespace {

OVRegionRect ToRegionRect(const OVGenericRect<int>& rect)
{
    return OVRegionRect(static_cast<float>(rect.mX), static_cast<float>(rect.mY),
                        static_cast<float>(rect.mWidth), static_cast<float>(rect.mHeight));
}

// Drops the fraction; values beyond the int range (or not numbers) are held
// at its ends rather than overflowing.
int TruncateToInt(float value)
{
    if (std::isnan(value))
        return 0;
    // The largest int has no exact float and becomes 2147483648, one too many. Comparing with >=
    // sends that value to the limit as well, since casting it to int would be undefined.
    if (value >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<float>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

} // namespace

OVRegion::OVRegion() : mRects(RegionCreate()), mOwns(true) {}

OVRegion::OVRegion(const OVGenericRect<int>& rect) : OVRegion()
{
    RegionAddRect(mRects, ToRegionRect(rect));
}

OVRegion::OVRegion(OVRegionArray* array) : mRects(RegionRetain(array)), mOwns(true)
{
    OV_ASSERT(array != nullptr);
}

OVRegion::OVRegion(const OVRegion& other) : mRects(RegionRetain(other.mRects)), mOwns(true) {}

OVRegion& OVRegion::operator=(const OVRegion& other)
{
    if (this != &other) {
        // Taking the new reference first keeps the array alive when both
        // regions already share it.
        OVRegionArray* previous = mRects;
        mRects = RegionRetain(other.mRects);
        if (mOwns)
            RegionRelease(previous);
        mOwns = true;
    }
    return *this;
}

OVRegion::~OVRegion()
{
    if (mOwns)
        RegionRelease(mRects);
}

OVGenericRect<int> OVRegion::GetBounds() const
{
    const OVRegionRect bounds = RegionGetBounds(mRects);
    return OVGenericRect<int>(TruncateToInt(bounds.mX), TruncateToInt(bounds.mY),
                              TruncateToInt(bounds.mWidth), TruncateToInt(bounds.mHeight));
}

bool OVRegion::IsEmpty() const
{
    return RegionIsEmpty(mRects);
}

void OVRegion::AddRect(const OVGenericRect<int>& rect)
{
    RegionAddRect(mRects, ToRegionRect(rect));
}

void OVRegion::SubtractRect(const OVGenericRect<int>& rect)
{
    RegionSubtractRect(mRects, ToRegionRect(rect));
}

void OVRegion::SubtractRegion(const OVRegion& other)
{
    OVRegionArray* difference = RegionCreate();
    RegionDifference(mRects, other.mRects, difference);
    // The old array is released only after the difference has been read from it, as this may be
    // its last reference. The new array arrives with one reference, which this region keeps.
    if (mOwns)
        RegionRelease(mRects);
    mRects = difference;
    mOwns = true;
}
