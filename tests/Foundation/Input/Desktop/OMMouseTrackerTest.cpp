#include "OMMouseTracker.h"

#include <gtest/gtest.h>

namespace {

TEST(OMMouseTrackerTest, WarpedPointerIsWhereItWasPut)
{
    OMMouseTracker tracker;
    tracker.WarpMouse({40, 60});
    EXPECT_EQ(tracker.GetMouseLocation(), OVGenericPoint<int>(40, 60));
    EXPECT_FALSE(tracker.IsButtonDown());
}

} // namespace
