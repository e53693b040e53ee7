/*
 * Pins the text form of the values stored in attributes: booleans, style sets, colours, number
 * pairs, decimals and lengths, plus lists of words held in elements. Most tests run a table of
 * texts through a reader and compare the result, with separate checks for the written form. Text
 * that cannot be read gives a fixed fallback or the caller's own value, and no error is raised.
 * Changing an expected string here means changing what documents contain.
 */
#include "XMLValueCodecs.h"

#include "OVNumberText.h"
#include "OVXML.h"
#include "OVXMLStringVectorCollectionReader.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

TEST(XMLValueCodecsTest, BooleansAreExactlyYesOrNo)
{
    struct Case
    {
        const char* mText;
        bool mDefault;
        bool mValue;
        bool mIsBool;
    };
    // For the two valid words the default is the opposite of the result, so an ignored text would
    // show. For the others the value is the default, and IsBoolString tells such a fallback from a
    // real answer. Neither case nor a trailing space is forgiven.
    const std::vector<Case> cases{
        {"Yes", false, true, true}, {"No", true, false, true}, {"yes", false, false, false},
        {"YES", true, true, false}, {"", true, true, false},   {"1", false, false, false},
        {"No ", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mText);
        EXPECT_EQ(StringToBool(c.mText, c.mDefault), c.mValue);
        EXPECT_EQ(IsBoolString(c.mText), c.mIsBool);
    }
    EXPECT_EQ(BoolToString(true), "Yes");
    EXPECT_EQ(BoolToString(false), "No");
}

TEST(XMLValueCodecsTest, StyleTokensFollowTheTableNotTheBits)
{
    // 0x8001 is 0x8000 for AllCaps and 0x1 for Bold.
    EXPECT_EQ(StyleToString(0x8001), "Bold+AllCaps");
    EXPECT_EQ(StyleToString(0x3), "Bold+Italic");
    EXPECT_EQ(StyleToString(0x4), "Underline");
    EXPECT_EQ(StyleToString(0), "");
    // A bit without a token is not written.
    EXPECT_EQ(StyleToString(0x40 | 0x20000), "SmallCaps");
    // All eighteen bits are set but twelve tokens come out. AllCaps stands fourth despite its high
    // bit 0x8000, so tokens with lower bits follow it.
    EXPECT_EQ(StyleToString(0x3FFFF),
              "Bold+Italic+Underline+AllCaps+Strikeout+DottedUnderline+DoubleUnderline+"
              "WordUnderline+SuperScript+SubScript+AllLower+SmallCaps");

    struct Case
    {
        const char* mText;
        int mStyle;
    };
    // Reading splits at "+" and joins the bits it knows: in the first row Italic gives 0x2, Bogus
    // nothing and Bold 0x1, together 0x3. Empty pieces are harmless, but case and spaces must
    // match.
    const std::vector<Case> cases{
        {"Italic+Bogus+Bold", 0x3},
        {"bold", 0},
        {"Bold++Italic", 0x3},
        {"+Bold+", 0x1},
        {"", 0},
        {" Bold", 0},
        {"SubScript+AllLower", 0x12000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mText);
        EXPECT_EQ(StringToStyle(c.mText), c.mStyle);
    }
    // Every token reads back as the bit it was written from.
    for (int bit = 1; bit <= 0x20000; bit <<= 1)
        EXPECT_EQ(StringToStyle(StyleToString(bit)), StyleToString(bit).empty() ? 0 : bit);
}

