/*
 * Checks how a long job is taken step by step: Step hands a progress counter to DoStep and answers
 * whether work is left. CountingTaker does two of its ten units per step and can run a callback in
 * the middle of one, which is how the tests nest a step or make it throw. Stopped and nested calls
 * must leave both the counter and the step count as they were.
 */
#include "OVIncrementalActionTaker.h"

#include "OVException.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

class CountingTaker : public OVIncrementalActionTaker
{
public:
    int GetWorkCount() override { return 10; }

    std::function<void()> mDuringStep;
    int mSteps = 0;
    std::vector<bool> mStopNotices;

protected:
    bool DoStep(int* done) override
    {
        ++mSteps;
        *done += 2;
        if (mDuringStep)
            mDuringStep();
        // False comes with the step that finishes the work, not one later: from 0 the answers at
        // 2, 4, 6 and 8 are true and at 10 false. A loop on Step therefore counts four rounds for
        // five steps.
        return *done < GetWorkCount();
    }

    void OnStopped(bool stopped) override { mStopNotices.push_back(stopped); }
};

TEST(OVIncrementalActionTakerTest, StepsUntilTheWorkIsDone)
{
    CountingTaker taker;
    int done = 0;
    int steps = 0;
    while (taker.Step(&done))
        ++steps;
    EXPECT_EQ(done, 10);
    EXPECT_EQ(steps, 4);
    EXPECT_EQ(taker.mSteps, 5);
}

TEST(OVIncrementalActionTakerTest, StoppedTakerAnswersFalseAndDoesNothing)
{
    CountingTaker taker;
    // A new taker is not stopped, so this changes nothing and sends no notice.
    taker.SetStopped(false);
    EXPECT_TRUE(taker.mStopNotices.empty());
    taker.SetStopped(true);
    EXPECT_TRUE(taker.IsStopped());
    EXPECT_EQ(taker.mStopNotices, std::vector<bool>{true});

    int done = 0;
    EXPECT_FALSE(taker.Step(&done));
    EXPECT_EQ(taker.mSteps, 0);
    EXPECT_EQ(done, 0);
}

TEST(OVIncrementalActionTakerTest, NestedStepAnswersTrueAndDoesNothing)
{
    CountingTaker taker;
    int done = 8;
    bool nestedAnswer = false;
    int nestedCalls = 0;
    taker.mDuringStep = [&] {
        // The counter keeps a nested step that did get through from nesting again without end.
        if (nestedCalls++ == 0)
            nestedAnswer = taker.Step(&done);
    };
    EXPECT_FALSE(taker.Step(&done));
    EXPECT_TRUE(nestedAnswer);
    EXPECT_EQ(nestedCalls, 1);
    EXPECT_EQ(taker.mSteps, 1);
    EXPECT_EQ(done, 10);
}

TEST(OVIncrementalActionTakerTest, ThrowingStepLetsTheTakerStepAgain)
{
    CountingTaker taker;
    taker.mDuringStep = [] { throw OVException("Step failed", 4); };
    int done = 0;
    EXPECT_THROW(taker.Step(&done), OVException);
    taker.mDuringStep = nullptr;
    EXPECT_TRUE(taker.Step(&done));
    EXPECT_EQ(taker.mSteps, 2);
}

} // namespace
