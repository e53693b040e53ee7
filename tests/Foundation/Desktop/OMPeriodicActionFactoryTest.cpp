/*
 * Tests the timers that the Qt periodic-action factory makes: their kind and interval, that they
 * fire and stop, and that they respect the typing gate. The fixture installs the core platform,
 * the tests get invokers from the shared factory instance, and the helpers run the Qt event loop,
 * without which no timer fires. The actions are declared before their invokers, so at the end of a
 * scope the invoker goes first and cannot call a dead action.
 */
#include "OMPeriodicActionFactory.h"

#include "OMCorePlatform.h"
#include "OMPeriodicActionInvoker.h"
#include "OVApp.h"
#include "OVEvent.h"
#include "OVPeriodicAction.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

class CountingAction : public OVPeriodicAction
{
public:
    explicit CountingAction(bool runsWhileTyping = false) : mRunsWhileTyping(runsWhileTyping) {}

    void DoPeriodicAction() override { ++mCount; }
    bool RunsWhileTyping() const override { return mRunsWhileTyping; }

    int mCount = 0;

private:
    bool mRunsWhileTyping;
};

// Runs the event loop until the condition holds or the time is up; answers
// the condition.
bool ProcessEventsUntil(const std::function<bool()>& condition, int milliseconds = 2000)
{
    QElapsedTimer elapsed;
    elapsed.start();
    // The condition is checked before the clock, so one that already holds processes no events.
    // The loop spins rather than sleeps, as processEvents returns once nothing is pending.
    while (!condition() && elapsed.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return condition();
}

// A condition that never holds turns the wait into a fixed pause in which timers can still fire.
void ProcessEventsFor(int milliseconds)
{
    ProcessEventsUntil([] { return false; }, milliseconds);
}

class OMPeriodicActionFactoryTest : public ::testing::Test
{
protected:
    // The earlier flag is saved before the body overwrites it, so the destructor can put it back.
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
    // The fixture's destructor calls Remove as well, so in this test it runs twice.
    OMCorePlatform::Remove();
    EXPECT_EQ(OVPeriodicActionFactory::Instance(), nullptr);
}

TEST_F(OMPeriodicActionFactoryTest, EachFormMakesTheRightTimer)
{
    CountingAction action;
    struct Case
    {
        const char* mName;
        std::function<std::unique_ptr<OVPeriodicActionInvoker>()> mCreate;
        bool mRepeating;
        int mInterval;
    };
    // A rate is in runs per second and becomes 1000 / rate milliseconds: 4.0 gives 250 and 2.0
    // gives 500. The other two forms take milliseconds as they are.
    const Case cases[] = {
        {"CreateWithRate", [&] { return Factory().CreateWithRate(&action, 4.0); }, true, 250},
        {"CreateOneShot", [&] { return Factory().CreateOneShot(&action, 750); }, false, 750},
        {"CreateRepeatingWithRate", [&] { return Factory().CreateRepeatingWithRate(&action, 2.0); },
         true, 500},
        {"CreateRepeating", [&] { return Factory().CreateRepeating(&action, 40); }, true, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // No events are processed in this loop, so the timer is inspected before it can fire, and
        // it dies with the invoker at the end of the round.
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
    CountingAction byPeriod;
    CountingAction byRate;
    auto periodInvoker = Factory().CreateRepeating(&byPeriod, 10);
    auto rateInvoker = Factory().CreateWithRate(&byRate, 100.0);
    EXPECT_TRUE(ProcessEventsUntil([&] { return byPeriod.mCount >= 3 && byRate.mCount >= 3; }));
}

TEST_F(OMPeriodicActionFactoryTest, OneShotTimerRunsTheActionOnce)
{
    CountingAction action;
    auto invoker = Factory().CreateOneShot(&action, 10);
    EXPECT_TRUE(ProcessEventsUntil([&] { return action.mCount >= 1; }));
    // Ten times the interval, long enough for a second run to show if the timer repeated.
    ProcessEventsFor(100);
    EXPECT_EQ(action.mCount, 1);
}

TEST_F(OMPeriodicActionFactoryTest, DestroyingTheInvokerStopsTheTimer)
{
    CountingAction action;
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
    CountingAction gated;
    CountingAction typing(true);
    auto gatedInvoker = Factory().CreateRepeating(&gated, 5);
    auto typingInvoker = Factory().CreateRepeating(&typing, 5);
    // Both timers have the same 5 ms period, so three runs of the ungated action mean the gated
    // one had its chances and was held back.
    EXPECT_TRUE(ProcessEventsUntil([&] { return typing.mCount >= 3; }));
    EXPECT_EQ(gated.mCount, 0);
}

} // namespace
