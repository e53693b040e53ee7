#pragma once

#include "OVTickClock.h"

#include <functional>
#include <optional>

// A callback scheduled for a time on the tick clock, optionally repeating
// and optionally held back until the user has been quiet for a while. Due
// callbacks run in the application's idle pass. Destroying a handler
// cancels it.
class OVTimeHandler
{
public:
    OVTimeHandler() = default;
    // A copy is not scheduled.
    OVTimeHandler(const OVTimeHandler&) {}
    OVTimeHandler& operator=(const OVTimeHandler&) { return *this; }
    virtual ~OVTimeHandler();

    virtual void OnTime() = 0;

    // The current ticks.
    static OVTicks GetTicks();

    // Runs the handler once the ticks reach the fire time (pass GetTicks()
    // for the next idle pass) and no fewer than idleDelay ticks have gone by
    // since the last user event; then again every period ticks, or never
    // when the period is 0. Scheduling a scheduled handler replaces its
    // times.
    static void Schedule(OVTimeHandler* handler, OVTicks fireTime, OVTicks period = 0,
                         OVTicks idleDelay = 0);
    static void Cancel(OVTimeHandler* handler);

    // The earliest ticks at which a scheduled handler may run (its fire
    // time, or the end of its idle delay counted from the last user event
    // when that is later); nothing while none is scheduled.
    static std::optional<OVTicks> GetNextDueTicks();
    // Called after every Schedule, so that the platform can arm its idle
    // pass for the new time instead of polling; empty removes it.
    static void SetScheduleListener(std::function<void()> listener);

    // Runs the due callbacks. Changes made by the callbacks that would add
    // or remove a record wait until the run ends; a nested call returns at
    // once.
    static void RunDue();
};
