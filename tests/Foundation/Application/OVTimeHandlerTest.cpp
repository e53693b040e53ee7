/*
 * Checks the registry of timed callbacks: Schedule enters a handler with a fire time, an optional
 * period and an optional idle delay, RunDue calls those that are due, and Cancel or destruction
 * takes them out. A fake clock moves time by exact amounts, so a test can stand one tick before a
 * fire time and then on it. CountingHandler counts its calls and can run an action from inside the
 * callback; many tests use that to change the registry in the middle of a run. A handler new to
 * the registry waits for the next run, while changes to one already in it count at once.
 */
#include "OVTimeHandler.h"

#include "OVEvent.h"
#include "OVException.h"
#include "StFakeTickClock.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class CountingHandler : public OVTimeHandler
{
public:
    void OnTime() override
    {
        // Counted before the action runs, so an action can tell the first call by a count of 1 and
        // a throwing action still leaves its call counted.
        ++mCount;
        if (mAction)
            mAction();
    }

    int mCount = 0;
    std::function<void()> mAction;
};

} // namespace

// Gives each test a fake clock and a known time of last user input. That time is static, so it is
// cleared both before and after a test; otherwise one test's input could hold back another's idle
// delay.
class OVTimeHandlerTest : public ::testing::Test
{
protected:
    OVTimeHandlerTest() { OVEvent::SetLastEventTicks(0); }
    ~OVTimeHandlerTest() override { OVEvent::SetLastEventTicks(0); }

    OVTicks Now() const { return mClock.Now(); }

    StFakeTickClock mClock;
};

namespace {

TEST_F(OVTimeHandlerTest, GetTicksReadsTheTickClock)
{
    EXPECT_EQ(OVTimeHandler::GetTicks(), Now());
}

TEST_F(OVTimeHandlerTest, OnceOnlyCallbackRunsAtTheNextPassAndIsGone)
{
    CountingHandler handler;
    OVTimeHandler::Schedule(&handler, Now());
    OVTimeHandler::RunDue();
    EXPECT_EQ(handler.mCount, 1);
    mClock.Advance(1000000);
    // The second pass shows that a callback with no period has left the registry and was not just
    // waiting for a later time.
    OVTimeHandler::RunDue();
    EXPECT_EQ(handler.mCount, 1);
}

TEST_F(OVTimeHandlerTest, WaitsForItsFireTime)
{
    CountingHandler handler;
    OVTimeHandler::Schedule(&handler, Now() + 100);
    mClock.Advance(99);
    OVTimeHandler::RunDue();
    EXPECT_EQ(handler.mCount, 0);
    mClock.Advance(1);
    OVTimeHandler::RunDue();
    EXPECT_EQ(handler.mCount, 1);
}

// After a late pass the next fire time is the first whole number of periods
// after the old one that is not before now.
TEST_F(OVTimeHandlerTest, RepeatingCallbackRunsOnceAndCatchesUp)
{
    struct Case
    {
        OVTicks mBehind;
        OVTicks mNextAfterNow;
    };
    // With a period of 2500, a callback 7600 behind was due at start - 7600; four periods on gives
    // start + 2400. At 7500 behind, three periods land exactly on start, so it is due again at
    // once. On time, it still moves a full period on.
    const Case cases[] = {
        {7600, 2400}, // three periods and a bit behind
        {7500, 0},    // exactly three periods behind
        {1, 2499},
        {0, 2500}, // on time: a full period on
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mBehind);
        const OVTicks start = Now();
        CountingHandler handler;
        OVTimeHandler::Schedule(&handler, start - c.mBehind, 2500);
        OVTimeHandler::RunDue();
        EXPECT_EQ(handler.mCount, 1);

        // One tick before the expected time nothing may run. With 0 there is no such moment to
        // test, since the callback is due again without the clock moving.
        if (c.mNextAfterNow > 0) {
            mClock.Set(start + c.mNextAfterNow - 1);
            OVTimeHandler::RunDue();
            EXPECT_EQ(handler.mCount, 1);
        }
        mClock.Set(start + c.mNextAfterNow);
        OVTimeHandler::RunDue();
        EXPECT_EQ(handler.mCount, 2);
        // Puts the clock back so that the next case begins at the same time.
        mClock.Set(start);
    }
}

TEST_F(OVTimeHandlerTest, IdleDelayHoldsTheCallbackBackAfterUserInput)
{
    CountingHandler handler;
    OVTimeHandler::Schedule(&handler, Now() - 1000000, 0, 5000);
    // The fire time is long past, so the idle delay alone holds the callback: 4999 ticks since the
    // input is one short of 5000.
    OVEvent::SetLastEventTicks(Now() - 4999);
    OVTimeHandler::RunDue();
    EXPECT_EQ(handler.mCount, 0);

    mClock.Advance(1);
    OVTimeHandler::RunDue();
    EXPECT_EQ(handler.mCount, 1);
}

