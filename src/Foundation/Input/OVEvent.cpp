/*
 * Keeps one program-wide record of the last user event, which constructing an event overwrites and
 * the idle queries read.
 */
#include "OVEvent.h"

#include "OVTimeHandler.h"

namespace {

OVTicks sLastEventTicks = 0;
std::time_t sLastEventTime = 0;
int sLastEventKind = OVEvent::kKindPlain;
OVTicks sIdleAccumulator = 0;
bool sKeyUp = true;

} // namespace

OVEvent::OVEvent() : OVEvent(false, false, false, OVTimeHandler::GetTicks()) {}

OVEvent::OVEvent(bool command, bool option, bool shift, OVTicks time)
    : mCommand(command), mOption(option), mShift(shift), mTime(time), mHandled(false)
{
    RecordAsLastEvent();
}

void OVEvent::RecordAsLastEvent()
{
    sLastEventTicks = mTime;
    sLastEventTime = std::time(nullptr);
    sIdleAccumulator = 0;
    // A derived constructor runs after this and can then set its own kind.
    sLastEventKind = kKindPlain;
}

bool OVEvent::IsUserIdle()
{
    // Checks made 100000, 200000 and 250000 ticks after an event add up to 550000, so the third
    // passes the threshold of 333333.
    sIdleAccumulator += TicksSinceLastEvent();
    return static_cast<double>(sIdleAccumulator) >= kUserIdleTicks;
}

OVTicks OVEvent::GetLastEventTicks()
{
    return sLastEventTicks;
}

void OVEvent::SetLastEventTicks(OVTicks ticks)
{
    // Moves only the tick stamp; the idle accumulator, the wall-clock time and the kind stay as
    // they were.
    sLastEventTicks = ticks;
}

int OVEvent::GetLastEventKind()
{
    return sLastEventKind;
}

void OVEvent::SetLastEventKind(int kind)
{
    sLastEventKind = kind;
}

OVTicks OVEvent::TicksSinceLastEvent()
{
    // An event stamped later than the clock reads counts as no quiet time,
    // not as an enormous one.
    const OVTicks now = OVTimeHandler::GetTicks();
    return now > sLastEventTicks ? now - sLastEventTicks : 0;
}

std::time_t OVEvent::SecondsSinceLastEvent()
{
    return std::time(nullptr) - sLastEventTime;
}

bool OVEvent::IsKeyUp()
{
    return sKeyUp;
}

void OVEvent::SetKeyUp(bool up)
{
    sKeyUp = up;
}
