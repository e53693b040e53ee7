#include "OMApp.h"

#include "EventLoopTestSupport.h"
#include "OVApp.h"
#include "OVEvent.h"
#include "OVTestApp.h"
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

} // namespace
