/*
 * Checks how an OVSceneNumberMgr's flags, indents and number font go out as a SceneNumberOptions
 * element under the root and come back. Written turns a manager into text, ReadInto parses text
 * and reads it into another manager, and ExpectSame compares two managers. Reads start from
 * Disturbed, whose flags, indents, font size and text colour differ from the written ones, so a
 * setting that was not read shows up as a mismatch. Both directions also require the XML cursor to
 * be back on the root afterwards.
 */
#include "OVXMLSceneNumberOptionsNode.h"

#include "OVFontSpec.h"
#include "OVSceneNumberMgr.h"
#include "OVXML.h"
#include "QuireTextTestSupport.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace {

// The real font table, so that the family check of the number font sees
// the shipped screenplay font.
class OVXMLSceneNumberOptionsNodeTest : public QuireTextTest
{
protected:
    static std::string Written(OVSceneNumberMgr& numbers)
    {
        auto xml = NewXML();
        xml->CreateDocument("Orvane");
        OVXMLSceneNumberOptionsNode(xml.get(), &numbers).Write();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
        return Serialized(*xml);
    }

    // Returns void because ASSERT_TRUE can only leave a void function. If the bytes do not parse,
    // the manager stays as it was and the calling test runs on.
    static void ReadInto(const std::string& bytes, OVSceneNumberMgr& numbers)
    {
        const std::unique_ptr<OVXML> xml = Parsed(bytes);
        ASSERT_TRUE(xml) << bytes;
        OVXMLSceneNumberOptionsNode(xml.get(), &numbers).Read();
        EXPECT_EQ(xml->GetNodeName(), "Orvane");
    }

    // Settings unlike every default, in the screenplay font.
    static OVSceneNumberMgr Disturbed()
    {
        OVSceneNumberMgr numbers;
        numbers.mDrawLeftSceneNum = false;
        numbers.mDrawRightSceneNum = true;
        numbers.mLeftSceneNumIndent = 30;
        numbers.mRightSceneNumIndent = 500;
        numbers.SetNumberFontSpec(
            OVFontSpec("Courier Orvane", 14, 1, OVColor(0xFFFF, 0, 0), kColorWhite, 0, 0));
        return numbers;
    }

    static void ExpectSame(const OVSceneNumberMgr& actual, const OVSceneNumberMgr& expected)
    {
        EXPECT_EQ(actual.mDrawLeftSceneNum, expected.mDrawLeftSceneNum);
        EXPECT_EQ(actual.mDrawRightSceneNum, expected.mDrawRightSceneNum);
        EXPECT_EQ(actual.mLeftSceneNumIndent, expected.mLeftSceneNumIndent);
        EXPECT_EQ(actual.mRightSceneNumIndent, expected.mRightSceneNumIndent);
        EXPECT_EQ(actual.GetNumberFontSpec(), expected.GetNumberFontSpec());
    }
};

// Indents are whole points in memory and inches with two decimals in the file: 54 / 72 is 0.75,
// and 531 / 72 is 7.375, written as 7.38.
TEST_F(OVXMLSceneNumberOptionsNodeTest, WritesFlagsAndLocationsInOrderThenTheFont)
{
    OVSceneNumberMgr numbers;
    numbers.mDrawLeftSceneNum = true;
    numbers.mDrawRightSceneNum = false;
    numbers.mLeftSceneNumIndent = 54;
    numbers.mRightSceneNumIndent = 531;
    numbers.SetNumberFontSpec(OVFontSpec("Courier Orvane", 10, 1, kColorBlack, kColorWhite, 0, 0));

    const std::string bytes = Written(numbers);
    EXPECT_NE(bytes.find("<SceneNumberOptions ShowNumbersOnLeft=\"Yes\" ShowNumbersOnRight=\"No\" "
                         "LeftLocation=\"0.75\" RightLocation=\"7.38\">"),
              std::string::npos)
        << bytes;
    // Style 1 goes out as the word Bold. The search ends there, so attributes after Style are not
    // pinned down.
    EXPECT_NE(bytes.find("<FontSpec Font=\"Courier Orvane\" Size=\"10\" Style=\"Bold\""),
              std::string::npos)
        << bytes;

    OVSceneNumberMgr back = Disturbed();
    ReadInto(bytes, back);
    ExpectSame(back, numbers);
    // Rounding to two decimals must not move an indent: 7.38 * 72 is 531.36, which has to come
    // back as 531.
    EXPECT_EQ(back.mLeftSceneNumIndent, 54);
    EXPECT_EQ(back.mRightSceneNumIndent, 531);
}

