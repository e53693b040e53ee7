/*
 * Checks how integers, hex digits, floats and lengths convert to and from text. Table rows pass
 * their input as the failure message, so a broken row names itself. The last test repeats several
 * conversions under a German locale, because numbers in files must not change with the process
 * locale.
 */
#include "OVNumberText.h"

#include "StLocale.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

TEST(OVNumberText, IntegersReadTheLeadingNumber)
{
    // Text without a leading number reads as -1, so the result alone cannot tell "abc" from a real
    // -1. Numbers too large for an int stop at its limits.
    const struct
    {
        const char* mText;
        int mValue;
    } cases[] = {
        {"42abc", 42},
        {"abc", -1},
        {"", -1},
        {"  -17 x", -17},
        {"+8", 8},
        {"-", -1},
        {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StringToInt(c.mText), c.mValue) << c.mText;
    EXPECT_EQ(IntToString(-2147483647 - 1), "-2147483648");
    EXPECT_EQ(IntToString(1234567), "1234567");
}

TEST(OVNumberText, HexDigitsOfEitherCase)
{
    // 0xC1 and -63 are one byte as unsigned and signed char. Its low seven bits are 'A', so
    // masking the byte would wrongly give 10.
    const std::vector<std::pair<int, int>> digits = {
        {'0', 0},  {'9', 9},  {'a', 10}, {'F', 15}, {'g', -1},  {'G', -1}, {'/', -1},
        {':', -1}, {'@', -1}, {'`', -1}, {0, -1},   {0xC1, -1}, {-63, -1}};
    for (const auto& [c, value] : digits)
        EXPECT_EQ(HexDigitValue(c), value) << c;
}

TEST(OVNumberText, FloatsReadInSinglePrecision)
{
    EXPECT_DOUBLE_EQ(TextToFloat("0.1"), static_cast<double>(0.1f));
    EXPECT_DOUBLE_EQ(TextToFloat("2.5in"), 2.5);
    EXPECT_DOUBLE_EQ(TextToFloat("abc"), 0.0);
    EXPECT_DOUBLE_EQ(TextToFloat(""), 0.0);
}

TEST(OVNumberText, RoundToDecimalsRoundsHalvesUpward)
{
    // Halves go toward positive infinity: -2.345 at two places scales to -234.5 and becomes -234,
    // not -235.
    const struct
    {
        const char* mText;
        int mPlaces;
        float mRounded;
    } cases[] = {
        {"2.345", 2, 2.35f},    {"-2.345", 2, -2.34f}, {"-1", 0, -1.0f}, {"-2.3", 2, -2.30f},
        {"-0.4", 0, 0.0f},      {"-0.6", 0, -1.0f},    {"1.5", 0, 2.0f}, {"-1.5", 0, -1.0f},
        {"3.14159", 3, 3.142f}, {"abc", 2, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(static_cast<float>(RoundToDecimals(c.mText, c.mPlaces)), c.mRounded)
            << c.mText << " to " << c.mPlaces;
}

TEST(OVNumberText, PointsToInchesText)
{
    EXPECT_EQ(PointsToInchesText(72), "1.00");
    EXPECT_EQ(PointsToInchesText(90), "1.25");
    EXPECT_EQ(PointsToInchesText(-36), "-0.50");
}

TEST(OVNumberText, LengthsParseToWholePoints)
{
    // No length parsed here gives -99, so the final check proves that a failed parse leaves the
    // output untouched.
    int points = -99;
    // A bare number counts as inches: 1.5 * 72 = 108.
    EXPECT_TRUE(ParseLengthToPoints("1.5", points));
    EXPECT_EQ(points, 108);
    EXPECT_TRUE(ParseLengthToPoints("12.5 pt", points));
    EXPECT_EQ(points, 13);
    EXPECT_TRUE(ParseLengthToPoints("-12.5pt", points));
    EXPECT_EQ(points, -12);
    EXPECT_TRUE(ParseLengthToPoints("2.54cm", points));
    EXPECT_EQ(points, 72);

    points = -99;
    EXPECT_FALSE(ParseLengthToPoints("3 feet", points));
    EXPECT_FALSE(ParseLengthToPoints("", points));
    // The C library's strtod accepts "nan", so a parser built on it has to refuse this explicitly.
    EXPECT_FALSE(ParseLengthToPoints("nan", points));
    EXPECT_EQ(points, -99);
}

TEST(NumberTextUnderDecimalComma, FileNumbersKeepThePoint)
{
    const StLocale decimalComma({"de_DE.UTF-8"});
    if (!decimalComma.IsActive())
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    EXPECT_EQ(PointsToInchesText(90), "1.25");
    EXPECT_DOUBLE_EQ(TextToFloat("2.5"), 2.5);
    EXPECT_FLOAT_EQ(static_cast<float>(RoundToDecimals("2.345", 2)), 2.35f);
    // A decimal comma is not a number's part in a file.
    EXPECT_DOUBLE_EQ(TextToFloat("2,5"), 2.0);
    // The dot groups thousands in German, so a reader following the locale could return 1234.
    EXPECT_EQ(StringToInt("1.234"), 1);
    int points = 0;
    EXPECT_TRUE(ParseLengthToPoints("1.5in", points));
    EXPECT_EQ(points, 108);
}
