#include "OVTickClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// The real clock, with no fake source: idle time must count, because the
// user-idle test, timed callbacks and autosave all wait on it while the
// process sleeps and uses no processor time.
TEST(OVTickClock, TicksFollowElapsedTimeWhileTheProcessSleeps)
{
    constexpr OVTicks kSleep = 100000;
    // Room for a loaded machine, but far below what a clock a thousand
    // times too fast would show.
    constexpr OVTicks kSlack = 5 * OVTickClock::kTicksPerSecond;

    const OVTicks before = OVTickClock::GetTicks();
    std::this_thread::sleep_for(std::chrono::microseconds(kSleep));
    const OVTicks after = OVTickClock::GetTicks();

    ASSERT_GE(after, before);
    EXPECT_GE(after - before, kSleep);
    EXPECT_LT(after - before, kSleep + kSlack);
}

TEST(OVTickClock, ReadsNeverGoBackwards)
{
    OVTicks previous = OVTickClock::GetTicks();
    for (int i = 0; i < 100000; ++i) {
        const OVTicks now = OVTickClock::GetTicks();
        ASSERT_GE(now, previous) << "read " << i;
        previous = now;
    }
}

} // namespace
