/*
 * Checks that building a mouse event, with or without arguments, replaces the last event kind that
 * OVEvent keeps for the whole program, and that its fields read back. A fake clock supplies the
 * ticks, so times can be compared exactly.
 */
#include "OVMouseEvent.h"
#include "OVKeyEvent.h"

#include "StFakeTickClock.h"

#include <gtest/gtest.h>

namespace {

TEST(OVMouseEventTest, BuildingAMouseEventRecordsAMouseEvent)
{
    StFakeTickClock clock;
    // Makes the last kind a key first, so a leftover mouse kind cannot satisfy the later check.
    const OVKeyEvent key{OVKey("a")};
    ASSERT_EQ(OVEvent::GetLastEventKind(), OVEvent::kKindKey);
    const OVMouseEvent event(false, true, false, clock.Now() - 20, 2, {10, -4}, true);
    EXPECT_EQ(OVEvent::GetLastEventKind(), OVEvent::kKindMouse);
    EXPECT_EQ(OVEvent::GetLastEventTicks(), clock.Now() - 20);
    EXPECT_TRUE(event.IsOptionDown());
    EXPECT_EQ(event.GetClickCount(), 2);
    EXPECT_EQ(event.GetLocation(), OVGenericPoint<int>(10, -4));
    EXPECT_TRUE(event.IsContextClick());

    const OVKeyEvent again{OVKey("a")};
    // Without arguments the event takes the clock's current tick.
    OVMouseEvent plain;
    EXPECT_EQ(OVEvent::GetLastEventKind(), OVEvent::kKindMouse);
    EXPECT_EQ(plain.GetTime(), clock.Now());
    EXPECT_EQ(plain.GetClickCount(), 0);
    EXPECT_EQ(plain.GetLocation(), OVGenericPoint<int>(0, 0));
    EXPECT_FALSE(plain.IsContextClick());
    plain.SetClickCount(3);
    plain.SetLocation({7, 8});
    EXPECT_EQ(plain.GetClickCount(), 3);
    EXPECT_EQ(plain.GetLocation(), OVGenericPoint<int>(7, 8));
}

} // namespace
