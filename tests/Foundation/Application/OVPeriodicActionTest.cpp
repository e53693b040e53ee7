/*
 * Checks when a tick lets a periodic action run, given the last event, the time since it, a held
 * key and whether a platform app exists. The tests set up that state in static members of OVEvent
 * and OVApp, then call Tick and read the action's count. After a key, an action that does not run
 * while typing waits until the quiet time reaches 333333 ticks. Quiet time adds up from tick to
 * tick and is shared between actions, so the order and number of ticks matter.
 */
#include "OVPeriodicAction.h"

#include "OVApp.h"
#include "OVEvent.h"
#include "OVFakePeriodicActionFactory.h"
#include "StFakeTickClock.h"

#include <gtest/gtest.h>

namespace {

// Stands for user input: making one is enough to set the kind and time of the last event. The
// tests never pass it to Tick, so it must be made before the tick it is meant to affect.
class PeriodicKindEvent : public OVEvent
{
public:
    PeriodicKindEvent(int kind, OVTicks time) : OVEvent(false, false, false, time)
    {
        SetLastEventKind(kind);
    }
};

// Sets whether a platform app exists for the life of a scope and puts the old answer back at the
// end, even when a test leaves early. It cannot be copied, because a copy would restore the flag a
// second time.
class StPlatformApp
{
public:
    explicit StPlatformApp(bool exists) : mSaved(OVApp::HasPlatformApp())
    {
        OVApp::SetHasPlatformApp(exists);
    }
    ~StPlatformApp() { OVApp::SetHasPlatformApp(mSaved); }
    StPlatformApp(const StPlatformApp&) = delete;
    StPlatformApp& operator=(const StPlatformApp&) = delete;

private:
    bool mSaved;
};

TEST(OVPeriodicActionTest, BaseAnswers)
{
    OVCountingPeriodicAction action;
    // The qualified name bypasses virtual dispatch, so this asks the base class and not the
    // counting action's own override.
    EXPECT_FALSE(action.OVPeriodicAction::RunsWhileTyping());
    EXPECT_TRUE(action.HasPendingWork());
}

TEST(OVPeriodicActionTest, TypingGate)
{
    struct Case
    {
        bool mPlatformApp;
        int mLastKind;
        OVTicks mQuietTicks;
        bool mRunsWhileTyping;
        bool mRuns;
    };
    // Without a platform app the action runs just when it may run while typing, however long the
    // quiet time. With one, a plain or mouse event does not hold it back, and after a key the
    // limit lies between 333332 and 333333 ticks.
    const Case cases[] = {
        {false, OVEvent::kKindPlain, 0, false, false},
        {false, OVEvent::kKindKey, 1000000, false, false},
        {false, OVEvent::kKindKey, 0, true, true},
        {true, OVEvent::kKindPlain, 0, false, true},
        {true, OVEvent::kKindMouse, 0, false, true},
        {true, OVEvent::kKindKey, 333332, false, false},
        {true, OVEvent::kKindKey, 333333, false, true},
        {true, OVEvent::kKindKey, 0, true, true},
    };
    StFakeTickClock clock;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "app " << c.mPlatformApp << " kind " << c.mLastKind << " quiet "
                     << c.mQuietTicks << " typing " << c.mRunsWhileTyping);
        StPlatformApp platformApp(c.mPlatformApp);
        PeriodicKindEvent event(c.mLastKind, clock.Now() - c.mQuietTicks);
        OVCountingPeriodicAction action(c.mRunsWhileTyping);
        OVPeriodicAction::Tick(action);
        EXPECT_EQ(action.mCount, c.mRuns ? 1 : 0);
    }
}

TEST(OVPeriodicActionTest, AfterAKeyEachTickFeedsTheIdleTest)
{
    StFakeTickClock clock;
    StPlatformApp platformApp(true);
    PeriodicKindEvent key(OVEvent::kKindKey, clock.Now());
    // The clock stands still from here on, yet each tick adds the 100000 since the key: 100000,
    // 200000 and 300000 stay under 333333, and the fourth tick passes it.
    clock.Advance(100000);

    OVCountingPeriodicAction action;
    for (int tick = 1; tick <= 3; ++tick)
        OVPeriodicAction::Tick(action);
    EXPECT_EQ(action.mCount, 0);
    OVPeriodicAction::Tick(action); // 400000 accumulated
    EXPECT_EQ(action.mCount, 1);
}

TEST(OVPeriodicActionTest, ActionThatRunsWhileTypingStillFeedsTheIdleTest)
{
    StFakeTickClock clock;
    StPlatformApp platformApp(true);
    PeriodicKindEvent key(OVEvent::kKindKey, clock.Now() - 200000);
    OVCountingPeriodicAction typing(true);
    // This action would run without any quiet time, but its tick still adds 200000 to the shared
    // sum. The next action's tick adds the same again and gets over the limit, which 200000 alone
    // would not.
    OVPeriodicAction::Tick(typing);
    EXPECT_EQ(typing.mCount, 1);

    OVCountingPeriodicAction quiet;
    OVPeriodicAction::Tick(quiet); // 400000 accumulated
    EXPECT_EQ(quiet.mCount, 1);
}

TEST(OVPeriodicActionTest, AfterAMouseEventRunsAtOnce)
{
    StFakeTickClock clock;
    StPlatformApp platformApp(true);
    PeriodicKindEvent mouse(OVEvent::kKindMouse, clock.Now());
    OVCountingPeriodicAction action;
    OVPeriodicAction::Tick(action);
    EXPECT_EQ(action.mCount, 1);
}

// A held key stops the quiet actions however long the user has been quiet;
// an action that runs while typing goes on. The release lets them run.
TEST(OVPeriodicActionTest, WaitsWhileAKeyIsHeld)
{
    StFakeTickClock clock;
    StPlatformApp platformApp(true);
    PeriodicKindEvent mouse(OVEvent::kKindMouse, clock.Now() - 1000000);
    OVEvent::SetKeyUp(false);
    OVCountingPeriodicAction quiet;
    OVCountingPeriodicAction typing(true);
    OVPeriodicAction::Tick(quiet);
    OVPeriodicAction::Tick(typing);
    EXPECT_EQ(quiet.mCount, 0);
    EXPECT_EQ(typing.mCount, 1);
    // Also puts the static key state back for the tests that follow.
    OVEvent::SetKeyUp(true);
    OVPeriodicAction::Tick(quiet);
    EXPECT_EQ(quiet.mCount, 1);
}

} // namespace
