/*
 * Translates paragraph format fields to and from attribute texts on the cursor's element.
 * Alignment, spacing and leading go through small tables of words that both directions share, so
 * the order of a table's entries is part of the file format. Indents are written as inches and
 * parsed back to points, while the space before is a plain integer. Read() calls a setter only for
 * what it could make sense of, and Write() asks the description which fields are valid.
 */
#include "OVXMLParagraphAttributes.h"

#include "OVNumberText.h"
#include "OVParagraphDesc.h"
#include "OVXML.h"
#include "XMLTextConversion.h"
#include "XMLValueCodecs.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

const std::string kAlignment = "Alignment";
const std::string kSpacing = "Spacing";
const std::string kSpaceBefore = "SpaceBefore";
const std::string kLeading = "Leading";
const std::string kLeftIndent = "LeftIndent";
const std::string kRightIndent = "RightIndent";
const std::string kFirstIndent = "FirstIndent";
const std::string kStartsNewPage = "StartsNewPage";

// By alignment value, 0 to 5.
constexpr std::array<const char*, 6> kAlignments{"Left", "Center",    "Right",
                                                 "Full", "ForceLeft", "ForceRight"};

// Pairs a spacing's text in the file with its value in the description; the values are not
// consecutive, so an index would not do as for the other two tables.
struct Spacing
{
    const char* mText;
    // For example 0x18000 is 98304, which is 1.5 times 65536.
    std::int32_t mValue;
};

// Multiples of the line in 16.16 fixed point; 0 is single.
constexpr std::array<Spacing, 4> kSpacings{{
    {"1", 0},
    {"1.5", 0x18000},
    {"2", 0x20000},
    {"3", 0x30000},
}};

// By leading value, -2 to 1.
constexpr std::array<const char*, 4> kLeadings{"Very Tight", "Tight", "Regular", "Loose"};
// Added to a table index when reading and subtracted from the value when writing: "Tight" has
// index 1 and gives -1, and the value 1 gives index 3, "Loose".
constexpr int kFirstLeading = -2;

bool EqualIgnoringCase(const std::string& text, const char* word)
{
    const std::string other(word);
    if (text.size() != other.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto a = static_cast<unsigned char>(text[i]);
        const auto b = static_cast<unsigned char>(other[i]);
        // The words are ASCII; bytes above it never match.
        const auto lower = [](unsigned char c) {
            // Done by hand so that the result does not depend on the locale.
            return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c - 'A' + 'a') : c;
        };
        if (lower(a) != lower(b))
            return false;
    }
    return true;
}

void WriteLength(OVXML& xml, const std::string& name, int points)
{
    xml.SetAttribute(name, PointsToInchesText(points));
}

// False means the text gave no length; callers then leave the field alone.
bool ReadLength(const OVXML& xml, const std::string& name, int& points)
{
    return ParseLengthToPoints(xml.GetAttribute(name), points);
}

} // namespace

void OVXMLParagraphAttributes::Read(OVParagraphDesc& desc) const
{
    const OVXML& xml = *mXML;

    const std::string alignment = xml.GetAttribute(kAlignment);
    // A word that is not in the table runs off the end of the loop and sets nothing. Case does not
    // matter here, so "center" gives 1, whereas spacing and leading have to match exactly.
    for (std::size_t i = 0; i < kAlignments.size(); ++i) {
        if (EqualIgnoringCase(alignment, kAlignments[i])) {
            desc.SetAlignment(static_cast<std::int32_t>(i));
            break;
        }
    }

    const std::string spacing = xml.GetAttribute(kSpacing);
    for (const Spacing& known : kSpacings) {
        // Compared as text, not as a number: "1.5" is found, "1.50" is not.
        if (spacing == known.mText) {
            desc.SetSpacing(known.mValue);
            break;
        }
    }

    int spaceBefore = 0;
    // 0 is a real value and marks the field valid; a negative number is passed over like text that
    // does not parse.
    if (ParseXMLInt(xml.GetAttribute(kSpaceBefore), spaceBefore) && spaceBefore >= 0)
        desc.SetSpaceBefore(spaceBefore);

    const std::string leading = xml.GetAttribute(kLeading);
    for (std::size_t i = 0; i < kLeadings.size(); ++i) {
        if (leading == kLeadings[i]) {
            desc.SetLeading(static_cast<std::int32_t>(i) + kFirstLeading);
            break;
        }
    }

    // Shared by the three indents; each setter runs only after its own read succeeded, so no
    // indent inherits the one before. Unlike the space before, the sign is not tested here.
    int points = 0;
    if (ReadLength(xml, kLeftIndent, points))
        desc.SetLeftIndent(points);
    if (ReadLength(xml, kRightIndent, points))
        desc.SetRightIndent(points);
    if (ReadLength(xml, kFirstIndent, points))
        desc.SetFirstIndent(points);

    // Asked first because StringToBool would give false for a missing attribute, and setting that
    // would mark the field valid.
    if (xml.HasAttribute(kStartsNewPage))
        desc.SetNewPage(StringToBool(xml.GetAttribute(kStartsNewPage), false));
}

void OVXMLParagraphAttributes::Write(const OVParagraphDesc& desc) const
{
    OVXML& xml = *mXML;

    if (desc.IsAlignmentValid()) {
        const std::int32_t alignment = desc.GetAlignment();
        // Checked before the cast, as a negative value would become a huge index. A value outside
        // the table writes no attribute.
        if (alignment >= 0 && alignment < static_cast<std::int32_t>(kAlignments.size()))
            xml.SetAttribute(kAlignment, kAlignments[static_cast<std::size_t>(alignment)]);
    }

    if (desc.IsSpacingValid()) {
        // A spacing without an entry is left out: 0x14000, 1.25 lines, writes nothing.
        for (const Spacing& known : kSpacings) {
            if (desc.GetSpacing() == known.mValue) {
                xml.SetAttribute(kSpacing, known.mText);
                break;
            }
        }
    }

    if (desc.IsSpaceBeforeValid())
        xml.SetIntAttribute(kSpaceBefore, desc.GetSpaceBefore());

    if (desc.IsLeadingValid()) {
        // The lowest leading, -2, becomes index 0; anything lower turns negative and fails the
        // test below.
        const std::int32_t index = desc.GetLeading() - kFirstLeading;
        if (index >= 0 && index < static_cast<std::int32_t>(kLeadings.size()))
            xml.SetAttribute(kLeading, kLeadings[static_cast<std::size_t>(index)]);
    }

    if (desc.IsLeftIndentValid())
        WriteLength(xml, kLeftIndent, desc.GetLeftIndent());
    if (desc.IsRightIndentValid())
        WriteLength(xml, kRightIndent, desc.GetRightIndent());
    if (desc.IsFirstIndentValid())
        WriteLength(xml, kFirstIndent, desc.GetFirstIndent());

    if (desc.IsPageBreakValid())
        xml.SetAttribute(kStartsNewPage, BoolToString(desc.GetNewPage()));
}
