/*
 * Checks the fields of OVEvent and the state that events share through its static methods: the
 * kind and time of the last event and an accumulator of quiet time. Building an event overwrites
 * that state and clears the accumulator, and IsUserIdle then adds the time since the last event on
 * each call until a threshold is reached. Since this state outlives a test, each test that checks
 * it builds an event first.
 */
#include "OVEvent.h"

#include "StFakeTickClock.h"

#include <gtest/gtest.h>

namespace {

// Stands for the key events to come: a subclass names its kind.
class EventTestKindEvent : public OVEvent
{
public:
    // The base constructor records a plain event, so the kind has to be set afterwards, in the
    // body.
    EventTestKindEvent(int kind, OVTicks time) : OVEvent(false, false, false, time)
    {
        SetLastEventKind(kind);
    }
};

TEST(OVEventTest, StoresItsFields)
{
    StFakeTickClock clock;
    OVEvent event(true, false, true, 1234);
    EXPECT_TRUE(event.IsCommandDown());
    EXPECT_FALSE(event.IsOptionDown());
    EXPECT_TRUE(event.IsShiftDown());
    EXPECT_EQ(event.GetTime(), 1234u);
    EXPECT_FALSE(event.IsHandled());
    event.SetHandled();
    EXPECT_TRUE(event.IsHandled());

    OVEvent plain;
    EXPECT_FALSE(plain.IsCommandDown() || plain.IsOptionDown() || plain.IsShiftDown());
    EXPECT_EQ(plain.GetTime(), clock.Now());
}

TEST(OVEventTest, EveryEventResetsTheLastEventState)
{
    StFakeTickClock clock;
    EventTestKindEvent key(OVEvent::kKindKey, clock.Now() - 1000000);
    EXPECT_EQ(OVEvent::GetLastEventKind(), OVEvent::kKindKey);
    // This call also fills the accumulator with 1000000 ticks, which the next event has to clear.
    EXPECT_TRUE(OVEvent::IsUserIdle());

    OVEvent event(false, false, false, clock.Now() - 100);
    EXPECT_EQ(OVEvent::GetLastEventKind(), OVEvent::kKindPlain);
    EXPECT_EQ(OVEvent::GetLastEventTicks(), clock.Now() - 100);
    EXPECT_EQ(OVEvent::TicksSinceLastEvent(), 100u);
    EXPECT_LE(OVEvent::SecondsSinceLastEvent(), 1);
    // The accumulator starts again from zero.
    EXPECT_FALSE(OVEvent::IsUserIdle());
}

TEST(OVEventTest, IdleTestAddsTheWholeGapOnEveryCall)
{
    StFakeTickClock clock;
    OVEvent event(false, false, false, clock.Now());
    // A third of the threshold: the clock then stands still, and the repeated calls alone bring
    // the sum to 333333.
    clock.Advance(111111);
    EXPECT_FALSE(OVEvent::IsUserIdle()); // 111111
    EXPECT_FALSE(OVEvent::IsUserIdle()); // 222222
    EXPECT_TRUE(OVEvent::IsUserIdle());  // 333333
    EXPECT_EQ(OVEvent::GetLastEventTicks(), clock.Now() - 111111);
}

TEST(OVEventTest, IdleTestThreshold)
{
    StFakeTickClock clock;
    // One tick short of the threshold. The next event lies exactly on it and is already idle.
    OVEvent below(false, false, false, clock.Now() - 333332);
    EXPECT_FALSE(OVEvent::IsUserIdle());
    OVEvent at(false, false, false, clock.Now() - 333333);
    EXPECT_TRUE(OVEvent::IsUserIdle());
}

TEST(OVEventTest, SettingTheLastEventTicksKeepsTheAccumulator)
{
    StFakeTickClock clock;
    OVEvent event(false, false, false, clock.Now() - 300000);
    // Leaves 300000 in the accumulator, which SetLastEventTicks, unlike a new event, does not
    // clear.
    EXPECT_FALSE(OVEvent::IsUserIdle());
    OVEvent::SetLastEventTicks(clock.Now() - 40000);
    EXPECT_EQ(OVEvent::GetLastEventTicks(), clock.Now() - 40000);
    EXPECT_TRUE(OVEvent::IsUserIdle()); // 300000 + 40000
}

TEST(OVEventTest, EventStampedAfterTheClockCountsNoQuietTime)
{
    StFakeTickClock clock;
    OVEvent event(false, false, false, clock.Now() + 1000);
    // The gap stops at zero. An unsigned difference that wrapped round would be huge and make the
    // user idle at once.
    EXPECT_EQ(OVEvent::TicksSinceLastEvent(), 0u);
    EXPECT_FALSE(OVEvent::IsUserIdle());
}

} // namespace
