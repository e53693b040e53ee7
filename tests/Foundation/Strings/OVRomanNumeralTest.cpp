/*
 * Checks Roman numerals in both directions. Numbers that cannot be written give empty text, while
 * text that is not a proper numeral parses to -1. The lower-case writer and the parser share one
 * upper limit, and the last test feeds the writer's output to the parser.
 */
#include "OVRomanNumeral.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

TEST(OVRomanNumeral, WritesUpperCase)
{
    // Nothing stands for 5000 here, so 4000 repeats M four times instead of using a subtractive
    // pair.
    const struct
    {
        unsigned int mNumber;
        const char* mText;
    } cases[] = {
        {0, ""},          {4, "IV"},   {9, "IX"},         {14, "XIV"},         {40, "XL"},
        {90, "XC"},       {400, "CD"}, {1994, "MCMXCIV"}, {3999, "MMMCMXCIX"}, {4000, "MMMM"},
        {2024, "MMXXIV"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ToRomanNumeral(OVRomanNumeral(c.mNumber)), c.mText) << c.mNumber;
}

TEST(OVRomanNumeral, WritesLowerCaseWithinRange)
{
    EXPECT_EQ(ToLowerRomanNumeral(14), "xiv");
    EXPECT_EQ(ToLowerRomanNumeral(4000), "mmmm");
    EXPECT_EQ(ToLowerRomanNumeral(0), "");
    EXPECT_EQ(ToLowerRomanNumeral(-1), "");
    EXPECT_EQ(ToLowerRomanNumeral(INT_MIN), "");
    // The limit is a hundred thousands, one 'm' each; one more gives empty text.
    EXPECT_EQ(ToLowerRomanNumeral(kMaxRomanNumeral), std::string(100, 'm'));
    EXPECT_EQ(ToLowerRomanNumeral(kMaxRomanNumeral + 1), "");
    EXPECT_EQ(ToLowerRomanNumeral(INT_MAX), "");
}

TEST(OVRomanNumeral, ParsesEitherCase)
{
    // Only the standard spelling parses: 4 must be IV, not IIII, and 99 may not be shortened to
    // IC. Surrounding spaces are not trimmed.
    const struct
    {
        const char* mText;
        int mValue;
    } cases[] = {
        {"xiv", 14},       {"XIV", 14},         {"Xiv", 14},      {"MMMM", 4000},
        {"MCMXCIV", 1994}, {"mmmcmxcix", 3999}, {"I", 1},         {"CD", 400},
        {"M", 1000},       {"LXXXVIII", 88},    {"", -1},         {"IIII", -1},
        {"IM", -1},        {"VX", -1},          {"MCMXCIVX", -1}, {" XIV", -1},
        {"XIV ", -1},      {"XCX", -1},         {"IC", -1},       {"ABC", -1},
        {"M M", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseRomanNumeral(c.mText), c.mValue) << c.mText;
}

TEST(OVRomanNumeral, ParseRejectsValuesBeyondTheLimit)
{
    EXPECT_EQ(ParseRomanNumeral(std::string(100, 'M')), kMaxRomanNumeral);
    EXPECT_EQ(ParseRomanNumeral(std::string(100, 'M') + "I"), -1);
    // A million Ms would total 1,000,000,000, which still fits an int, so the limit must refuse
    // it, not overflow.
    EXPECT_EQ(ParseRomanNumeral(std::string(1000000, 'M')), -1);
}

TEST(OVRomanNumeral, RoundTrips)
{
    for (int n = 1; n <= 5000; ++n)
        ASSERT_EQ(ParseRomanNumeral(ToLowerRomanNumeral(n)), n);
}
