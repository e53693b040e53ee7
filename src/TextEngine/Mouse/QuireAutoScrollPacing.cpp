/*
 * Decides when a drag outside the visible area may scroll again, from one shared record of the
 * steps taken since the reset and the time of the last one.
 */
#include "QuireAutoScrollPacing.h"

#include <chrono>

namespace {

struct Pacing
{
    quire_microsecond_clock clock = nullptr;
    std::int32_t steps = 0;
    std::int64_t last = 0;
    bool stepped = false; // a step was taken since the reset
};

Pacing& State()
{
    static Pacing pacing;
    return pacing;
}

std::int64_t SteadyMicroseconds()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::microseconds>(now).count();
}

} // namespace

void quire_set_auto_scroll_clock(quire_microsecond_clock clock)
{
    State().clock = clock;
}

std::int64_t quire_auto_scroll_now()
{
    return State().clock ? State().clock() : SteadyMicroseconds();
}

void quire_reset_auto_scroll()
{
    State().steps = 0;
    State().stepped = false;
}

std::int32_t quire_auto_scroll_steps()
{
    return State().steps;
}

bool quire_take_auto_scroll_step()
{
    Pacing& pacing = State();
    const std::int64_t now = quire_auto_scroll_now();
    // Counter values 0 to 7 give the slow interval, 8 to 23 the fast one.
    const std::int64_t interval = pacing.steps <= 7    ? kQuireSlowStepInterval
                                  : pacing.steps <= 23 ? kQuireFastStepInterval
                                                       : 0;
    // The wait must be exceeded: after a slow step at 100000, a call at 150000 is refused and one
    // at 150001 passes.
    if (pacing.stepped && now - pacing.last <= interval)
        return false;
    pacing.last = now;
    pacing.stepped = true;
    ++pacing.steps;
    return true;
}