TEST(XMLValueCodecsTest, ColoursAreThirteenHexCharacters)
{
    // A "#" and three groups of four digits: 65535 is FFFF, 0 is 0000 and 32768 is 8000. Small
    // values are padded, so 10 becomes 000A and the length stays 13.
    EXPECT_EQ(ColorToString(OVColor(65535, 0, 32768)), "#FFFF00008000");
    EXPECT_EQ(ColorToString(OVColor(0, 1, 10)), "#00000001000A");
    struct Case
    {
        const char* mText;
        OVColor mColor;
    };
    // Hex digits are read in either case. A wrong length or a digit outside the hex range turns
    // the whole colour black; no component is kept.
    const std::vector<Case> cases{
        {"#FFFF00008000", OVColor(65535, 0, 32768)},
        {"#ffff00008000", OVColor(65535, 0, 32768)},
        {"#FFFF0000FFFF", OVColor(65535, 0, 65535)},
        // The first character need not be "#".
        {"0FFFF0000FFFF", OVColor(65535, 0, 65535)},
        {"#FFF", OVColor(0, 0, 0)},
        {"#FFFF0000FFF", OVColor(0, 0, 0)},
        {"#GGGG0000FFFF", OVColor(0, 0, 0)},
        {"", OVColor(0, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mText);
        EXPECT_EQ(StringToColor(c.mText), c.mColor);
    }
}

TEST(XMLValueCodecsTest, PairsAreTwoWholeNumbers)
{
    EXPECT_EQ(PointToString({12, -3}), "12,-3");
    struct Case
    {
        const char* mText;
        std::pair<int, int> mPoint;
    };
    // Spaces around the numbers and a doubled comma are accepted. Too few or too many numbers, a
    // fraction, a leading minus or another separator gives 0,0, so callers cannot tell bad text
    // from a stored "0,0".
    const std::vector<Case> cases{
        {"12,34", {12, 34}}, {"12, 34", {12, 34}}, {"12,,34", {12, 34}}, {"3 , 4", {3, 4}},
        {"3;4", {0, 0}},     {"12", {0, 0}},       {"1,2,3", {0, 0}},    {"-1,5", {0, 0}},
        {"1.5,2", {0, 0}},   {"a,2", {0, 0}},      {"", {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mText);
        EXPECT_EQ(StringToPoint(c.mText), c.mPoint);
    }
}

TEST(XMLValueCodecsTest, NumbersAndLengths)
{
    EXPECT_EQ(DoubleToString(1.5, 2), "1.50");
    EXPECT_EQ(DoubleToString(72, 0), "72");
    // Large values are written out in full, without an exponent.
    EXPECT_EQ(DoubleToString(1e7, 1), "10000000.0");
    // An inch has 72 points, so 90 / 72 is 1.25.
    EXPECT_EQ(PointsToInchesText(90), "1.25");
    struct Case
    {
        const char* mText;
        bool mValid;
        int mPoints;
    };
    // A bare number counts as inches: 1.25 * 72 = 90. Two centimetres are 2 / 2.54 * 72 = 56.7
    // points, rounded to 57. On failure the caller's variable keeps its value, here -5.
    const std::vector<Case> cases{
        {"1.25", true, 90}, {"90pt", true, 90},       {"2 cm", true, 57},
        {"abc", false, -5}, {"1 furlong", false, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mText);
        int points = -5;
        EXPECT_EQ(ParseLengthToPoints(c.mText, points), c.mValid);
        EXPECT_EQ(points, c.mPoints);
    }
}

TEST(XMLValueCodecsTest, AStringListSkipsEmptyElementsAndKeepsDuplicates)
{
    // Mixes in an element of another name and an empty "Word", neither of which may leave a gap or
    // an empty string in the list.
    auto xml = Parsed("<List><Word>a</Word><Other>x</Other><Word/><Word>b</Word>"
                      "<Word>a</Word></List>");
    ASSERT_NE(xml, nullptr);
    OVXMLStringVectorCollectionReader reader(xml.get());
    reader.ReadAll("Word");
    EXPECT_EQ(reader.GetStrings(), (std::vector<std::string>{"a", "b", "a"}));
    // The cursor is back on the list.
    EXPECT_EQ(xml->GetNodeName(), "List");

    OVXMLStringVectorCollectionReader none(xml.get());
    none.ReadAll("Missing");
    EXPECT_TRUE(none.GetStrings().empty());
    EXPECT_EQ(xml->GetNodeName(), "List");
}

} // namespace
