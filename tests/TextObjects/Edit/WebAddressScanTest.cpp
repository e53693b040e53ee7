/*
 * Checks that CutWebAddresses takes web addresses out of a string in place and returns them with
 * their positions, and that WebAddressTarget puts a scheme before a bare www address. The table
 * cases compare both results of a cut, the list and the text left over. A separate test runs the
 * cuts backwards to show that positions and addresses together hold enough to restore the text.
 */
#include "WebAddressScan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct ScanCase
{
    const char* name;
    std::string text;
    std::string rest;
    std::vector<OVWebAddress> addresses;
};

class WebAddressScanTest : public testing::TestWithParam<ScanCase>
{
};

TEST_P(WebAddressScanTest, CutsEachAddressOnceInPrefixOrder)
{
    const ScanCase& c = GetParam();
    // The cut edits its argument, so it works on a copy of the constant parameter.
    std::string text = c.text;
    EXPECT_EQ(CutWebAddresses(text), c.addresses);
    EXPECT_EQ(text, c.rest);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, WebAddressScanTest,
    testing::Values(
        ScanCase{"None", "no address here", "no address here", {}},
        ScanCase{"WwwWord", "see www.x", "see ", {{"www.x", 4}}},
        ScanCase{"AtTheVeryEnd", "go http://a.b/c?d=1", "go ", {{"http://a.b/c?d=1", 3}}},
        // The "http:" pass must not take the start of "https:".
        ScanCase{"HttpsOnce", "https://a", "", {{"https://a", 0}}},
        ScanCase{"EachEndOfAddress",
                 "www.a\tb www.c\fd www.e\vf www.g\nh www.i\rj",
                 "\tb \fd \vf \nh \rj",
                 {{"www.a", 0}, {"www.c", 3}, {"www.e", 6}, {"www.g", 9}, {"www.i", 12}}},
        // Positions are in the text left by the cuts before.
        ScanCase{"PassesInPrefixOrder",
                 "mailto:me www.b https://c http://d",
                 "   ",
                 {{"http://d", 26}, {"https://c", 16}, {"www.b", 10}, {"mailto:me", 0}}},
        ScanCase{"TwoInOnePass", "http://a http://b", " ", {{"http://a", 0}, {"http://b", 1}}}),
    [](const testing::TestParamInfo<ScanCase>& info) { return info.param.name; });

TEST(WebAddressScan, PuttingTheCutsBackFromTheLastRebuildsTheText)
{
    const std::string original = "mailto:me, www.b and https://c or http://d.";
    std::string text = original;
    const std::vector<OVWebAddress> addresses = CutWebAddresses(text);
    for (auto it = addresses.rbegin(); it != addresses.rend(); ++it)
        text.insert(static_cast<std::string::size_type>(it->mPosition), it->mAddress);
    EXPECT_EQ(text, original);
}

TEST(WebAddressScan, BareWwwAddressesOpenOverHttp)
{
    EXPECT_EQ(WebAddressTarget("www.x"), "http://www.x");
    EXPECT_EQ(WebAddressTarget("https://a"), "https://a");
    EXPECT_EQ(WebAddressTarget("mailto:me"), "mailto:me");
}

} // namespace
