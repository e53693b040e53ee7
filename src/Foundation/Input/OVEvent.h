#pragma once

#include "OVTickClock.h"

#include <ctime>

// Base of the user's input events: the modifier keys and the tick time
// stamp. Making any event records it as the last user event, which the
// idle machinery measures quiet time from.
class OVEvent
{
public:
    static constexpr int kKindPlain = 0;
    static constexpr int kKindMouse = 1;
    static constexpr int kKindKey = 2;

    // Quiet time the user-idle test needs before it passes.
    static constexpr double kUserIdleTicks = 333333.0;

    // No modifiers, stamped with the current ticks.
    OVEvent();
    OVEvent(bool command, bool option, bool shift, OVTicks time);
    virtual ~OVEvent() = default;

    OVEvent(const OVEvent&) = default;
    OVEvent& operator=(const OVEvent&) = default;

    bool IsCommandDown() const { return mCommand; }
    bool IsOptionDown() const { return mOption; }
    bool IsShiftDown() const { return mShift; }
    OVTicks GetTime() const { return mTime; }
    bool IsHandled() const { return mHandled; }
    void SetHandled() { mHandled = true; }

    // Adds the whole gap since the last event to the idle accumulator on
    // every call, so frequent checks reach the threshold sooner, and answers
    // whether the accumulator has reached the threshold.
    static bool IsUserIdle();

    static OVTicks GetLastEventTicks();
    static void SetLastEventTicks(OVTicks ticks);
    static int GetLastEventKind();
    static OVTicks TicksSinceLastEvent();
    static std::time_t SecondsSinceLastEvent();

    // The key-up flag: set while no key is held. A key going down clears
    // it; its release, and the end of an editing action, set it again. Work
    // that may not run while the user types waits for it. Set at start.
    static bool IsKeyUp();
    static void SetKeyUp(bool up);

protected:
    // Key and mouse events name their kind after the base has reset it.
    static void SetLastEventKind(int kind);

private:
    void RecordAsLastEvent();

    bool mCommand;
    bool mOption;
    bool mShift;
    OVTicks mTime;
    bool mHandled;
};
