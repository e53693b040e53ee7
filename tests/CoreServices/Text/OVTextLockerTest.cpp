/*
 * Checks that a locker holds its text locked from construction until Unlock or the destructor,
 * whichever comes first, and that the flag of that first unlock decides about the refresh.
 */
#include "OVTextLocker.h"
#include "OVStringText.h"

#include <gtest/gtest.h>

TEST(OVTextLockerTest, UnlocksOnceWithTheFlagOfTheConstruction)
{
    OVStringText text;
    {
        OVTextLocker locker(&text, true);
        EXPECT_TRUE(text.IsLocked());
    }
    EXPECT_FALSE(text.IsLocked());
    EXPECT_EQ(text.mUnlocksWithRefresh, 1);
}

TEST(OVTextLockerTest, AnEarlyUnlockIsTheOnlyOne)
{
    OVStringText text;
    {
        OVTextLocker locker(&text, true);
        locker.Unlock(false);
        EXPECT_FALSE(text.IsLocked());
        // This call and the destructor must both do nothing, or the lock level would drop below
        // zero.
        locker.Unlock(true);
    }
    EXPECT_EQ(text.mLockLevel, 0);
    EXPECT_EQ(text.mUnlocksWithRefresh, 0);
}
