#include "OMPeriodicActionFactory.h"

#include "EventLoopTestSupport.h"
#include "OMCorePlatform.h"
#include "OMPeriodicActionInvoker.h"
#include "OVApp.h"
#include "OVEvent.h"
#include "OVFakePeriodicActionFactory.h"
#include "OVPeriodicAction.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class OMPeriodicActionFactoryTest : public ::testing::Test
{
protected:
    OMPeriodicActionFactoryTest() : mHadPlatformApp(OVApp::HasPlatformApp())
    {
        OMCorePlatform::Install();
        OVApp::SetHasPlatformApp(true);
        OVEvent event; // the last user event was not a key
    }

    ~OMPeriodicActionFactoryTest() override
    {
        OVApp::SetHasPlatformApp(mHadPlatformApp);
        OMCorePlatform::Remove();
    }

    static OVPeriodicActionFactory& Factory() { return *OVPeriodicActionFactory::Instance(); }

    bool mHadPlatformApp;
};

TEST_F(OMPeriodicActionFactoryTest, PlatformInstallsTheQtFactory)
{
    EXPECT_NE(dynamic_cast<OMPeriodicActionFactory*>(OVPeriodicActionFactory::Instance()), nullptr);
    OMCorePlatform::Remove();
    EXPECT_EQ(OVPeriodicActionFactory::Instance(), nullptr);
}

