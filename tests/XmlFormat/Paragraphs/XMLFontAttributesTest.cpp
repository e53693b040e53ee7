/*
 * Checks how font attributes pass between an OVFontDesc and an XML element, on the element itself
 * or on a child made for the purpose. Each field of the description is valid or not by itself, and
 * styles carry a mask that says which bits are meant. Reading must leave a field invalid when its
 * text is missing or out of range, and writing must skip invalid fields, so a partial description
 * survives the trip as a partial one. The last test applies such a description to a full
 * OVFontSpec.
 */
#include "XMLFontAttributes.h"

#include "OVFontDesc.h"
#include "OVXML.h"
#include "XMLTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Attributes = std::vector<std::pair<std::string, std::string>>;

OVFontDesc ReadFrom(const Attributes& attributes)
{
    auto xml = NewXML();
    xml->CreateDocument("Text");
    for (const auto& [name, value] : attributes)
        xml->SetAttribute(name, value);
    OVFontDesc desc;
    ReadFontAttributes(*xml, desc);
    return desc;
}

TEST(XMLFontAttributesTest, AnEmptyStyleIsPlainAndAStyleWithoutATokenIsIgnored)
{
    // An empty Style is a statement: all style bits are valid and all are off. A missing Style,
    // checked at the end, leaves every bit undecided.
    const OVFontDesc plain = ReadFrom({{"Style", ""}});
    EXPECT_EQ(plain.GetValidStyles(), OVFontDesc::kAllStyles);
    EXPECT_EQ(plain.GetStyle(), 0);

    // An unknown token is skipped while its neighbours count: Bold 0x1 and Italic 0x2 give 0x3.
    const OVFontDesc bold = ReadFrom({{"Style", "Bold+Bogus+Italic"}});
    EXPECT_EQ(bold.GetValidStyles(), OVFontDesc::kAllStyles);
    EXPECT_EQ(bold.GetStyle(), 0x3);

    // Tokens are case-sensitive, so "bold" is as unknown as "Bogus". With no known token left the
    // attribute must not be taken for plain text, which would switch styles off.
    for (const char* text : {"Bogus", "bold", "+"})
        EXPECT_EQ(ReadFrom({{"Style", text}}).GetValidStyles(), 0) << text;
    EXPECT_EQ(ReadFrom({}).GetValidStyles(), 0);
}

TEST(XMLFontAttributesTest, ValuesOutOfTheirRangeLeaveTheirFieldInvalid)
{
    struct Case
    {
        const char* mName;
        const char* mValue;
        bool mValid;
    };
    const Case cases[] = {
        {"Size", "12", true},
        {"Size", "0", false},
        {"Size", "-3", false},
        {"Size", "big", false},
        {"RevisionID", "0", true},
        {"RevisionID", "4", true},
        {"RevisionID", "-1", false},
        {"RevisionID", "x", false},
        {"Color", "#ffff00008000", true},
        {"Color", "#FFF", false},
        {"Background", "#GGGG0000FFFF", false},
        {"Font", "", false},
        {"AdornmentStyle", "", false},
        {"AdornmentStyle", "none", true},
    };
    for (const Case& c : cases) {
        const OVFontDesc desc = ReadFrom({{c.mName, c.mValue}});
        const std::string name = c.mName;
        // The last branch takes every name not listed, so a new attribute in the table needs its
        // own test here or it is checked as an adornment.
        const bool valid = name == "Size"         ? desc.IsSizeValid()
                           : name == "RevisionID" ? desc.IsCustomStyleValid()
                           : name == "Color"      ? desc.IsTextColorValid()
                           : name == "Background" ? desc.IsBackgroundColorValid()
                           : name == "Font"       ? desc.IsFontValid()
                                                  : desc.IsAdornmentStyleValid();
        EXPECT_EQ(valid, c.mValid) << c.mName << "=" << c.mValue;
    }
    // An adornment that holds no number is -1.
    EXPECT_EQ(ReadFrom({{"AdornmentStyle", "none"}}).GetAdornmentStyle(), -1);
    // A colour has four hex digits for each of red, green and blue, in either case: ffff is 65535,
    // 0000 is 0 and 8000 is 32768.
    EXPECT_EQ(ReadFrom({{"Color", "#ffff00008000"}}).GetTextColor(), OVColor(65535, 0, 32768));
}

