#include "OMApp.h"

#include "EventLoopTestSupport.h"
#include "OVApp.h"
#include "OVEvent.h"
#include "OVTestApp.h"
#include "OVTimeHandler.h"
#include "StFakeTickClock.h"

#include <gtest/gtest.h>

namespace {

class IdleCountingApp : public OMApp, public OVTestApp
{
public:
    void ProcessIdle() override
    {
        ++mIdlePasses;
        OVTestApp::ProcessIdle();
    }

    int mIdlePasses = 0;
};

TEST(OMAppTest, MarksThatAPlatformApplicationExistsWhileItLives)
{
    EXPECT_EQ(OMApp::GetApp(), nullptr);
    EXPECT_FALSE(OVApp::HasPlatformApp());
    {
        IdleCountingApp app;
        EXPECT_EQ(OMApp::GetApp(), &app);
        EXPECT_TRUE(OVApp::HasPlatformApp());
    }
    EXPECT_EQ(OMApp::GetApp(), nullptr);
    EXPECT_FALSE(OVApp::HasPlatformApp());
}

TEST(OMAppTest, HalfSecondTimerRunsTheIdlePassWhenTheUserIsIdle)
{
    StFakeTickClock clock;
    IdleCountingApp app;
    OVEvent event(false, false, false, clock.Now() - 1000000);
    // Two ticks of the half-second timer, with room for a loaded machine.
    ProcessEventsUntil([&] { return app.mIdlePasses >= 1; }, 5000);
    EXPECT_GE(app.mIdlePasses, 1);
    EXPECT_LE(app.mIdlePasses, 3);
}

TEST(OMAppTest, NoIdlePassWhileTheUserIsBusy)
{
    StFakeTickClock clock;
    IdleCountingApp app;
    OVEvent event(false, false, false, clock.Now());
    ProcessEventsFor(1200);
    EXPECT_EQ(app.mIdlePasses, 0);
}

class CountingTimeHandler : public OVTimeHandler
{
public:
    void OnTime() override { ++mRuns; }
    int mRuns = 0;
};

// With nothing scheduled the idle pass sleeps after its first run instead of
// waking the program twice a second; a handler scheduled later arms it for
// its due time, and it sleeps again once the handler has run.
TEST(OMAppTest, TheIdlePassSleepsUntilAHandlerIsDue)
{
    StFakeTickClock clock;
    IdleCountingApp app;
    OVEvent event(false, false, false, clock.Now() - 1000000);
    ASSERT_TRUE(ProcessEventsUntil([&] { return app.mIdlePasses >= 1; }, 5000));
    EXPECT_FALSE(app.IsIdlePassArmed());
    ProcessEventsFor(1200);
    EXPECT_EQ(app.mIdlePasses, 1) << "the idle pass polled with nothing to run";

    CountingTimeHandler handler;
    OVTimeHandler::Schedule(&handler, clock.Now());
    EXPECT_TRUE(app.IsIdlePassArmed());
    ASSERT_TRUE(ProcessEventsUntil([&] { return handler.mRuns == 1; }, 5000));
    EXPECT_FALSE(app.IsIdlePassArmed());
    EXPECT_EQ(app.mIdlePasses, 2);
}

} // namespace
