#pragma once

#include <cstdint>

// How often a drag outside the vis area scrolls. The pacing runs on a
// monotonic wall clock: while the mouse is held still the processor time
// of the program hardly moves, and a pacing on it would stall.

// Microseconds on a monotonic clock. A null clock restores the steady clock.
using quire_microsecond_clock = std::int64_t (*)();
void quire_set_auto_scroll_clock(quire_microsecond_clock clock);
std::int64_t quire_auto_scroll_now();

// Steps wait this long while the step counter is at most 7, then at most 23;
// after that a step only needs the clock to have moved on.
constexpr std::int64_t kQuireSlowStepInterval = 50000;
constexpr std::int64_t kQuireFastStepInterval = 16666;

// Shared by every document: a drag runs in one document at a time.
void quire_reset_auto_scroll();
std::int32_t quire_auto_scroll_steps();
// Whether a step is due now; a due step is counted and its time recorded.
// The first step after a reset is due at once.
bool quire_take_auto_scroll_step();
