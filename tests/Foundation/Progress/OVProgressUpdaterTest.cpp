/*
 * Follows OVProgressUpdater from its constructor, which asks the installed dialog factory for a
 * display, through Begin, Update and End to its destruction. It also checks that the updater stays
 * usable when there is no display to drive.
 */
#include "OVProgressUpdater.h"

#include "OVDialogFactory.h"
#include "StFakeDialogFactory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

namespace {

TEST(OVProgressUpdaterTest, DrivesTheDisplayTheDialogFactoryMakes)
{
    StFakeDialogFactory factory;
    {
        // The inner scope destroys the updater, so that the destruction of its display can be
        // counted afterwards.
        OVProgressUpdater updater;
        EXPECT_THAT(factory.Factory().mRequests, ElementsAre("CreateProgressUpdater"));
        ASSERT_NE(updater.GetImp(), nullptr);
        updater.Begin("Loading", true, 100, false);
        updater.Update(50);
        updater.End();
    }
    EXPECT_THAT(factory.mLog.mCalls, ElementsAre("Show Loading 1 100 0", "SetValue 50", "Hide"));
    EXPECT_EQ(factory.mLog.mDestroyed, 1);
}

TEST(OVProgressUpdaterTest, ShowsNothingWithoutADisplay)
{
    // Two ways to have no display: no factory at all, and further down a factory whose creation
    // fails. Both leave a null implementation, and the calls must then do nothing.
    OVDialogFactory::DeleteInstance();
    OVProgressUpdater withoutFactory;
    EXPECT_EQ(withoutFactory.GetImp(), nullptr);
    withoutFactory.Begin("Loading", true, 100, false);
    withoutFactory.Update(50);
    withoutFactory.End();

    StFakeDialogFactory factory;
    factory.Factory().mFailCreation = true;
    OVProgressUpdater failed;
    EXPECT_EQ(failed.GetImp(), nullptr);
    failed.Begin("Loading", true, 100, false);
    failed.End();
}

} // namespace