TEST(XMLFontAttributesTest, AFullDescriptionIsWrittenWholeAndReadsBackEqual)
{
    // The style combines AllCaps 0x8000 with Bold 0x1, and the last two numbers come out as
    // RevisionID 3 and AdornmentStyle 2.
    const OVFontSpec spec("Courier Orvane", 14, 0x8000 | 0x1, OVColor(65535, 0, 0),
                          OVColor(0, 0, 65535), 3, 2);
    const OVFontDesc desc(spec);

    auto xml = NewXML();
    xml->CreateDocument("Text");
    WriteFontAttributes(*xml, desc);
    const std::pair<const char*, const char*> written[] = {
        {"Font", "Courier Orvane"},      {"Size", "14"},
        {"Style", "Bold+AllCaps"},       {"Color", "#FFFF00000000"},
        {"Background", "#00000000FFFF"}, {"RevisionID", "3"},
        {"AdornmentStyle", "2"},
    };
    for (const auto& [name, value] : written)
        EXPECT_EQ(xml->GetAttribute(name), value) << name;
    OVFontDesc read;
    ReadFontAttributes(*xml, read);
    EXPECT_EQ(read, desc);

    // Nothing valid, nothing written.
    auto empty = NewXML();
    empty->CreateDocument("Text");
    WriteFontAttributes(*empty, OVFontDesc());
    EXPECT_NE(Serialized(*empty).find("<Text/>"), std::string::npos);
}

TEST(XMLFontAttributesTest, AFontSpecChildCarriesTheAttributesForOtherSections)
{
    auto xml = NewXML();
    xml->CreateDocument("Element");
    WriteFontSpec(*xml, OVFontDesc::MakeSize(18));
    // The writer has to step back out of the child it adds, or the caller's next attribute would
    // land on the wrong element.
    EXPECT_EQ(xml->GetNodeName(), "Element");

    auto parsed = Parsed(Serialized(*xml));
    ASSERT_TRUE(parsed);
    OVFontDesc desc;
    ReadFontSpec(*parsed, desc);
    EXPECT_EQ(parsed->GetNodeName(), "Element");
    EXPECT_TRUE(desc.IsSizeValid());
    EXPECT_EQ(desc.GetSize(), 18);
    // MakeSize marks the size alone as valid, and the child must not turn the other fields into
    // values.
    EXPECT_FALSE(desc.IsFontValid());

    // Without the child nothing is read.
    auto bare = Parsed("<Element Size=\"9\"/>");
    // The Size sits on the element itself, where ReadFontSpec must not look.
    OVFontDesc none;
    ReadFontSpec(*bare, none);
    EXPECT_FALSE(none.HasAnyValid());
}

TEST(XMLFontAttributesTest, CopyFontDescTakesOnlyValidFieldsAndValidStyleBits)
{
    OVFontSpec spec("Courier Orvane", 12, 0x1 | 0x4, OVColor(), OVColor(), 0, 0);
    // This description says that bit 0x1 is off and says nothing of the others. Applied to 0x1 |
    // 0x4 = 0x5, it clears 0x1 and leaves 0x4.
    OVFontDesc desc = OVFontDesc::MakeRemoveStyles(0x1);
    desc.SetSize(10);
    CopyFontDesc(spec, desc);
    // The font name was never made valid in the description, so the old one stays, while the valid
    // size replaces 12 with 10.
    EXPECT_EQ(spec.GetFont(), "Courier Orvane");
    EXPECT_EQ(spec.GetSize(), 10);
    EXPECT_EQ(spec.GetStyle(), 0x4);
}

} // namespace
