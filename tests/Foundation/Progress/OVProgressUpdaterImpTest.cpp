/*
 * Tests the bookkeeping behind a progress display: how Begin and End nest, and which updates are
 * worth drawing. The fake implementation writes each show, hide and value into the log, so a
 * skipped update is seen as an empty log. Updates are measured against the total given by the
 * outermost Begin.
 */
#include "OVProgressUpdaterImp.h"

#include "StFakeDialogFactory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

namespace {

class OVProgressUpdaterImpTest : public ::testing::Test
{
protected:
    OVFakeProgressLog mLog;
    // Declared after the log it writes to, so it is built later and destroyed first.
    OVFakeProgressUpdaterImp mImp{mLog};
};

TEST_F(OVProgressUpdaterImpTest, MovesOnlyInStepsOfMoreThanOnePerCent)
{
    struct Case
    {
        int mUpdate;
        int mShown; // -1: nothing shown
    };
    // With a total of 1000, one per cent is 10 and a step has to be larger. From 0, 9 is skipped
    // and 11 is shown; from 11, 21 is exactly 10 further and skipped, while 22 is shown. 15 would
    // go backwards. 2000 and 1500 are both cut to 1000 and shown, even the second time, and 990 is
    // behind again. The order of the rows matters, as each builds on the last value shown.
    const Case cases[] = {
        {5, -1},  {9, -1},      {11, 11},     {21, -1},  {22, 22},
        {15, -1}, {2000, 1000}, {1500, 1000}, {990, -1},
    };
    mImp.Begin("Saving", true, 1000, false);
    mLog.mCalls.clear();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mUpdate);
        mLog.mCalls.clear();
        mImp.Update(c.mUpdate);
        if (c.mShown < 0)
            EXPECT_THAT(mLog.mCalls, IsEmpty());
        else
            EXPECT_THAT(mLog.mCalls, ElementsAre("SetValue " + std::to_string(c.mShown)));
    }
    EXPECT_EQ(mImp.GetLastValue(), 1000);
}

TEST_F(OVProgressUpdaterImpTest, NestedBeginsShowOnceAndTheFirstEndHides)
{
    mImp.Begin("Saving", true, 1000, false);
    // An inner Begin only raises the depth; its text and its total of 50 are dropped.
    mImp.Begin("Inner", false, 50, true);
    EXPECT_EQ(mImp.GetDepth(), 2);
    EXPECT_EQ(mImp.GetTotal(), 1000);
    mImp.End();
    EXPECT_EQ(mImp.GetDepth(), 1);
    mImp.End();
    EXPECT_EQ(mImp.GetDepth(), 0);
    // One End too many changes nothing.
    mImp.End();
    EXPECT_EQ(mImp.GetDepth(), 0);
    EXPECT_THAT(mLog.mCalls, ElementsAre("Show Saving 1 1000 0", "Hide", "Hide"));
}

TEST_F(OVProgressUpdaterImpTest, OutermostBeginStartsAgainFromZero)
{
    mImp.Begin("First", true, 100, false);
    mImp.Update(80);
    mImp.End();
    mImp.Begin("Second", true, 200, false);
    // Had the 80 of the first run been kept, the update to 10 below would count as a step back and
    // show nothing.
    EXPECT_EQ(mImp.GetLastValue(), 0);
    EXPECT_EQ(mImp.GetTotal(), 200);
    mLog.mCalls.clear();
    mImp.Update(10);
    EXPECT_THAT(mLog.mCalls, ElementsAre("SetValue 10"));
}

TEST_F(OVProgressUpdaterImpTest, WithoutATotalNothingMoves)
{
    mImp.Begin("Empty", true, 0, false);
    mLog.mCalls.clear();
    mImp.Update(5);
    EXPECT_THAT(mLog.mCalls, IsEmpty());
}

} // namespace
