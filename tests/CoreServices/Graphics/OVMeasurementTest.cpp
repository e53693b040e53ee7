/*
 * Tests a length that is parsed from text or built from a number and a unit, is held in inches,
 * and is formatted in a chosen unit. Parsing takes a number and an optional unit word, and falls
 * back to a default unit when there is no word. Text that is no length gives an invalid object
 * holding 0 inches instead of an exception. The last tests repeat parsing and formatting under
 * other locales, because the decimal point must not depend on them.
 */
#include "OVMeasurement.h"

#include "StLocale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

TEST(OVMeasurement, ParsesNumberAndUnitWord)
{
    // A written unit beats the default, as in "2 inch" with default 3, while a bare "2.54" is read
    // in the default unit and comes out as 1 inch for centimetres. Just the first word after the
    // number is looked at, so "36 pt and more" is 36 / 72 = 0.5 inches.
    const struct
    {
        const char* mText;
        int mDefaultUnit;
        double mInches;
        int mUnit;
    } cases[] = {
        {"1.5in", 0, 1.5, OVMeasurement::kInches},
        {"1.5 INCHES", 0, 1.5, OVMeasurement::kInches},
        {"2 inch", 3, 2.0, OVMeasurement::kInches},
        {"1.5\"", 3, 1.5, OVMeasurement::kInches},
        {"12 pt", 0, 12.0 / 72, OVMeasurement::kPoints},
        {"12pts", 0, 12.0 / 72, OVMeasurement::kPoints},
        {"12 Pt", 0, 12.0 / 72, OVMeasurement::kPoints},
        {"12 pt.", 0, 12.0 / 72, OVMeasurement::kPoints},
        {"2.54", 1, 1.0, OVMeasurement::kCentimetres},
        {"2.54", 0, 2.54, OVMeasurement::kInches},
        {"25.4 mm", 0, 1.0, OVMeasurement::kMillimetres},
        {"5.08cm", 2, 2.0, OVMeasurement::kCentimetres},
        {"  -0.25", 0, -0.25, OVMeasurement::kInches},
        {"36 pt and more", 0, 0.5, OVMeasurement::kPoints},
    };
    for (const auto& c : cases) {
        const OVMeasurement length(c.mText, c.mDefaultUnit);
        EXPECT_TRUE(length.IsValid()) << c.mText;
        // Compared with a tolerance because the conversions divide, and results such as 12 / 72
        // have no exact binary form.
        EXPECT_NEAR(length.GetInches(), c.mInches, 1e-12) << c.mText;
        EXPECT_EQ(length.GetUnit(), c.mUnit) << c.mText;
    }
}

TEST(OVMeasurement, RejectsTextsThatAreNoLength)
{
    // Includes texts that the C library's number parsing would accept, such as "nan" and "inf",
    // and one whose value overflows a double. An unknown unit word makes the whole text invalid
    // even though the number before it is fine.
    for (const char* text :
         {"3 feet", "abc", "", " ", "in", "1,5 in", "nan", "inf in", "1e999", "12 points"}) {
        const OVMeasurement length(text, 0);
        EXPECT_FALSE(length.IsValid()) << text;
        EXPECT_EQ(length.GetInches(), 0.0) << text;
    }
}

// The first two texts differ by one digit, which shifts the cut by one letter of the unit word and
// so decides between valid and invalid.
TEST(OVMeasurement, OnlyTheFirstFifteenCharactersCount)
{
    // The unit word is cut to "IN" and still reads.
    EXPECT_TRUE(OVMeasurement("0.000000000001 inches", 0).IsValid());
    // The unit word is cut to "INC", which is no unit.
    EXPECT_FALSE(OVMeasurement("0.00000000001 inches", 0).IsValid());
    // The cut falls inside the digits here. What remains is still a number, and with no unit word
    // left the default applies.
    const OVMeasurement cutNumber("1.0000000000000000005", 0);
    EXPECT_TRUE(cutNumber.IsValid());
    EXPECT_DOUBLE_EQ(cutNumber.GetInches(), 1.0);
}

TEST(OVMeasurement, FormatsInEachUnit)
{
    const OVMeasurement inch(1.0, OVMeasurement::kInches);
    // The number of decimals depends on the unit: none for points and millimetres, one for
    // centimetres, three for inches. So 25.4 mm is written as "25 mm", and formatting and parsing
    // again can lose precision.
    EXPECT_EQ(inch.Format(OVMeasurement::kPoints), "72 pt");
    EXPECT_EQ(inch.Format(OVMeasurement::kMillimetres), "25 mm");
    EXPECT_EQ(inch.Format(OVMeasurement::kCentimetres), "2.5 cm");
    EXPECT_EQ(inch.Format(OVMeasurement::kInches), "1.000\"");
    // An unknown unit number is formatted as inches.
    EXPECT_EQ(inch.Format(7), "1.000\"");
    // 301 digits, the point, three decimals and the inch mark make 306 characters, so a small
    // fixed buffer would not do for the result.
    EXPECT_EQ(OVMeasurement(1e300, 0).Format(0).size(), 306u);
}

