/*
 * Checks that building an OVKeyEvent in any of three ways, from a key alone, from full values or
 * by copying, records a key event in the state shared by OVEvent. Before each one a helper puts
 * that state in the opposite condition, so a constructor that recorded nothing would be noticed.
 */
#include "OVKeyEvent.h"
#include "OVMouseEvent.h"

#include "StFakeTickClock.h"

#include <gtest/gtest.h>

namespace {

// Leaves the last-event state with a mouse kind and a full accumulator.
void MakeUserIdleAfterMouse(StFakeTickClock& clock)
{
    // A million ticks ago is beyond the idle threshold, so the IsUserIdle call below both confirms
    // the state and fills the accumulator.
    OVMouseEvent mouse(false, false, false, clock.Now() - 1000000, 1, {0, 0}, false);
    ASSERT_TRUE(OVEvent::IsUserIdle());
}

TEST(OVKeyEventTest, BuildingAnyKeyEventRecordsAKeyEvent)
{
    StFakeTickClock clock;
    MakeUserIdleAfterMouse(clock);
    const OVKeyEvent plain{OVKey("a")};
    EXPECT_EQ(OVEvent::GetLastEventKind(), OVEvent::kKindKey);
    EXPECT_EQ(plain.GetTime(), clock.Now());
    EXPECT_EQ(OVEvent::GetLastEventTicks(), clock.Now());
    EXPECT_FALSE(OVEvent::IsUserIdle()); // the accumulator started again

    MakeUserIdleAfterMouse(clock);
    const OVKeyEvent full(true, true, false, clock.Now() - 10, OVKey("Tab"));
    EXPECT_EQ(OVEvent::GetLastEventKind(), OVEvent::kKindKey);
    EXPECT_EQ(OVEvent::GetLastEventTicks(), clock.Now() - 10);
    EXPECT_FALSE(OVEvent::IsUserIdle());

    MakeUserIdleAfterMouse(clock);
    // A copy counts as a new key event too, and replaces the mouse kind just recorded.
    const OVKeyEvent copy(full);
    EXPECT_EQ(OVEvent::GetLastEventKind(), OVEvent::kKindKey);
    EXPECT_EQ(copy.GetKey().GetName(), "Tab");
}

TEST(OVKeyEventTest, KeepsModifiersAndKey)
{
    StFakeTickClock clock;
    // The function keys share the character 0x10, so it is key code 120 that makes this F2.
    const OVKeyEvent event(true, false, true, 500, OVKey(0x10, 120));
    EXPECT_TRUE(event.IsCommandDown());
    EXPECT_FALSE(event.IsOptionDown());
    EXPECT_TRUE(event.IsShiftDown());
    EXPECT_EQ(event.GetTime(), 500u);
    EXPECT_FALSE(event.IsHandled());
    EXPECT_EQ(event.GetKey().GetId(), 0x2000E);

    const OVKeyEvent plain{OVKey("x")};
    EXPECT_FALSE(plain.IsCommandDown() || plain.IsOptionDown() || plain.IsShiftDown());
}

} // namespace
