/*
 * Checks rounding to int, file extensions, and numbers and dates written by the rules of the
 * process locale. The locale tests switch one category through StLocale and ask IsActive whether
 * the named locale could be set, because a machine may not have it installed. Where it is missing,
 * the test is skipped and does not fail.
 */
#include "OVUtilityFunctions.h"

#include "StLocale.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <regex>
#include <string>

TEST(OVUtilityFunctions, RoundToIntRoundsHalvesUpward)
{
    const struct
    {
        double mValue;
        int mRounded;
    } cases[] = {
        {2.5, 3},        {-2.5, -2},       {-2.6, -3}, {0.5, 1},
        {-0.5, 0},       {-1.5, -1},       {2.49, 2},  {-2.4, -2},
        {0.0, 0},        {-0.0, 0},        {7.0, 7},   {-7.0, -7},
        {1e12, INT_MAX}, {-1e12, INT_MIN}, {NAN, 0},   {INFINITY, INT_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundToInt(c.mValue), c.mRounded) << c.mValue;
}

TEST(OVUtilityFunctions, FileExtensionIsTextAfterLastPeriod)
{
    EXPECT_EQ(GetFileExtension("Script.ovx"), "ovx");
    EXPECT_EQ(GetFileExtension("Script.backup.ovr"), "ovr");
    EXPECT_EQ(GetFileExtension("Script"), "");
    EXPECT_EQ(GetFileExtension("Script."), "");
    // A leading period counts like any other, so the whole name of a hidden file is its extension.
    EXPECT_EQ(GetFileExtension(".hidden"), "hidden");
    EXPECT_EQ(GetFileExtension(""), "");
}

TEST(OVUtilityFunctions, ThousandsFollowTheProcessLocale)
{
    // Three digits or fewer look the same in each of these locales, so it does not matter here
    // whether the locale is installed.
    for (const char* name : {"C", "en_US.UTF-8", "de_DE.UTF-8"}) {
        StLocale locale(LC_NUMERIC, {name});
        EXPECT_EQ(FormatWithThousands(999), "999") << name;
        EXPECT_EQ(FormatWithThousands(0), "0") << name;
    }
    {
        StLocale locale(LC_NUMERIC, {"C"});
        // The C locale defines no grouping, so no separator appears.
        EXPECT_EQ(FormatWithThousands(1234567), "1234567");
    }
    {
        StLocale locale(LC_NUMERIC, {"en_US.UTF-8"});
        if (!locale.IsActive())
            GTEST_SKIP() << "en_US.UTF-8 is not installed";
        EXPECT_EQ(FormatWithThousands(1000), "1,000");
        EXPECT_EQ(FormatWithThousands(123456), "123,456");
        EXPECT_EQ(FormatWithThousands(1234567), "1,234,567");
        // The sign is no digit.
        EXPECT_EQ(FormatWithThousands(-123), "-123");
        EXPECT_EQ(FormatWithThousands(-1234), "-1,234");
        // Its positive counterpart does not fit in an int, so the sign cannot be dropped by
        // negating the int.
        EXPECT_EQ(FormatWithThousands(INT_MIN), "-2,147,483,648");
    }
    {
        StLocale locale(LC_NUMERIC, {"de_DE.UTF-8"});
        if (!locale.IsActive())
            GTEST_SKIP() << "de_DE.UTF-8 is not installed";
        EXPECT_EQ(FormatWithThousands(1234567), "1.234.567");
    }
}

TEST(OVUtilityFunctions, TodayShortDateFollowsTheProcessLocale)
{
    StLocale locale(LC_TIME, {"C"});
    // The C locale's short date is MM/DD/YY.
    EXPECT_TRUE(std::regex_match(GetTodayShortDate(), std::regex("[0-9]{2}/[0-9]{2}/[0-9]{2}")))
        << GetTodayShortDate();
    StLocale german(LC_TIME, {"de_DE.UTF-8"});
    if (!german.IsActive())
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    // Only the shape can be checked, since the date changes from day to day. The German form has
    // periods and a four-digit year.
    EXPECT_TRUE(std::regex_match(GetTodayShortDate(), std::regex("[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}")))
        << GetTodayShortDate();
}