TEST(OVMeasurement, NumberConstructorConvertsToInches)
{
    const OVMeasurement points(36.0, OVMeasurement::kPoints);
    EXPECT_TRUE(points.IsValid());
    EXPECT_DOUBLE_EQ(points.GetInches(), 0.5);
    // The unit passed in is used for the conversion and not remembered, unlike the unit found when
    // parsing a text.
    EXPECT_EQ(points.GetUnit(), OVMeasurement::kInches);
    EXPECT_EQ(points.Format(0), "0.500\"");
    EXPECT_DOUBLE_EQ(OVMeasurement(2.54, OVMeasurement::kCentimetres).GetInches(), 1.0);
    EXPECT_DOUBLE_EQ(OVMeasurement(25.4, OVMeasurement::kMillimetres).GetInches(), 1.0);
    // An unknown unit number is taken as inches, so 3.0 stays 3.0.
    EXPECT_DOUBLE_EQ(OVMeasurement(3.0, 9).GetInches(), 3.0);
}

TEST(OVMeasurement, AccessorsAndArithmetic)
{
    OVMeasurement length(1.0, 0);
    EXPECT_DOUBLE_EQ(length.GetPoints(), 72.0);
    EXPECT_DOUBLE_EQ(length.GetCentimetres(), 2.54);
    EXPECT_DOUBLE_EQ(length.GetMillimetres(), 25.4);
    // Every setter replaces the one stored length: 18 / 72 = 0.25, then 5.08 / 2.54 = 2, then 12.7
    // / 25.4 = 0.5. The arithmetic after that goes on from 0.5.
    length.SetPoints(18.0);
    EXPECT_DOUBLE_EQ(length.GetInches(), 0.25);
    length.SetCentimetres(5.08);
    EXPECT_DOUBLE_EQ(length.GetInches(), 2.0);
    length.SetMillimetres(12.7);
    EXPECT_DOUBLE_EQ(length.GetInches(), 0.5);
    length += OVMeasurement(1.0, 0);
    EXPECT_DOUBLE_EQ(length.GetInches(), 1.5);
    // Both sides are held in inches, so the 72 points taken off count as 1 inch.
    length -= OVMeasurement(72.0, OVMeasurement::kPoints);
    EXPECT_DOUBLE_EQ(length.GetInches(), 0.5);
    length.Negate();
    EXPECT_DOUBLE_EQ(length.GetInches(), -0.5);
    length.SetUnit(OVMeasurement::kMillimetres);
    EXPECT_EQ(length.GetUnit(), OVMeasurement::kMillimetres);
    EXPECT_EQ(OVMeasurement::GetDefaultUnit(), OVMeasurement::kInches);
}

TEST(OVMeasurement, NegatingZeroGivesNegativeZero)
{
    OVMeasurement zero(0.0, 0);
    zero.Negate();
    EXPECT_EQ(zero.GetInches(), 0.0);
    // Negative zero compares equal to zero, so the line above cannot tell them apart; the sign bit
    // can.
    EXPECT_TRUE(std::signbit(zero.GetInches()));
}

TEST(OVMeasurement, UnitWords)
{
    for (const char* word : {"IN", "INCH", "INCHES", "CM", "MM", "PT", "PT.", "PTS", "\""})
        EXPECT_TRUE(OVMeasurement::IsUnitWord(word)) << word;
    // The check is case-sensitive and knows capitals only, so text has to be put in upper case
    // before it is asked; the constructor accepts "1.5in" all the same.
    for (const char* word : {"", "in", "FT", "INCHE", "POINTS"})
        EXPECT_FALSE(OVMeasurement::IsUnitWord(word)) << word;
    // An empty or unknown word gives back the default passed in, so the result alone does not tell
    // whether the word was a unit.
    EXPECT_EQ(OVMeasurement::ParseUnit("", 2), 2);
    EXPECT_EQ(OVMeasurement::ParseUnit("FT", 1), 1);
    EXPECT_EQ(OVMeasurement::ParseUnit("\"", 3), 0);
    EXPECT_EQ(OVMeasurement::ParseUnit("PTS", 0), 3);
}

TEST(OVMeasurementUnderDecimalComma, ParseAndFormatKeepThePoint)
{
    // The locale has to stay active for the whole test, so the object is a named local and not a
    // temporary.
    const StLocale decimalComma({"de_DE.UTF-8"});
    if (!decimalComma.IsActive())
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    const OVMeasurement length("1.5in", 0);
    ASSERT_TRUE(length.IsValid());
    EXPECT_DOUBLE_EQ(length.GetInches(), 1.5);
    EXPECT_EQ(length.Format(0), "1.500\"");
    EXPECT_EQ(OVMeasurement(1.0, 0).Format(OVMeasurement::kCentimetres), "2.5 cm");
    // "1,5" reads as 1 followed by the word ",5", which is no unit.
    EXPECT_FALSE(OVMeasurement("1,5", 0).IsValid());
}

TEST(OVMeasurement, FormatKeepsThePointInTheEnvironmentLocale)
{
    EXPECT_EQ(OVMeasurement("1.5in", 0).Format(0), "1.500\"");
}
