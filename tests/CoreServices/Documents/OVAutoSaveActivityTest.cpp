/*
 * Checks that autosave activities nest and that an end without a begin is ignored; the count is
 * shared by the whole process, so each test has to bring it back to zero.
 */
#include "OVAutoSaveActivity.h"

#include <gtest/gtest.h>

namespace {

TEST(OVAutoSaveActivityTest, BeginsAndEndsNest)
{
    ASSERT_EQ(GetAutoSaveActivityCount(), 0);
    BeginAutoSaveActivity();
    BeginAutoSaveActivity();
    EXPECT_EQ(GetAutoSaveActivityCount(), 2);
    EndAutoSaveActivity();
    EXPECT_EQ(GetAutoSaveActivityCount(), 1);
    EndAutoSaveActivity();
    EXPECT_EQ(GetAutoSaveActivityCount(), 0);
}

TEST(OVAutoSaveActivityTest, EndWithoutBeginLeavesTheCountAtZero)
{
    EndAutoSaveActivity();
    EXPECT_EQ(GetAutoSaveActivityCount(), 0);
    BeginAutoSaveActivity();
    EXPECT_EQ(GetAutoSaveActivityCount(), 1);
    EndAutoSaveActivity();
    EXPECT_EQ(GetAutoSaveActivityCount(), 0);
}

} // namespace
