/*
 * Checks that the progressor starts at 0 and returns and keeps each value unclamped, negatives and
 * int limits included.
 */
#include "OMCoreProgressor.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

TEST(OMCoreProgressor, KeepsTheLastValueItWasGiven)
{
    OMCoreProgressor progressor;
    EXPECT_EQ(progressor.GetProgressValue(), 0);
    for (int value : {42, 0, -1, INT_MIN, INT_MAX}) {
        EXPECT_EQ(progressor.SetProgressValue(value), value);
        EXPECT_EQ(progressor.GetProgressValue(), value);
    }
}

} // namespace
