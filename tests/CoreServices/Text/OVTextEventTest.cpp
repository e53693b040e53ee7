/*
 * Checks that a text event keeps the flags combined for it, reports no modifier as down and takes
 * its time from the tick clock.
 */
#include "OVTextEvent.h"
#include "StFakeTickClock.h"

#include <gtest/gtest.h>

TEST(OVTextEventTest, CarriesItsFlagsWithoutModifiersAtTheCurrentTicks)
{
    StFakeTickClock clock(5000000);
    const OVTextEvent event(OVTextEvent::kTextChanged | OVTextEvent::kSelectionChanged);
    EXPECT_EQ(event.GetFlags(), 65);
    EXPECT_FALSE(event.IsCommandDown());
    EXPECT_FALSE(event.IsOptionDown());
    EXPECT_FALSE(event.IsShiftDown());
    EXPECT_EQ(event.GetTime(), clock.Now());
}
