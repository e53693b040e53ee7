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

    StFakeTickClock mClock;
    OVClickCounter mCounter;
};

TEST_F(OVClickCounterTest, CloseQuickClicksCountUp)
{
    mCounter.RegisterClick({100, 100});
    EXPECT_EQ(mCounter.GetCount(), 1);
    mClock.Advance(1000);
    mCounter.RegisterClick({103, 101}); // 3 + 1 apart
    EXPECT_EQ(mCounter.GetCount(), 2);
    mClock.Advance(1000);
    mCounter.RegisterClick({102, 99});
    EXPECT_EQ(mCounter.GetCount(), 3);
}

TEST_F(OVClickCounterTest, AFarClickStartsAgain)
{
    mCounter.RegisterClick({100, 100});
    mClock.Advance(1000);
    mCounter.RegisterClick({103, 102}); // 3 + 2 apart
    EXPECT_EQ(mCounter.GetCount(), 1);
    // Distance is measured from the click before, which has moved.
    mClock.Advance(1000);
    mCounter.RegisterClick({100, 100});
    EXPECT_EQ(mCounter.GetCount(), 1);
    mClock.Advance(1000);
    mCounter.RegisterClick({99, 97});
    EXPECT_EQ(mCounter.GetCount(), 2);
}

TEST_F(OVClickCounterTest, ASlowClickStartsAgain)
{
    mCounter.RegisterClick({10, 10});
    mClock.Advance(kDoubleClickTicks); // exactly the double-click time still counts
    mCounter.RegisterClick({10, 10});
    EXPECT_EQ(mCounter.GetCount(), 2);
    mClock.Advance(kDoubleClickTicks + 1);
    mCounter.RegisterClick({10, 10});
    EXPECT_EQ(mCounter.GetCount(), 1);
}

TEST_F(OVClickCounterTest, TheSameClickSeenTwiceCountsOnce)
{
    mCounter.RegisterClick({10, 10});
    mClock.Advance(10);
    mCounter.RegisterClick({10, 10});
    mCounter.RegisterClick({10, 10});
    EXPECT_EQ(mCounter.GetCount(), 2);
}

TEST_F(OVClickCounterTest, FirstClickCountsEvenAtTickZero)
{
    mClock.Set(0);
    mCounter.RegisterClick({0, 0});
    EXPECT_EQ(mCounter.GetCount(), 1);
}

TEST_F(OVClickCounterTest, NearnessAndTiming)
{
    mCounter.RegisterClick({50, 50});
    EXPECT_TRUE(mCounter.IsNearLastClick({54, 50}));
    EXPECT_TRUE(mCounter.IsNearLastClick({48, 48}));
    EXPECT_FALSE(mCounter.IsNearLastClick({52, 47}));
    EXPECT_FALSE(mCounter.IsNearLastClick({50, 55}));
    // No overflow far away.
    EXPECT_FALSE(mCounter.IsNearLastClick({-2147483647 - 1, 2147483647}));

    const OVTicks last = mClock.Now();
    EXPECT_TRUE(mCounter.IsWithinDoubleClickTime(last));
    EXPECT_TRUE(mCounter.IsWithinDoubleClickTime(last + kDoubleClickTicks));
    EXPECT_FALSE(mCounter.IsWithinDoubleClickTime(last + kDoubleClickTicks + 1));
    EXPECT_FALSE(mCounter.IsWithinDoubleClickTime(last - 1));
}

TEST_F(OVClickCounterTest, DoubleClickTimeKeepsItsUnit)
{
    EXPECT_EQ(OVClickCounter::GetDoubleClickTime(), 5000u);
    OVClickCounter::SetDoubleClickTimeSource([] { return 2500u; }); // a quarter second
    mCounter.RegisterClick({1, 1});
    mClock.Advance(250001);
    mCounter.RegisterClick({1, 1});
    EXPECT_EQ(mCounter.GetCount(), 1);
    OVClickCounter::SetDoubleClickTimeSource({});
    EXPECT_EQ(OVClickCounter::GetDoubleClickTime(), OVClickCounter::kDefaultDoubleClickTime);
}

} // namespace
