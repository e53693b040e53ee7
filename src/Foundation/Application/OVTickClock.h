#pragma once

#include <cstdint>
#include <functional>

// Ticks of the deferred-work and input machinery: microseconds of a
// monotonic clock, so that idle time counts while the process sleeps.
// 64 bits wide, so comparisons never meet a wrap-around.
using OVTicks = std::uint64_t;

class OVTickClock
{
public:
    static constexpr OVTicks kTicksPerSecond = 1000000;

    // The current ticks.
    static OVTicks GetTicks();

    // Replaces the clock (tests); an empty source restores the monotonic clock.
    static void SetSource(std::function<OVTicks()> source);
};
