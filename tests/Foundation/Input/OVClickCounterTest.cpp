#include "OVClickCounter.h"

#include "StFakeTickClock.h"

#include <gtest/gtest.h>

namespace {

class OVClickCounterTest : public ::testing::Test
{
protected:
    // Half a second in units of 100 microseconds.
    OVClickCounterTest()
    {
        OVClickCounter::SetDoubleClickTimeSource([] { return 5000u; });
    }
    ~OVClickCounterTest() override { OVClickCounter::SetDoubleClickTimeSource({}); }

    // The double-click time in ticks.
    static constexpr OVTicks kDoubleClickTicks = 500000;

    // Presses are stamped from here on.
    OVTicks mTime = 1000000000;
    OVClickCounter mCounter;
};

TEST_F(OVClickCounterTest, CloseQuickClicksCountUp)
{
    mCounter.RegisterClick({100, 100}, mTime);
    EXPECT_EQ(mCounter.GetCount(), 1);
    mCounter.RegisterClick({103, 101}, mTime += 1000); // 3 + 1 apart
    EXPECT_EQ(mCounter.GetCount(), 2);
    mCounter.RegisterClick({102, 99}, mTime += 1000);
    EXPECT_EQ(mCounter.GetCount(), 3);
}

TEST_F(OVClickCounterTest, AFarClickStartsAgain)
{
    mCounter.RegisterClick({100, 100}, mTime);
    mCounter.RegisterClick({103, 102}, mTime += 1000); // 3 + 2 apart
    EXPECT_EQ(mCounter.GetCount(), 1);
    // Distance is measured from the click before, which has moved.
    mCounter.RegisterClick({100, 100}, mTime += 1000);
    EXPECT_EQ(mCounter.GetCount(), 1);
    mCounter.RegisterClick({99, 97}, mTime += 1000);
    EXPECT_EQ(mCounter.GetCount(), 2);
}

TEST_F(OVClickCounterTest, ASlowClickStartsAgain)
{
    mCounter.RegisterClick({10, 10}, mTime);
    // Exactly the double-click time still counts.
    mCounter.RegisterClick({10, 10}, mTime += kDoubleClickTicks);
    EXPECT_EQ(mCounter.GetCount(), 2);
    mCounter.RegisterClick({10, 10}, mTime += kDoubleClickTicks + 1);
    EXPECT_EQ(mCounter.GetCount(), 1);
}

// Presses count by the times they were made, however late the program
// takes them: a quick double click stays one on a busy machine, and two
// slow presses taken together stay two single clicks.
TEST_F(OVClickCounterTest, PressesCountByTheirOwnTimesNotTheClock)
{
    StFakeTickClock clock;
    mCounter.RegisterClick({10, 10}, mTime);
    clock.Advance(10 * OVTickClock::kTicksPerSecond);
    mCounter.RegisterClick({10, 10}, mTime += 100000);
    EXPECT_EQ(mCounter.GetCount(), 2);

    mCounter.RegisterClick({10, 10}, mTime += 2 * kDoubleClickTicks);
    mCounter.RegisterClick({10, 10}, mTime += kDoubleClickTicks + 1);
    EXPECT_EQ(mCounter.GetCount(), 1);
}

TEST_F(OVClickCounterTest, TheSameClickSeenTwiceCountsOnce)
{
    mCounter.RegisterClick({10, 10}, mTime);
    mCounter.RegisterClick({10, 10}, mTime += 10);
    mCounter.RegisterClick({10, 10}, mTime);
    EXPECT_EQ(mCounter.GetCount(), 2);
}

TEST_F(OVClickCounterTest, FirstClickCountsEvenAtTickZero)
{
    mCounter.RegisterClick({0, 0}, 0);
    EXPECT_EQ(mCounter.GetCount(), 1);
}

TEST_F(OVClickCounterTest, NearnessAndTiming)
{
    mCounter.RegisterClick({50, 50}, mTime);
    EXPECT_TRUE(mCounter.IsNearLastClick({54, 50}));
    EXPECT_TRUE(mCounter.IsNearLastClick({48, 48}));
    EXPECT_FALSE(mCounter.IsNearLastClick({52, 47}));
    EXPECT_FALSE(mCounter.IsNearLastClick({50, 55}));
    // No overflow far away.
    EXPECT_FALSE(mCounter.IsNearLastClick({-2147483647 - 1, 2147483647}));

    const OVTicks last = mTime;
    EXPECT_TRUE(mCounter.IsWithinDoubleClickTime(last));
    EXPECT_TRUE(mCounter.IsWithinDoubleClickTime(last + kDoubleClickTicks));
    EXPECT_FALSE(mCounter.IsWithinDoubleClickTime(last + kDoubleClickTicks + 1));
    EXPECT_FALSE(mCounter.IsWithinDoubleClickTime(last - 1));
}

TEST_F(OVClickCounterTest, DoubleClickTimeKeepsItsUnit)
{
    EXPECT_EQ(OVClickCounter::GetDoubleClickTime(), 5000u);
    OVClickCounter::SetDoubleClickTimeSource([] { return 2500u; }); // a quarter second
    mCounter.RegisterClick({1, 1}, mTime);
    mCounter.RegisterClick({1, 1}, mTime += 250001);
    EXPECT_EQ(mCounter.GetCount(), 1);
    OVClickCounter::SetDoubleClickTimeSource({});
    EXPECT_EQ(OVClickCounter::GetDoubleClickTime(), OVClickCounter::kDefaultDoubleClickTime);
}

} // namespace