TEST_F(OMPeriodicActionFactoryTest, EachFormMakesTheRightTimer)
{
    OVCountingPeriodicAction action;
    struct Case
    {
        const char* mName;
        std::function<std::unique_ptr<OVPeriodicActionInvoker>()> mCreate;
        bool mRepeating;
        int mInterval;
    };
    const Case cases[] = {
        {"CreateWithRate", [&] { return Factory().CreateWithRate(&action, 4.0); }, true, 250},
        {"CreateOneShot", [&] { return Factory().CreateOneShot(&action, 750); }, false, 750},
        {"CreateRepeatingWithRate", [&] { return Factory().CreateRepeatingWithRate(&action, 2.0); },
         true, 500},
        {"CreateRepeating", [&] { return Factory().CreateRepeating(&action, 40); }, true, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        auto invoker = c.mCreate();
        auto* timer = dynamic_cast<OMPeriodicActionInvoker*>(invoker.get());
        ASSERT_NE(timer, nullptr);
        EXPECT_EQ(timer->GetAction(), &action);
        EXPECT_EQ(timer->IsRepeating(), c.mRepeating);
        EXPECT_EQ(timer->GetIntervalMilliseconds(), c.mInterval);
        EXPECT_TRUE(timer->IsActive());
    }
}

TEST_F(OMPeriodicActionFactoryTest, RepeatingTimerRunsTheActionAgainAndAgain)
{
    OVCountingPeriodicAction byPeriod;
    OVCountingPeriodicAction byRate;
    auto periodInvoker = Factory().CreateRepeating(&byPeriod, 10);
    auto rateInvoker = Factory().CreateWithRate(&byRate, 100.0);
    EXPECT_TRUE(ProcessEventsUntil([&] { return byPeriod.mCount >= 3 && byRate.mCount >= 3; }));
}

TEST_F(OMPeriodicActionFactoryTest, OneShotTimerRunsTheActionOnce)
{
    OVCountingPeriodicAction action;
    auto invoker = Factory().CreateOneShot(&action, 10);
    EXPECT_TRUE(ProcessEventsUntil([&] { return action.mCount >= 1; }));
    ProcessEventsFor(100);
    EXPECT_EQ(action.mCount, 1);
}

TEST_F(OMPeriodicActionFactoryTest, DestroyingTheInvokerStopsTheTimer)
{
    OVCountingPeriodicAction action;
    auto invoker = Factory().CreateRepeating(&action, 5);
    ASSERT_TRUE(ProcessEventsUntil([&] { return action.mCount >= 1; }));
    invoker.reset();
    const int count = action.mCount;
    ProcessEventsFor(100);
    EXPECT_EQ(action.mCount, count);
}

TEST_F(OMPeriodicActionFactoryTest, TimerAppliesTheTypingGate)
{
    OVApp::SetHasPlatformApp(false);
    OVCountingPeriodicAction gated;
    OVCountingPeriodicAction typing(true);
    auto gatedInvoker = Factory().CreateRepeating(&gated, 5);
    auto typingInvoker = Factory().CreateRepeating(&typing, 5);
    EXPECT_TRUE(ProcessEventsUntil([&] { return typing.mCount >= 3; }));
    EXPECT_EQ(gated.mCount, 0);
}

// Counts its runs and has work while told so.
class WorkingAction : public OVCountingPeriodicAction
{
public:
    bool HasPendingWork() const override { return mHasWork; }
    bool mHasWork = true;
};

// A repeating timer runs while its action has work; after a run that
// leaves none it sleeps (an idle program is not woken for nothing) until
// its action resumes it or the user's input wakes every sleeper. A tick the
// typing gate held back never puts it to sleep: the work is still undone.
TEST_F(OMPeriodicActionFactoryTest, ARepeatingTimerSleepsWithoutWorkUntilWoken)
{
    WorkingAction action;
    auto invoker = Factory().CreateRepeating(&action, 5);
    auto* timer = dynamic_cast<OMPeriodicActionInvoker*>(invoker.get());
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(ProcessEventsUntil([&] { return action.mCount >= 3; }));
    EXPECT_FALSE(timer->IsSleeping());

    action.mHasWork = false;
    ASSERT_TRUE(ProcessEventsUntil([&] { return timer->IsSleeping(); }));
    EXPECT_FALSE(timer->IsActive());
    const int asleep = action.mCount;
    ProcessEventsFor(100);
    EXPECT_EQ(action.mCount, asleep) << "a sleeping timer ran its action";

    struct Wake
    {
        const char* mName;
        std::function<void()> mWake;
    };
    const Wake wakes[] = {
        {"the action's own resume", [&] { invoker->Resume(); }},
        {"the user's input", [] { OMPeriodicActionInvoker::WakeSleepers(); }},
    };
    for (const Wake& wake : wakes) {
        SCOPED_TRACE(wake.mName);
        ASSERT_TRUE(timer->IsSleeping());
        const int before = action.mCount;
        wake.mWake();
        EXPECT_TRUE(timer->IsActive());
        // One run finds no work again, and the timer goes back to sleep.
        ASSERT_TRUE(ProcessEventsUntil([&] { return timer->IsSleeping(); }));
        EXPECT_EQ(action.mCount, before + 1);
    }

    // Held back by the typing gate, the action never ran: no sleep.
    OVApp::SetHasPlatformApp(false);
    invoker->Resume();
    ProcessEventsFor(100);
    EXPECT_FALSE(timer->IsSleeping());
    EXPECT_TRUE(timer->IsActive());
}

// An action with no work now that names when work falls due by itself.
class DueAction : public WorkingAction
{
public:
    DueAction() { mHasWork = false; }
    int GetMillisecondsUntilDue() const override { return mDueMs; }
    void WokeEarly() override { ++mWokeEarly; }
    int mDueMs = 300;
    int mWokeEarly = 0;
};

// A timer whose action has no work but names a due time sleeps until then,
// not a period nor for ever: it runs once at that time, keeps its period
// for what follows, and sleeps again. Woken before (the user's input, the
// action's own resume) it tells its action, and the period starts again.
TEST_F(OMPeriodicActionFactoryTest, ATimerWhoseActionNamesADueTimeSleepsUntilThenOrUntilWoken)
{
    DueAction action;
    auto invoker = Factory().CreateRepeating(&action, 5);
    auto* timer = dynamic_cast<OMPeriodicActionInvoker*>(invoker.get());
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(ProcessEventsUntil([&] { return action.mCount == 1 && timer->IsSleeping(); }));
    EXPECT_TRUE(timer->IsActive());
    EXPECT_EQ(timer->GetIntervalMilliseconds(), 5);
    QElapsedTimer slept;
    slept.start();
    ProcessEventsFor(150);
    EXPECT_EQ(action.mCount, 1) << "the timer ran before the due time";
    ASSERT_TRUE(ProcessEventsUntil([&] { return action.mCount == 2; }));
    EXPECT_GE(slept.elapsed(), 290);
    EXPECT_EQ(action.mWokeEarly, 0);
    EXPECT_TRUE(timer->IsSleeping());

    struct Wake
    {
        const char* mName;
        std::function<void()> mWake;
    };
    const Wake wakes[] = {
        {"the user's input", [] { OMPeriodicActionInvoker::WakeSleepers(); }},
        {"the action's own resume", [&] { invoker->Resume(); }},
    };
    action.mDueMs = 60 * 1000;
    for (const Wake& wake : wakes) {
        SCOPED_TRACE(wake.mName);
        const int before = action.mCount;
        ASSERT_TRUE(ProcessEventsUntil([&] { return timer->IsSleeping(); }));
        const int woke = action.mWokeEarly;
        wake.mWake();
        EXPECT_EQ(action.mWokeEarly, woke + 1);
        EXPECT_FALSE(timer->IsSleeping());
        // The period again, not the minute the action named.
        ASSERT_TRUE(ProcessEventsUntil([&] { return action.mCount == before + 1; }, 500));
    }
    // A pause keeps the timer still, due time or not.
    ASSERT_TRUE(ProcessEventsUntil([&] { return timer->IsSleeping(); }));
    invoker->Pause();
    EXPECT_FALSE(timer->IsActive());
    OMPeriodicActionInvoker::WakeSleepers();
    EXPECT_FALSE(timer->IsActive());
}

// A timer its action paused stays paused through the user's input: only
// the action wakes it (the caret rests until a key in its own view).
TEST_F(OMPeriodicActionFactoryTest, InputDoesNotWakeATimerItsActionPaused)
{
    WorkingAction action;
    action.mHasWork = false;
    auto invoker = Factory().CreateRepeating(&action, 5);
    auto* timer = dynamic_cast<OMPeriodicActionInvoker*>(invoker.get());
    ASSERT_NE(timer, nullptr);
    invoker->Pause();
    OMPeriodicActionInvoker::WakeSleepers();
    EXPECT_FALSE(timer->IsActive());
    ProcessEventsFor(50);
    EXPECT_EQ(action.mCount, 0);
}

} // namespace
