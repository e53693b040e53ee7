#include "OVDoubleClickTime.h"

#include "OVClickCounter.h"

#include <limits>

std::int32_t GetDoubleClickTime()
{
    // The click counter already holds the platform's source of the interval.
    const std::uint32_t units = OVClickCounter::GetDoubleClickTime();
    constexpr auto kLargest = static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(units < kLargest ? units : kLargest);
}
