/*
 * Checks that a wait cursor reports true when it is built and false when it is destroyed,
 * recording the calls through a platform hook that the fixture installs for each test.
 */
#include "OVWaitCursor.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class OVWaitCursorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OVWaitCursor::SetPlatformHook([this](bool show) { mCalls.push_back(show); });
    }
    // The hook captures the fixture, so it is replaced by an empty one before mCalls is destroyed.
    void TearDown() override { OVWaitCursor::SetPlatformHook({}); }

    std::vector<bool> mCalls;
};

TEST_F(OVWaitCursorTest, ShowsForItsLifetime)
{
    {
        OVWaitCursor cursor;
        EXPECT_EQ(mCalls, (std::vector<bool>{true}));
    }
    EXPECT_EQ(mCalls, (std::vector<bool>{true, false}));
}

TEST_F(OVWaitCursorTest, NestedCursorsPairTheirCalls)
{
    {
        OVWaitCursor outer;
        {
            OVWaitCursor inner;
        }
        EXPECT_EQ(mCalls, (std::vector<bool>{true, true, false}));
    }
    EXPECT_EQ(mCalls, (std::vector<bool>{true, true, false, false}));
}

TEST_F(OVWaitCursorTest, RestoredWhenTheWorkThrows)
{
    try {
        OVWaitCursor cursor;
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(mCalls, (std::vector<bool>{true, false}));
}

} // namespace
