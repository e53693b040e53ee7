/*
 * Reads a monotonic clock in microseconds, unless a replacement source is installed, which then
 * answers every reading.
 */
#include "OVTickClock.h"

#include <chrono>
#include <utility>

namespace {

// Built on first use, so static initialisers elsewhere may already read or replace the clock.
std::function<OVTicks()>& Source()
{
    static std::function<OVTicks()> source;
    return source;
}

} // namespace

OVTicks OVTickClock::GetTicks()
{
    if (const auto& source = Source())
        return source();
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<OVTicks>(std::chrono::duration_cast<std::chrono::microseconds>(now).count());
}

void OVTickClock::SetSource(std::function<OVTicks()> source)
{
    Source() = std::move(source);
}
