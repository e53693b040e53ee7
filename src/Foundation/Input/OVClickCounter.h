#pragma once

#include "OVGenericPoint.h"
#include "OVTickClock.h"

#include <cstdint>
#include <functional>

// Turns successive clicks into single, double or triple clicks: a click
// close in time and place to the one before raises the count, any other
// starts it again at 1.
class OVClickCounter
{
public:
    // The double-click time counts in units of 100 microseconds; one unit is
    // this many ticks.
    static constexpr OVTicks kTicksPerDoubleClickUnit = 100;
    // Half a second, used until the platform gives its own interval.
    static constexpr std::uint32_t kDefaultDoubleClickTime = 5000;
    // Clicks count as close while their x and y distances add up to less.
    static constexpr long long kNearDistance = 5;

    // Counts a press made at when: the time the user pressed, as the window
    // system stamped it, not the time the program got to it, so that a busy
    // program still sees a quick second press as a double click.
    void RegisterClick(const OVGenericPoint<int>& location, OVTicks when);
    int GetCount() const { return mCount; }

    bool IsNearLastClick(const OVGenericPoint<int>& location) const;
    // Whether ticks lie no later than the double-click time after the last
    // click.
    bool IsWithinDoubleClickTime(OVTicks ticks) const;

    // The platform's double-click interval, in units of 100 microseconds.
    static std::uint32_t GetDoubleClickTime();
    // The platform installs where the interval comes from; an empty source
    // restores the default.
    static void SetDoubleClickTimeSource(std::function<std::uint32_t()> source);

private:
    int mCount = 0;
    OVTicks mTime = 0;
    int mX = 0;
    int mY = 0;
};
