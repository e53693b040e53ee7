/*
 * Keeps one drag as a source pointer, a start point and a latest point. BeginDrag sets them up and
 * EndDrag puts the null source back, whose address alone marks the idle state; the points stay as
 * they were. The slop test compares each coordinate with the start on its own, so leaving the
 * range on one axis is enough.
 */
#include "OVDragAndDropSingleton.h"

#include "OVDragNullSource.h"

#include <algorithm>
#include <cstdint>

namespace {

// In 64 bits, so that a start near the ends of the int range cannot wrap.
bool IsOutside(int value, int start)
{
    const std::int64_t v = value;
    const std::int64_t s = start;
    // The range is half open: with a start of 10, the values 7 to 12 are inside, while 6 and 13
    // are outside.
    return v < s - OVDragAndDropSingleton::kSlop || v >= s + OVDragAndDropSingleton::kSlop;
}

} // namespace

// mSource is never null, which lets GetSource and SourceHasFlavor follow it without a test.
OVDragAndDropSingleton::OVDragAndDropSingleton() : mSource(&OVDragNullSource::GetInstance()) {}

OVDragAndDropSingleton::~OVDragAndDropSingleton() = default;

void OVDragAndDropSingleton::BeginDrag(OVDragSource& source, const OVGenericPoint<int>& start)
{
    // Only the address is kept, so the source must outlive the drag or be replaced before it goes.
    mSource = &source;
    mStart = start;
    mLatest = OVGenericPoint<int>();
}

void OVDragAndDropSingleton::SetSource(OVDragSource& source)
{
    // Unlike BeginDrag, this leaves both points alone.
    mSource = &source;
}

bool OVDragAndDropSingleton::IsDragging() const
{
    return mSource != &OVDragNullSource::GetInstance();
}

bool OVDragAndDropSingleton::IsCopyDrag() const
{
    return false;
}

void OVDragAndDropSingleton::EndDrag()
{
    mSource = &OVDragNullSource::GetInstance();
}

bool OVDragAndDropSingleton::SourceHasFlavor(const std::string& flavor) const
{
    const std::vector<std::string> flavors = mSource->GetFlavors();
    return std::find(flavors.begin(), flavors.end(), flavor) != flavors.end();
}

void OVDragAndDropSingleton::SetDragCursor(int) {}

void OVDragAndDropSingleton::SetLatestPointIfUnset(const OVGenericPoint<int>& point)
{
    // (0, 0) is the mark for unset, so a point is fixed once either coordinate differs from 0.
    if (mLatest.mX == 0 && mLatest.mY == 0)
        mLatest = point;
}

bool OVDragAndDropSingleton::IsOutsideSlop(const OVGenericPoint<int>& point) const
{
    return IsOutside(point.mX, mStart.mX) || IsOutside(point.mY, mStart.mY);
}

bool OVDragAndDropSingleton::HasLeftSlop() const
{
    return IsOutsideSlop(mLatest);
}
