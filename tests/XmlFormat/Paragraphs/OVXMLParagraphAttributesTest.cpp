/*
 * Checks how paragraph attributes pass between an OVParagraphDesc and a "Paragraph" element held
 * in memory. One helper sets a single attribute and returns the description read from it, the
 * other writes a description and returns one attribute, so a test can look at either direction
 * alone or feed one into the other. A field of the description has a value and a valid flag, and
 * text that cannot be read must leave that flag off. Each helper call builds its own document, so
 * the cases share no state.
 */
#include "OVXMLParagraphAttributes.h"

#include "OVParagraphDesc.h"
#include "OVXML.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

namespace {

// The description read from a "Paragraph" carrying the attribute.
OVParagraphDesc ReadWith(const std::string& name, const std::string& value)
{
    auto xml = NewXML();
    xml->CreateDocument("Paragraph");
    xml->SetAttribute(name, value);
    OVParagraphDesc desc;
    OVXMLParagraphAttributes(xml.get()).Read(desc);
    return desc;
}

// The attribute written for the description, "" when none is.
std::string WrittenParagraphAttribute(const OVParagraphDesc& desc, const std::string& name)
{
    auto xml = NewXML();
    xml->CreateDocument("Paragraph");
    OVXMLParagraphAttributes(xml.get()).Write(desc);
    // An attribute that was not written comes back as "(none)", which keeps it apart from one
    // written with an empty value.
    return xml->HasAttribute(name) ? xml->GetAttribute(name) : "(none)";
}

// Spacings above single count in units of 1/65536 line: 0x18000 is 98304, and 98304 / 65536 = 1.5.
// Single spacing is held as 0, not as 0x10000.
TEST(OVXMLParagraphAttributesTest, SpacingIsOneOfFourExactTextsBothWays)
{
    struct Case
    {
        const char* mText;
        int mSpacing;
    };
    for (const Case& c :
         {Case{"1", 0}, Case{"1.5", 0x18000}, Case{"2", 0x20000}, Case{"3", 0x30000}}) {
        const OVParagraphDesc read = ReadWith("Spacing", c.mText);
        ASSERT_TRUE(read.IsSpacingValid()) << c.mText;
        EXPECT_EQ(read.GetSpacing(), c.mSpacing) << c.mText;
        EXPECT_EQ(WrittenParagraphAttribute(OVParagraphDesc::MakeSpacing(c.mSpacing), "Spacing"),
                  c.mText);
    }
    // The text has to match exactly, so the same number spelled "1.50" or with a space in front
    // leaves the field invalid.
    for (const char* other : {"1.50", "2.0", " 2", "double", ""})
        EXPECT_FALSE(ReadWith("Spacing", other).IsSpacingValid()) << other;
    // 0x14000 is 1.25 lines, which has no text of its own, so the attribute is left out rather
    // than rounded to "1" or "1.5".
    EXPECT_EQ(WrittenParagraphAttribute(OVParagraphDesc::MakeSpacing(0x14000), "Spacing"),
              "(none)");
}

TEST(OVXMLParagraphAttributesTest, AlignmentIsReadInAnyCaseButLeadingOnlyAsWritten)
{
    struct Case
    {
        const char* mName;
        const char* mText;
        bool mValid;
        int mValue;
    };
    const Case cases[] = {
        {"Alignment", "center", true, 1},    {"Alignment", "FORCERIGHT", true, 5},
        {"Alignment", "Full", true, 3},      {"Alignment", "Middle", false, 0},
        {"Leading", "Very Tight", true, -2}, {"Leading", "Loose", true, 1},
        {"Leading", "loose", false, 0},      {"Leading", "VeryTight", false, 0},
    };
    for (const Case& c : cases) {
        const OVParagraphDesc desc = ReadWith(c.mName, c.mText);
        const std::string name = c.mName;
        // Whatever is not named "Alignment" is checked as leading, so a third attribute in the
        // table needs a branch of its own here and in the next line.
        const bool valid = name == "Alignment" ? desc.IsAlignmentValid() : desc.IsLeadingValid();
        const int value = name == "Alignment" ? desc.GetAlignment() : desc.GetLeading();
        EXPECT_EQ(valid, c.mValid) << c.mName << "=" << c.mText;
        // The value counts only when the field is valid; for refused text the table's 0 is just a
        // filler.
        if (c.mValid) {
            EXPECT_EQ(value, c.mValue) << c.mName << "=" << c.mText;
        }
    }
    EXPECT_EQ(WrittenParagraphAttribute(OVParagraphDesc::MakeAlignment(4), "Alignment"),
              "ForceLeft");
    // Numbers outside the named ones write nothing: alignment 6 lies past ForceRight, which is 5,
    // and leading 2 past Loose, which is 1.
    EXPECT_EQ(WrittenParagraphAttribute(OVParagraphDesc::MakeAlignment(6), "Alignment"), "(none)");
    EXPECT_EQ(WrittenParagraphAttribute(OVParagraphDesc::MakeLeading(-1), "Leading"), "Tight");
    EXPECT_EQ(WrittenParagraphAttribute(OVParagraphDesc::MakeLeading(2), "Leading"), "(none)");
}

TEST(OVXMLParagraphAttributesTest, IndentsAreLengthsReadInWholePoints)
{
    struct Case
    {
        const char* mText;
        bool mValid;
        int mPoints;
    };
    // A bare number is in inches, at 72 points each: 1.5 * 72 = 108. A unit may follow in either
    // case, so "2.54 CM" is one inch, 72 points, while a unit such as "ft" makes the whole text
    // invalid. Negative indents are allowed.
    const Case cases[] = {
        {"1.5", true, 108},  {"2.54 CM", true, 72}, {"36 pt", true, 36}, {"1.25", true, 90},
        {"-0.5", true, -36}, {"wide", false, 0},    {"3 ft", false, 0},  {"", false, 0},
    };
    for (const Case& c : cases) {
        const OVParagraphDesc left = ReadWith("LeftIndent", c.mText);
        EXPECT_EQ(left.IsLeftIndentValid(), c.mValid) << c.mText;
        if (c.mValid) {
            EXPECT_EQ(left.GetLeftIndent(), c.mPoints) << c.mText;
        }
        EXPECT_EQ(ReadWith("FirstIndent", c.mText).IsFirstIndentValid(), c.mValid) << c.mText;
    }
    EXPECT_EQ(ReadWith("RightIndent", "7.5").GetRightIndent(), 540);
    // Written in inches with two decimals, which read back to the same point.
    EXPECT_EQ(WrittenParagraphAttribute(OVParagraphDesc::MakeLeftIndent(72), "LeftIndent"), "1.00");
    // A hundredth of an inch is 0.72 point, so rounding to two decimals moves a length by at most
    // 0.36 point, and rounding to the nearest point on reading restores it. One point is 0.0139
    // inch; as "0.01" it reads as 0.72 point, which must become 1 and not 0.
    for (const int points : {0, 1, 35, 100, 467, 612}) {
        const std::string text =
            WrittenParagraphAttribute(OVParagraphDesc::MakeRightIndent(points), "RightIndent");
        EXPECT_EQ(ReadWith("RightIndent", text).GetRightIndent(), points) << text;
    }
}

TEST(OVXMLParagraphAttributesTest, SpaceBeforeAndNewPageTakeOnlyWhatReads)
{
    EXPECT_EQ(ReadWith("SpaceBefore", "12").GetSpaceBefore(), 12);
    // Zero is a real value here and has to be told from an absent attribute, so the valid flag is
    // checked.
    EXPECT_TRUE(ReadWith("SpaceBefore", "0").IsSpaceBeforeValid());
    EXPECT_FALSE(ReadWith("SpaceBefore", "-1").IsSpaceBeforeValid());
    EXPECT_FALSE(ReadWith("SpaceBefore", "some").IsSpaceBeforeValid());

    const OVParagraphDesc yes = ReadWith("StartsNewPage", "Yes");
    EXPECT_TRUE(yes.IsPageBreakValid());
    EXPECT_TRUE(yes.GetNewPage());
    // Another spelling counts as "No".
    const OVParagraphDesc other = ReadWith("StartsNewPage", "YES");
    EXPECT_TRUE(other.IsPageBreakValid());
    EXPECT_FALSE(other.GetNewPage());
    EXPECT_FALSE(ReadWith("Other", "Yes").IsPageBreakValid());
}

TEST(OVXMLParagraphAttributesTest, OnlyValidFieldsAreWritten)
{
    auto xml = NewXML();
    xml->CreateDocument("Paragraph");
    OVXMLParagraphAttributes(xml.get()).Write(OVParagraphDesc());
    // The blank after the element name appears only when an attribute follows it, so not finding
    // it shows that an empty description wrote none.
    EXPECT_EQ(Serialized(*xml).find("Paragraph "), std::string::npos);

    OVParagraphSpec spec;
    spec.SetAlignment(2);
    spec.SetSpacing(0x20000);
    spec.SetSpaceBefore(6);
    spec.SetLeading(0);
    spec.SetLeftIndent(36);
    spec.SetRightIndent(540);
    // A first indent may be negative: -18 / 72 gives the "-0.25" expected below.
    spec.SetFirstIndent(-18);
    spec.SetNewPage(true);
    auto full = NewXML();
    full->CreateDocument("Paragraph");
    OVXMLParagraphAttributes(full.get()).Write(OVParagraphDesc(spec));
    const std::pair<const char*, const char*> written[] = {
        {"Alignment", "Right"},   {"Spacing", "2"},         {"SpaceBefore", "6"},
        {"Leading", "Regular"},   {"LeftIndent", "0.50"},   {"RightIndent", "7.50"},
        {"FirstIndent", "-0.25"}, {"StartsNewPage", "Yes"},
    };
    for (const auto& [name, value] : written)
        EXPECT_EQ(full->GetAttribute(name), value) << name;

    OVParagraphDesc read;
    OVXMLParagraphAttributes(full.get()).Read(read);
    // Everything but the style sheet, which a text document does not store.
    OVParagraphDesc expected(spec);
    expected.SetStyleSheetIDValid(false);
    EXPECT_EQ(read, expected);
}

} // namespace