TEST_F(OVXMLSceneNumberOptionsNodeTest, EachAttributeReadsOrKeepsItsSetting)
{
    struct Case
    {
        const char* mAttributes;
        // Applied to a fresh Disturbed manager to give the expected result, so settings the
        // attributes do not name are checked as unchanged too.
        std::function<void(OVSceneNumberMgr&)> mExpected;
    };
    const auto same = [](OVSceneNumberMgr&) {};
    // Flags accept exactly Yes and No; other spellings keep the setting. Locations are inches
    // unless a unit follows, rounded to the nearest point: 2 cm is 2 / 2.54 * 72 = 56.69, so 57.
    // Zero is a valid location, but negative, empty or non-numeric ones keep the old indent.
    const Case cases[] = {
        {"ShowNumbersOnLeft=\"Yes\"", [](OVSceneNumberMgr& n) { n.mDrawLeftSceneNum = true; }},
        {"ShowNumbersOnRight=\"No\"", [](OVSceneNumberMgr& n) { n.mDrawRightSceneNum = false; }},
        {"ShowNumbersOnLeft=\"YES\" ShowNumbersOnRight=\"no\"", same},
        {"ShowNumbersOnLeft=\"\" ShowNumbersOnRight=\"1\"", same},
        {"LeftLocation=\"1.5\"", [](OVSceneNumberMgr& n) { n.mLeftSceneNumIndent = 108; }},
        {"LeftLocation=\"2 cm\"", [](OVSceneNumberMgr& n) { n.mLeftSceneNumIndent = 57; }},
        {"RightLocation=\"7.38\"", [](OVSceneNumberMgr& n) { n.mRightSceneNumIndent = 531; }},
        {"RightLocation=\"0\"", [](OVSceneNumberMgr& n) { n.mRightSceneNumIndent = 0; }},
        {"LeftLocation=\"-1.00\" RightLocation=\"-3\"", same},
        {"LeftLocation=\"\" RightLocation=\"far\"", same},
    };
    for (const Case& test : cases) {
        OVSceneNumberMgr numbers = Disturbed();
        ReadInto(std::string("<Orvane><SceneNumberOptions ") + test.mAttributes + "/></Orvane>",
                 numbers);
        OVSceneNumberMgr expected = Disturbed();
        test.mExpected(expected);
        SCOPED_TRACE(test.mAttributes);
        ExpectSame(numbers, expected);
    }
}

TEST_F(OVXMLSceneNumberOptionsNodeTest, AFontSpecChangesOnlyTheFieldsItNames)
{
    OVSceneNumberMgr numbers = Disturbed();
    ReadInto("<Orvane><SceneNumberOptions><FontSpec Size=\"10\"/></SceneNumberOptions></Orvane>",
             numbers);
    OVSceneNumberMgr expected = Disturbed();
    OVFontSpec font = expected.GetNumberFontSpec();
    font.SetSize(10);
    expected.SetNumberFontSpec(font);
    ExpectSame(numbers, expected);

    // This reads into the same manager again, so size 10 from the first read must survive. The
    // unknown family is ignored, yet the Style beside it still applies and turns 1 into 2.
    ReadInto("<Orvane><SceneNumberOptions><FontSpec Font=\"No Such Family 9\" "
             "Style=\"Italic\"/></SceneNumberOptions></Orvane>",
             numbers);
    EXPECT_EQ(numbers.GetNumberFontSpec(),
              OVFontSpec("Courier Orvane", 10, 2, OVColor(0xFFFF, 0, 0), kColorWhite, 0, 0));
}

TEST_F(OVXMLSceneNumberOptionsNodeTest, WithoutTheSectionNothingChanges)
{
    // The second document has an element with a similar name. Were it taken for the section, its
    // Yes would turn on the left flag, which Disturbed leaves off.
    for (const char* document :
         {"<Orvane/>", "<Orvane><SceneNumbers ShowNumbersOnLeft=\"Yes\"/></Orvane>"}) {
        OVSceneNumberMgr numbers = Disturbed();
        ReadInto(document, numbers);
        SCOPED_TRACE(document);
        ExpectSame(numbers, Disturbed());
    }
}

} // namespace
