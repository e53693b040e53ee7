#include "OMMouseTracker.h"

#include <gtest/gtest.h>

namespace {

TEST(OMMouseTrackerTest, WarpedPointerIsWhereItWasPut)
{
    OMMouseTracker tracker;
    // The pointer is the process's: put it back, or a window that a later
    // test shows under it receives the mouse.
    const OVGenericPoint<int> before = tracker.GetMouseLocation();
    struct StRestore
    {
        OMMouseTracker& tracker;
        OVGenericPoint<int> where;
        ~StRestore() { tracker.WarpMouse(where); }
    } restore{tracker, before};
    tracker.WarpMouse({40, 60});
    EXPECT_EQ(tracker.GetMouseLocation(), OVGenericPoint<int>(40, 60));
    EXPECT_FALSE(tracker.IsButtonDown());
}

} // namespace
