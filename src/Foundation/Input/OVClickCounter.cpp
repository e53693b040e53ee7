/*
 * Counts a run of clicks by comparing each with the last one recorded; all counters share one
 * replaceable source for the double-click interval.
 */
#include "OVClickCounter.h"

#include <cstdlib>
#include <utility>

namespace {

std::function<std::uint32_t()>& DoubleClickTimeSource()
{
    static std::function<std::uint32_t()> source;
    return source;
}

} // namespace

void OVClickCounter::RegisterClick(const OVGenericPoint<int>& location, OVTicks when)
{
    // The same click seen twice.
    if (mCount > 0 && when == mTime)
        return;
    // Each click is measured against the one just before it, not the first of the run.
    if (IsWithinDoubleClickTime(when) && IsNearLastClick(location))
        ++mCount;
    else
        mCount = 1;
    mTime = when;
    mX = location.mX;
    mY = location.mY;
}

bool OVClickCounter::IsNearLastClick(const OVGenericPoint<int>& location) const
{
    // Widened before subtracting, so that far-apart coordinates cannot overflow int.
    const long long dx = std::llabs(static_cast<long long>(location.mX) - mX);
    const long long dy = std::llabs(static_cast<long long>(location.mY) - mY);
    // Offsets of 3 and 1 pass, 3 and 2 do not.
    return dx + dy < kNearDistance;
}

bool OVClickCounter::IsWithinDoubleClickTime(OVTicks ticks) const
{
    const OVTicks limit = static_cast<OVTicks>(GetDoubleClickTime()) * kTicksPerDoubleClickUnit;
    // A time before the last click fails first; by default the limit is 5000 * 100 = 500000 ticks.
    return ticks >= mTime && ticks - mTime <= limit;
}

std::uint32_t OVClickCounter::GetDoubleClickTime()
{
    if (const auto& source = DoubleClickTimeSource())
        return source();
    return kDefaultDoubleClickTime;
}

void OVClickCounter::SetDoubleClickTimeSource(std::function<std::uint32_t()> source)
{
    DoubleClickTimeSource() = std::move(source);
}
