/*
 * Checks how a runner drives one or more step-wise takers under a single progress dialog.
 * Constructing the runner adds up the work and asks the factory for the dialog; Run then steps
 * each taker in turn and posts the progress made as increments. The fake dialog's log shows what
 * reached the window, and each taker records the done count it was given. Failure cases cover a
 * taker that throws and a factory that creates no dialog.
 */
#include "OVIncrementalActionRunner.h"

#include "OVIncrementalActionTaker.h"
#include "StFakeDialogFactory.h"
#include "StTestNotificationCenter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// Does its work in steps of a fixed size; may throw on a given step.
class SteppingTaker : public OVIncrementalActionTaker
{
public:
    SteppingTaker(int work, int stepSize) : mWork(work), mStepSize(stepSize) {}

    int GetWorkCount() override { return mWork; }

    std::vector<int> mDoneSeen;
    int mThrowOnStep = -1;

protected:
    // Records the count it was given, then advances it, capped at the total, and returns true
    // while work remains. With work 10 and step 4 it sees 0, 4 and 8; the third step is cut to 10
    // and returns false.
    bool DoStep(int* done) override
    {
        mDoneSeen.push_back(*done);
        // Steps count from 1, because the current one has already been recorded, so the default of
        // -1 matches none. The throw comes before the count moves, so a failing step adds no
        // progress.
        if (static_cast<int>(mDoneSeen.size()) == mThrowOnStep)
            throw std::runtime_error("step failed");
        *done += mStepSize;
        if (*done > mWork)
            *done = mWork;
        return *done < mWork;
    }
    void OnStopped(bool) override {}

private:
    int mWork;
    int mStepSize;
};

class OVIncrementalActionRunnerTest : public ::testing::Test
{
protected:
    StTestNotificationCenter mCenter;
    StFakeDialogFactory mDialogs;
};

TEST_F(OVIncrementalActionRunnerTest, OpensOneDialogOverTheWorkOfEveryTaker)
{
    SteppingTaker first(10, 4);
    SteppingTaker second(5, 2);
    OVIncrementalActionRunner runner("Export", "Exporting the script", {&first, &second});
    EXPECT_EQ(runner.GetTotalWork(), 15);
    EXPECT_THAT(mDialogs.Factory().mRequests, ElementsAre("CreateProgressDialog Export 1 1"));
    EXPECT_THAT(mDialogs.mLog.mCalls,
                ElementsAre("SetMessage Exporting the script", "SetRange 0..15", "SetRange 0..15",
                            "SetText Exporting the script"));
}

TEST_F(OVIncrementalActionRunnerTest, EachTakerCountsFromZeroAndEveryStepIsPosted)
{
    SteppingTaker first(10, 4);
    SteppingTaker second(5, 2);
    OVIncrementalActionRunner runner("Export", "Exporting", {&first, &second});
    // Construction has already logged texts and ranges; clearing them leaves just the calls made
    // by Run.
    mDialogs.mLog.mCalls.clear();

    EXPECT_EQ(runner.Run(), 0);
    EXPECT_THAT(first.mDoneSeen, ElementsAre(0, 4, 8));
    EXPECT_THAT(second.mDoneSeen, ElementsAre(0, 2, 4));
    // Increments are differences, not totals: 4, 4 and 2 for the first taker, then 2, 2 and 1 for
    // the second, which add up to the 15 of the range.
    EXPECT_THAT(mDialogs.mLog.mCalls, ElementsAre("Increment 4", "Increment 4", "Increment 2",
                                                  "Increment 2", "Increment 2", "Increment 1"));
}

TEST_F(OVIncrementalActionRunnerTest, OneStepTakerPostsOneIncrementOfItsDoneCount)
{
    SteppingTaker taker(7, 100);
    OVIncrementalActionRunner runner("Report", "Building the report", &taker);
    EXPECT_EQ(runner.GetTotalWork(), 7);
    mDialogs.mLog.mCalls.clear();
    runner.Run();
    EXPECT_THAT(mDialogs.mLog.mCalls, ElementsAre("Increment 7"));
}

TEST_F(OVIncrementalActionRunnerTest, TakerThatThrowsEndsTheRunAndTheDialogStillGoes)
{
    SteppingTaker taker(10, 2);
    // Steps one and two complete with 2 units each and the third throws, hence two increments. The
    // inner scope separates the end of the run from the end of the runner, which is when the
    // dialog goes.
    taker.mThrowOnStep = 3;
    {
        OVIncrementalActionRunner runner("Import", "Importing", &taker);
        mDialogs.mLog.mCalls.clear();
        EXPECT_THROW(runner.Run(), std::runtime_error);
        EXPECT_THAT(mDialogs.mLog.mCalls, ElementsAre("Increment 2", "Increment 2"));
        EXPECT_EQ(mDialogs.mLog.mDestroyed, 0);
    }
    EXPECT_EQ(mDialogs.mLog.mDestroyed, 1);
}

TEST_F(OVIncrementalActionRunnerTest, RunsWithoutADialog)
{
    // This must be set before the runner is constructed, because the constructor is what requests
    // the dialog.
    mDialogs.Factory().mFailCreation = true;
    SteppingTaker taker(3, 1);
    OVIncrementalActionRunner runner("Import", "Importing", &taker);
    EXPECT_EQ(runner.GetDialog(), nullptr);
    EXPECT_EQ(runner.Run(), 0);
    EXPECT_THAT(taker.mDoneSeen, ElementsAre(0, 1, 2));
}

} // namespace