TEST_F(OVTimeHandlerTest, SchedulingAScheduledHandlerReplacesItsTimes)
{
    CountingHandler handler;
    OVTimeHandler::Schedule(&handler, Now(), 10);
    // Replaces the period as well as the time. The handler runs at 50 and not again at 100, as it
    // would if the old period of 10 had stayed.
    OVTimeHandler::Schedule(&handler, Now() + 50);
    OVTimeHandler::RunDue();
    EXPECT_EQ(handler.mCount, 0);
    mClock.Advance(50);
    OVTimeHandler::RunDue();
    mClock.Advance(50);
    OVTimeHandler::RunDue();
    EXPECT_EQ(handler.mCount, 1);
}

TEST_F(OVTimeHandlerTest, CancelOutsideARunRemovesTheCallback)
{
    CountingHandler handler;
    OVTimeHandler::Schedule(&handler, Now());
    OVTimeHandler::Cancel(&handler);
    OVTimeHandler::RunDue();
    EXPECT_EQ(handler.mCount, 0);
}

TEST_F(OVTimeHandlerTest, CancelDuringARunSkipsTheHandlerAndRemovesItAfterwards)
{
    CountingHandler first;
    CountingHandler second;
    OVTimeHandler::Schedule(&first, Now());
    OVTimeHandler::Schedule(&second, Now(), 100);
    // The second handler is due in this very run and comes after the first, so the cancel has to
    // reach an entry the run has not got to yet. Its period would bring it back later if it were
    // merely skipped.
    first.mAction = [&] { OVTimeHandler::Cancel(&second); };

    OVTimeHandler::RunDue();
    EXPECT_EQ(second.mCount, 0);
    mClock.Advance(1000);
    OVTimeHandler::RunDue();
    EXPECT_EQ(second.mCount, 0);
}

TEST_F(OVTimeHandlerTest, RepeatingCallbackThatCancelsItselfIsNotCalledAgain)
{
    CountingHandler handler;
    OVTimeHandler::Schedule(&handler, Now(), 100);
    // The cancel comes while the handler's own entry is being run; setting the next fire time
    // afterwards must not bring it back.
    handler.mAction = [&] { OVTimeHandler::Cancel(&handler); };
    OVTimeHandler::RunDue();
    mClock.Advance(1000);
    OVTimeHandler::RunDue();
    EXPECT_EQ(handler.mCount, 1);
}

TEST_F(OVTimeHandlerTest, HandlerScheduledDuringARunIsAddedAfterIt)
{
    CountingHandler first;
    CountingHandler added;
    OVTimeHandler::Schedule(&first, Now());
    first.mAction = [&] { OVTimeHandler::Schedule(&added, Now()); };

    OVTimeHandler::RunDue();
    // Due already, but a handler first scheduled during a run has to wait for the next one.
    EXPECT_EQ(added.mCount, 0);
    OVTimeHandler::RunDue();
    EXPECT_EQ(added.mCount, 1);
}

TEST_F(OVTimeHandlerTest, SchedulingAnActiveHandlerDuringARunTakesEffectAtOnce)
{
    CountingHandler first;
    CountingHandler later;
    CountingHandler postponed;
    OVTimeHandler::Schedule(&first, Now());
    OVTimeHandler::Schedule(&later, Now() + 1000000);
    OVTimeHandler::Schedule(&postponed, Now());
    // Both handlers are in the registry already, so their new times apply within this run: "later"
    // is brought forward and gets called, "postponed" is put off before its turn.
    first.mAction = [&] {
        OVTimeHandler::Schedule(&later, Now());
        OVTimeHandler::Schedule(&postponed, Now() + 1000000);
    };

    OVTimeHandler::RunDue();
    EXPECT_EQ(later.mCount, 1);
    EXPECT_EQ(postponed.mCount, 0);
}

TEST_F(OVTimeHandlerTest, SchedulingAPendingAdditionAgainReplacesIt)
{
    CountingHandler first;
    CountingHandler added;
    OVTimeHandler::Schedule(&first, Now());
    // The new handler is not in the registry proper yet, so the second Schedule must find and
    // replace the waiting entry. The run after this one shows the new time, and the repeat 100
    // ticks later shows the new period.
    first.mAction = [&] {
        OVTimeHandler::Schedule(&added, Now() + 1000000);
        OVTimeHandler::Schedule(&added, Now(), 100);
    };

    OVTimeHandler::RunDue();
    OVTimeHandler::RunDue();
    EXPECT_EQ(added.mCount, 1);
    mClock.Advance(100);
    OVTimeHandler::RunDue();
    EXPECT_EQ(added.mCount, 2);
}

TEST_F(OVTimeHandlerTest, CancellingAPendingAdditionDropsIt)
{
    CountingHandler first;
    CountingHandler added;
    OVTimeHandler::Schedule(&first, Now());
    first.mAction = [&] {
        OVTimeHandler::Schedule(&added, Now());
        // A cancel must also look among the handlers waiting to be added, or this one would turn
        // up in the next run.
        OVTimeHandler::Cancel(&added);
    };
    OVTimeHandler::RunDue();
    OVTimeHandler::RunDue();
    EXPECT_EQ(added.mCount, 0);
}

