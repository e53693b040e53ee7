/*
 * Checks that the double-click time comes from the source set on OVClickCounter, with a fixed
 * default when there is none.
 */
#include "OVDoubleClickTime.h"
#include "OVClickCounter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// Installs a constant interval for one scope. The source is global, so the destructor clears it
// and later tests see the default again.
struct StDoubleClickSource
{
    explicit StDoubleClickSource(std::uint32_t units)
    {
        OVClickCounter::SetDoubleClickTimeSource([units] { return units; });
    }
    ~StDoubleClickSource() { OVClickCounter::SetDoubleClickTimeSource({}); }
};

TEST(OVDoubleClickTimeTest, WithoutAPlatformIsHalfASecond)
{
    OVClickCounter::SetDoubleClickTimeSource({});
    // The units are ten-thousandths of a second, so 5000 is 0.5 s.
    EXPECT_EQ(GetDoubleClickTime(), 5000);
}

TEST(OVDoubleClickTimeTest, FollowsThePlatformInterval)
{
    // An interval of 0 is passed on and not replaced by the default.
    struct Case
    {
        std::uint32_t units;
        std::int32_t expected;
    };
    const Case cases[] = {
        {4000, 4000}, // 0.4 s
        {0, 0},
        {0x7FFFFFFF, 0x7FFFFFFF},
        // More than a signed count holds stays at its largest value rather
        // than turning negative.
        {0x80000000u, std::numeric_limits<std::int32_t>::max()},
        {0xFFFFFFFFu, std::numeric_limits<std::int32_t>::max()},
    };
    for (const Case& c : cases) {
        StDoubleClickSource source(c.units);
        EXPECT_EQ(GetDoubleClickTime(), c.expected) << c.units;
    }
}

} // namespace