TEST_F(OVTimeHandlerTest, NestedRunReturnsAtOnce)
{
    CountingHandler outer;
    CountingHandler other;
    OVTimeHandler::Schedule(&outer, Now());
    OVTimeHandler::Schedule(&other, Now());
    // Without a guard the inner run could call both handlers again, and this one without end. The
    // count of 1 for each shows that the outer run goes on alone.
    outer.mAction = [] { OVTimeHandler::RunDue(); };
    OVTimeHandler::RunDue();
    EXPECT_EQ(outer.mCount, 1);
    EXPECT_EQ(other.mCount, 1);
}

TEST_F(OVTimeHandlerTest, DestroyedHandlerIsNeverCalled)
{
    auto handler = std::make_unique<CountingHandler>();
    OVTimeHandler::Schedule(handler.get(), Now(), 100);
    handler.reset();
    // The handler is gone, so there is no count to read; a call would go to freed memory. The
    // passes themselves are the test.
    OVTimeHandler::RunDue();

    // Destroyed by an earlier callback of the same run, before its turn.
    CountingHandler first;
    auto doomed = std::make_unique<CountingHandler>();
    OVTimeHandler::Schedule(&first, Now());
    OVTimeHandler::Schedule(doomed.get(), Now());
    first.mAction = [&] { doomed.reset(); };
    OVTimeHandler::RunDue();
    EXPECT_EQ(doomed, nullptr);
    mClock.Advance(1000);
    OVTimeHandler::RunDue();
}

// Reports its end through a flag owned by the test, which can still be read once the object is
// gone.
class SelfDestroyingHandler : public OVTimeHandler
{
public:
    explicit SelfDestroyingHandler(bool& destroyed) : mDestroyed(destroyed) {}
    ~SelfDestroyingHandler() override { mDestroyed = true; }
    void OnTime() override { delete this; }

private:
    bool& mDestroyed;
};

TEST_F(OVTimeHandlerTest, HandlerMayDestroyItselfInOnTime)
{
    bool destroyed = false;
    CountingHandler after;
    // The period matters: after the callback returns, a repeating entry would normally get its
    // next fire time, but here its handler no longer exists. The handler behind it must still get
    // its turn.
    OVTimeHandler::Schedule(new SelfDestroyingHandler(destroyed), Now(), 100);
    OVTimeHandler::Schedule(&after, Now());
    OVTimeHandler::RunDue();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(after.mCount, 1);
    mClock.Advance(1000);
    OVTimeHandler::RunDue();
}

TEST_F(OVTimeHandlerTest, ThrowingCallbackLeavesTheRegistryUsable)
{
    CountingHandler thrower;
    CountingHandler added;
    OVTimeHandler::Schedule(&thrower, Now());
    // The exception leaves the run after a new handler was put in waiting. The next run must take
    // that handler in and must not mistake itself for a nested one.
    thrower.mAction = [&] {
        OVTimeHandler::Schedule(&added, Now());
        throw OVException("Callback failed", 3);
    };
    EXPECT_THROW(OVTimeHandler::RunDue(), OVException);

    thrower.mAction = nullptr;
    OVTimeHandler::RunDue();
    EXPECT_EQ(added.mCount, 1);
    // The throw came before the once-only entry was removed, so it stays scheduled and is called
    // again.
    EXPECT_EQ(thrower.mCount, 2);
}

} // namespace

TEST_F(OVTimeHandlerTest, OnceOnlyCallbackThatSchedulesItselfAgainIsKept)
{
    CountingHandler handler;
    OVTimeHandler::Schedule(&handler, Now());
    // Scheduling from inside its own callback must win over the removal that follows a once-only
    // call. It runs at 0 and at 500, and then no more because the second call schedules nothing.
    handler.mAction = [&] {
        if (handler.mCount == 1)
            OVTimeHandler::Schedule(&handler, Now() + 500);
    };

    OVTimeHandler::RunDue();
    OVTimeHandler::RunDue();
    EXPECT_EQ(handler.mCount, 1) << "runs again only at its new time";
    mClock.Advance(500);
    OVTimeHandler::RunDue();
    EXPECT_EQ(handler.mCount, 2);
    mClock.Advance(500);
    OVTimeHandler::RunDue();
    EXPECT_EQ(handler.mCount, 2) << "then it is gone";
}

TEST_F(OVTimeHandlerTest, ScheduleAfterCancelInTheSameRunWins)
{
    CountingHandler first;
    CountingHandler second;
    OVTimeHandler::Schedule(&first, Now());
    OVTimeHandler::Schedule(&second, Now() + 100);
    first.mAction = [&] {
        OVTimeHandler::Cancel(&second);
        // Takes back the cancel made just before. If the cancel mark stayed, the entry would be
        // removed at the end of the run and the count would be 0.
        OVTimeHandler::Schedule(&second, Now() + 100);
    };

    OVTimeHandler::RunDue();
    mClock.Advance(100);
    OVTimeHandler::RunDue();
    EXPECT_EQ(second.mCount, 1);
}
