/*
 * Exercises a paragraph format record, OVParagraphSpec, and its subclass OVParagraphDesc, which
 * adds one validity flag for each of nine fields. The tests build a sample or default object, send
 * it through setters, copies, makers or a stream, and compare the result field by field with an
 * independently built one. Values and flags are checked separately, by
 * ExpectSameParagraphSpecFields and Flags, because a descriptor keeps its values even when their
 * flags are clear. Stream tests write into an OVMemObject and read it back into an object that
 * starts with different contents, so a field the reader skips shows up.
 */
#include "OVParagraphSpec.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVNamedValue.h"
#include "OVOStream.h"
#include "OVParagraphDesc.h"
#include "OVXMLIStream.h"
#include "OVXMLOStream.h"

#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

// Each field here differs from its default: for instance the right indent is 30 instead of 612,
// and the consistent flag is false instead of true. The round-trip tests depend on this, since a
// field that was never read would otherwise look right.
OVParagraphSpec MakeSampleParagraphSpec()
{
    return OVParagraphSpec(OVStyleSheetID(3, 4, false), 10, 20, 30, 2, kDoubleSpacing,
                           kLeadingTight, true, kAlignRight);
}

// Compares values through the base class, so a descriptor can be passed on either side. Validity
// flags and object ids, both the record's own and the style-sheet id's, are left out; a test that
// cares about them must check them itself.
void ExpectSameParagraphSpecFields(const OVParagraphSpec& actual, const OVParagraphSpec& expected,
                                   const std::string& label = "")
{
    // The style-sheet ids are taken apart because their own == is too forgiving here: it accepts 4
    // against -4 as paragraph style and looks at neither the style id nor the consistent flag.
    const OVStyleSheetID a = actual.GetStyleSheetID();
    const OVStyleSheetID e = expected.GetStyleSheetID();
    EXPECT_EQ(a.GetObjectID(), e.GetObjectID()) << label;
    EXPECT_EQ(a.IsConsistent(), e.IsConsistent()) << label;
    EXPECT_EQ(a.GetStyleID(), e.GetStyleID()) << label;
    EXPECT_EQ(a.GetParStyleID(), e.GetParStyleID()) << label;
    EXPECT_EQ(actual.GetFirstIndent(), expected.GetFirstIndent()) << label;
    EXPECT_EQ(actual.GetLeftIndent(), expected.GetLeftIndent()) << label;
    EXPECT_EQ(actual.GetRightIndent(), expected.GetRightIndent()) << label;
    EXPECT_EQ(actual.GetSpaceBefore(), expected.GetSpaceBefore()) << label;
    EXPECT_EQ(actual.GetSpacing(), expected.GetSpacing()) << label;
    EXPECT_EQ(actual.GetLeading(), expected.GetLeading()) << label;
    EXPECT_EQ(actual.GetNewPage(), expected.GetNewPage()) << label;
    EXPECT_EQ(actual.GetAlignment(), expected.GetAlignment()) << label;
}

// The nine flags in the order of the fields.
std::vector<bool> Flags(const OVParagraphDesc& d)
{
    // The indents stand as left, right, first, which differs from the constructor's first, left,
    // right. Leading comes before page break and alignment, although the stream puts it last.
    return {d.IsStyleSheetIDValid(), d.IsLeftIndentValid(),  d.IsRightIndentValid(),
            d.IsFirstIndentValid(),  d.IsSpaceBeforeValid(), d.IsSpacingValid(),
            d.IsLeadingValid(),      d.IsPageBreakValid(),   d.IsAlignmentValid()};
}

// The index must lie in 0 to 8, as operator[] does no range check. OnlyFlag(kFirstIndentFlag)
// gives nine entries with just entry 3 true.
std::vector<bool> OnlyFlag(int index)
{
    std::vector<bool> flags(9, false);
    flags[static_cast<std::size_t>(index)] = true;
    return flags;
}

// Positions in the vector that Flags returns. The two must be changed together, or a test would
// name one field and look at another.
enum FlagIndex
{
    kStyleSheetIDFlag,
    kLeftIndentFlag,
    kRightIndentFlag,
    kFirstIndentFlag,
    kSpaceBeforeFlag,
    kSpacingFlag,
    kLeadingFlag,
    kPageBreakFlag,
    kAlignmentFlag
};

// The sample as a binary stream holds it: the framed style-sheet id, then
// first, left and right indent, space before, spacing, the new-page flag as
// 16 bits, alignment and leading.
const char* const kSampleParagraphSpecHex = "0000000A 00000003 00000004 0000"
                                            "0000000A 00000014 0000001E 00000002 00020000"
                                            "0001 00000002 FFFFFFFF";

} // namespace

// The right indent is the one distance that does not start at zero; it defaults to 612.
TEST(OVParagraphSpecTest, Defaults)
{
    const OVParagraphSpec spec;
    EXPECT_EQ(spec.GetObjectID(), -1);
    ExpectSameParagraphSpecFields(spec,
                                  OVParagraphSpec(OVStyleSheetID(), 0, 0, 612, 0, 0, 0, false, 0));
    EXPECT_EQ(spec.GetStyleSheetID().GetObjectID(), -1);
    EXPECT_TRUE(spec.GetStyleSheetID().IsConsistent());
}

// The setters keep whatever they are given, including negative indents and an alignment of 17.
// Limits come into play on the stream path, which a later test covers.
TEST(OVParagraphSpecTest, ConstructorAndSettersStoreValuesUnchecked)
{
    const OVParagraphSpec spec = MakeSampleParagraphSpec();
    EXPECT_EQ(spec.GetObjectID(), -1);
    EXPECT_EQ(spec.GetStyleSheetID().GetStyleID(), 3);
    EXPECT_EQ(spec.GetFirstIndent(), 10);
    EXPECT_EQ(spec.GetLeftIndent(), 20);
    EXPECT_EQ(spec.GetRightIndent(), 30);
    EXPECT_EQ(spec.GetSpaceBefore(), 2);
    EXPECT_EQ(spec.GetSpacing(), 0x20000);
    EXPECT_EQ(spec.GetLeading(), -1);
    EXPECT_TRUE(spec.GetNewPage());
    EXPECT_EQ(spec.GetAlignment(), 2);

    OVParagraphSpec changed;
    OVStyleSheetID id(7, -8, false);
    // An object id other than -1 shows that SetStyleSheetID keeps the whole id, not just its three
    // style values. The field comparison would miss this, so the last line of the test checks for
    // 99.
    id.SetObjectID(99);
    changed.SetStyleSheetID(id);
    changed.SetFirstIndent(-5);
    changed.SetLeftIndent(-6);
    changed.SetRightIndent(100000);
    changed.SetSpaceBefore(-1);
    changed.SetSpacing(0x30000);
    changed.SetLeading(-2);
    changed.SetNewPage(true);
    changed.SetAlignment(17);
    OVParagraphSpec expected(id, -5, -6, 100000, -1, 0x30000, -2, true, 17);
    ExpectSameParagraphSpecFields(changed, expected);
    EXPECT_EQ(changed.GetStyleSheetID().GetObjectID(), 99);
}

// Both the copy constructor and assignment carry the object id along, so a copy has 12 where a
// newly built record would have -1.
TEST(OVParagraphSpecTest, CopyKeepsObjectIDs)
{
    OVParagraphSpec spec = MakeSampleParagraphSpec();
    spec.SetObjectID(12);
    const OVParagraphSpec copy(spec);
    EXPECT_EQ(copy.GetObjectID(), 12);
    ExpectSameParagraphSpecFields(copy, spec);
    OVParagraphSpec assigned;
    assigned = spec;
    EXPECT_EQ(assigned.GetObjectID(), 12);
    ExpectSameParagraphSpecFields(assigned, spec);
}

// Pins the saved format: changing the order, width or key of a field breaks data already stored.
// The image is 44 bytes: 14 for the framed style-sheet id, 20 for five 32-bit values, 2 for the
// new-page flag and 8 for alignment and leading.
TEST(OVParagraphSpecTest, BinaryImageAndKeys)
{
    OVParagraphSpec spec = MakeSampleParagraphSpec();
    OVMemObject memory(0, 128);
    KeyRecordingOStream writer(memory);
    spec.Write(writer);
    EXPECT_EQ(BytesOf(memory), Hex(kSampleParagraphSpecHex));
    // StyleSheetID is followed by the three keys nested inside it, which together with the eight
    // remaining fields makes twelve. The descriptor's flag test counts on that number. The right
    // indent is written as SpaceAfter.
    EXPECT_EQ(writer.mKeys,
              (std::vector<std::string>{"StyleSheetID", "StyleID", "ParagraphStyleID", "Consistent",
                                        "FirstIndent", "LeftIndent", "SpaceAfter", "SpaceBefore",
                                        "Spacing", "NewPage", "Alignment", "Leading"}));
}

// Since the setters do not limit anything, extreme values can be placed in a record and sent
// through a stream. They must come back within kLargestStoredDistance on either side of zero.
TEST(OVParagraphSpecTest, StoredDistancesBeyondTheEnginesRangeAreClampedWhenRead)
{
    constexpr std::int32_t kLimit = OVParagraphSpec::kLargestStoredDistance;
    constexpr std::int32_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kHigh = std::numeric_limits<std::int32_t>::max();
    OVParagraphSpec stored;
    // The pasted scene's indents, whose sum overflowed, and the ends.
    stored.SetFirstIndent(1179345257);
    // Added to the first indent this gives 2578698390, more than the 2147483647 a signed 32-bit
    // integer can hold.
    stored.SetLeftIndent(1399353133);
    stored.SetRightIndent(kLow);
    stored.SetSpaceBefore(kHigh);
    // A small negative value is legitimate and must come back unchanged, so the lower bound is not
    // zero.
    stored.SetLeading(-36);
    OVMemObject memory(0, 256);
    {
        OVOStream writer(memory);
        stored.Write(writer);
    }
    OVIStream reader(memory);
    OVParagraphSpec read;
    read.Read(reader);
    EXPECT_EQ(read.GetFirstIndent(), kLimit);
    EXPECT_EQ(read.GetLeftIndent(), kLimit);
    EXPECT_EQ(read.GetRightIndent(), -kLimit);
    EXPECT_EQ(read.GetSpaceBefore(), kLimit);
    EXPECT_EQ(read.GetLeading(), -36);
}

// The target starts as the sample, so each default has to be really read to replace a different
// value, including the zeros and the 612.
TEST(OVParagraphSpecTest, DefaultsSurviveABinaryRoundTrip)
{
    OVParagraphSpec spec;
    OVMemObject memory(0, 128);
    {
        OVOStream writer(memory);
        spec.Write(writer);
    }
    OVParagraphSpec read = MakeSampleParagraphSpec();
    OVIStream reader(memory);
    read.Read(reader);
    // Reading must use up exactly the bytes that were written; otherwise whatever follows the
    // record in a longer stream would be read from the wrong place.
    EXPECT_TRUE(reader.IsAtEnd());
    ExpectSameParagraphSpecFields(read, OVParagraphSpec());
    EXPECT_EQ(read.GetRightIndent(), 612);
}

// The reverse of the test before it: the target starts with defaults and has to take on the
// sample's values.
TEST(OVParagraphSpecTest, SampleSurvivesABinaryRoundTrip)
{
    OVParagraphSpec spec = MakeSampleParagraphSpec();
    OVMemObject memory(0, 128);
    {
        OVOStream writer(memory);
        spec.Write(writer);
    }
    OVParagraphSpec read;
    OVIStream reader(memory);
    read.Read(reader);
    ExpectSameParagraphSpecFields(read, spec);
}

// A key the stream does not offer must leave the field as it was before the read, not reset it to
// the default.
TEST(OVParagraphSpecTest, MissingKeyKeepsItsField)
{
    // The sample without its leading, as a keyed format lacking the element
    // would give it.
    std::string hex = kSampleParagraphSpecHex;
    // Cuts nine characters, the blank and eight digits of the last value. Because leading comes
    // last in the stream, the fields before it keep their places, and an attempt to read it anyway
    // would find no data left.
    hex.resize(hex.size() - std::string(" FFFFFFFF").size());
    OVMemObject memory(0, 128);
    Load(memory, Hex(hex));
    KeyHidingIStream reader(memory, {"Leading"});
    OVParagraphSpec read;
    // Set before the read so that the surviving value can be recognised afterwards. The alignment
    // and new-page checks then show that the other fields were still read.
    read.SetLeading(kLeadingLoose);
    read.Read(reader);
    EXPECT_EQ(read.GetLeading(), kLeadingLoose);
    EXPECT_EQ(read.GetAlignment(), kAlignRight);
    EXPECT_TRUE(read.GetNewPage());
}

// The values equal those of a default record, yet none counts as specified until a setter, a maker
// or a validity writer marks it.
TEST(OVParagraphDescTest, DefaultHasNothingValid)
{
    const OVParagraphDesc desc;
    ExpectSameParagraphSpecFields(desc, OVParagraphSpec());
    EXPECT_EQ(Flags(desc), std::vector<bool>(9, false));
}

// Building from a complete record marks all nine fields and also takes over its object id, here 4.
TEST(OVParagraphDescTest, FromSpecificationEverythingIsValid)
{
    OVParagraphSpec spec = MakeSampleParagraphSpec();
    spec.SetObjectID(4);
    const OVParagraphDesc desc(spec);
    EXPECT_EQ(desc.GetObjectID(), 4);
    ExpectSameParagraphSpecFields(desc, spec);
    EXPECT_EQ(Flags(desc), std::vector<bool>(9, true));
}

// Each case runs one setter on a fresh descriptor and compares the whole flag vector, so a setter
// that also marks a neighbouring field fails as well as one that marks nothing.
TEST(OVParagraphDescTest, EachSetterMarksItsOwnField)
{
    struct Case
    {
        const char* name;
        std::function<void(OVParagraphSpec&)> set;
        int flag;
    };
    // The new-page case sets false, which is already the default. Its flag must still go up:
    // validity records that a value was given, not that it changed.
    const Case cases[] = {
        {"style sheet", [](OVParagraphSpec& s) { s.SetStyleSheetID(OVStyleSheetID(1, 2, true)); },
         kStyleSheetIDFlag},
        {"first indent", [](OVParagraphSpec& s) { s.SetFirstIndent(1); }, kFirstIndentFlag},
        {"left indent", [](OVParagraphSpec& s) { s.SetLeftIndent(1); }, kLeftIndentFlag},
        {"right indent", [](OVParagraphSpec& s) { s.SetRightIndent(1); }, kRightIndentFlag},
        {"space before", [](OVParagraphSpec& s) { s.SetSpaceBefore(1); }, kSpaceBeforeFlag},
        {"spacing", [](OVParagraphSpec& s) { s.SetSpacing(1); }, kSpacingFlag},
        {"leading", [](OVParagraphSpec& s) { s.SetLeading(1); }, kLeadingFlag},
        {"new page", [](OVParagraphSpec& s) { s.SetNewPage(false); }, kPageBreakFlag},
        {"alignment", [](OVParagraphSpec& s) { s.SetAlignment(1); }, kAlignmentFlag},
    };
    for (const Case& c : cases) {
        OVParagraphDesc desc;
        // Through the base class: the setters are virtual.
        c.set(desc);
        EXPECT_EQ(Flags(desc), OnlyFlag(c.flag)) << c.name;
    }
}

// Clearing a flag hides a value without erasing it, so setting the flag again brings the old value
// back into force. The values are compared after the single writers and again after SetAllValid.
TEST(OVParagraphDescTest, ValidityWritersLeaveTheValues)
{
    OVParagraphDesc desc(MakeSampleParagraphSpec());
    desc.SetStyleSheetIDValid(false);
    desc.SetFirstIndentValid(false);
    desc.SetLeftIndentValid(false);
    desc.SetRightIndentValid(false);
    desc.SetSpaceBeforeValid(false);
    desc.SetSpacingValid(false);
    desc.SetLeadingValid(false);
    desc.SetPageBreakValid(false);
    desc.SetAlignmentValid(true);
    EXPECT_EQ(Flags(desc), OnlyFlag(kAlignmentFlag));
    ExpectSameParagraphSpecFields(desc, MakeSampleParagraphSpec());
    desc.SetAllValid(true);
    EXPECT_EQ(Flags(desc), std::vector<bool>(9, true));
    desc.SetAllValid(false);
    EXPECT_EQ(Flags(desc), std::vector<bool>(9, false));
    ExpectSameParagraphSpecFields(desc, MakeSampleParagraphSpec());
}

// A maker yields a descriptor with just its own field marked, except MakeIndents, which marks
// three. In the flag vector those are entries 1 to 3: left, right and first.
TEST(OVParagraphDescTest, Makers)
{
    struct Case
    {
        const char* name;
        OVParagraphDesc desc;
        std::vector<bool> flags;
    };
    const Case cases[] = {
        {"style sheet", OVParagraphDesc::MakeStyleSheetID(OVStyleSheetID(1, 2, true)),
         OnlyFlag(kStyleSheetIDFlag)},
        {"first indent", OVParagraphDesc::MakeFirstIndent(9), OnlyFlag(kFirstIndentFlag)},
        {"left indent", OVParagraphDesc::MakeLeftIndent(9), OnlyFlag(kLeftIndentFlag)},
        {"right indent", OVParagraphDesc::MakeRightIndent(9), OnlyFlag(kRightIndentFlag)},
        {"indents",
         OVParagraphDesc::MakeIndents(1, 2, 3),
         {false, true, true, true, false, false, false, false, false}},
        {"space before", OVParagraphDesc::MakeSpaceBefore(9), OnlyFlag(kSpaceBeforeFlag)},
        {"spacing", OVParagraphDesc::MakeSpacing(9), OnlyFlag(kSpacingFlag)},
        {"leading", OVParagraphDesc::MakeLeading(9), OnlyFlag(kLeadingFlag)},
        {"page break", OVParagraphDesc::MakePageBreak(true), OnlyFlag(kPageBreakFlag)},
        {"alignment", OVParagraphDesc::MakeAlignment(9), OnlyFlag(kAlignmentFlag)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Flags(c.desc), c.flags) << c.name;

    // Three different values reveal swapped arguments: MakeIndents takes first, left, right, while
    // the flags list left, right, first.
    const OVParagraphDesc indents = OVParagraphDesc::MakeIndents(1, 2, 3);
    EXPECT_EQ(indents.GetFirstIndent(), 1);
    EXPECT_EQ(indents.GetLeftIndent(), 2);
    EXPECT_EQ(indents.GetRightIndent(), 3);
    EXPECT_TRUE(OVParagraphDesc::MakePageBreak(true).GetNewPage());
    EXPECT_EQ(OVParagraphDesc::MakeAlignment(kAlignFull).GetAlignment(), kAlignFull);
    EXPECT_EQ(OVParagraphDesc::MakeStyleSheetID(OVStyleSheetID(1, 2, true))
                  .GetStyleSheetID()
                  .GetParStyleID(),
              2);
}

// Each IsSame function is called through a member pointer with equal values, with different
// values, and with the flag missing on one side or both. Just the first of these may return true.
TEST(OVParagraphDescTest, SameFieldNeedsBothValid)
{
    using Test = bool (OVParagraphDesc::*)(const OVParagraphDesc&) const;
    struct Case
    {
        const char* name;
        Test test;
        OVParagraphDesc value;
        OVParagraphDesc otherValue;
    };
    const Case cases[] = {
        {"style sheet", &OVParagraphDesc::IsSameStyleSheetID,
         OVParagraphDesc::MakeStyleSheetID(OVStyleSheetID(1, 2, true)),
         OVParagraphDesc::MakeStyleSheetID(OVStyleSheetID(1, 3, true))},
        {"first indent", &OVParagraphDesc::IsSameFirstIndent, OVParagraphDesc::MakeFirstIndent(1),
         OVParagraphDesc::MakeFirstIndent(2)},
        {"left indent", &OVParagraphDesc::IsSameLeftIndent, OVParagraphDesc::MakeLeftIndent(1),
         OVParagraphDesc::MakeLeftIndent(2)},
        {"right indent", &OVParagraphDesc::IsSameRightIndent, OVParagraphDesc::MakeRightIndent(1),
         OVParagraphDesc::MakeRightIndent(2)},
        {"space before", &OVParagraphDesc::IsSameSpaceBefore, OVParagraphDesc::MakeSpaceBefore(1),
         OVParagraphDesc::MakeSpaceBefore(2)},
        {"spacing", &OVParagraphDesc::IsSameSpacing, OVParagraphDesc::MakeSpacing(1),
         OVParagraphDesc::MakeSpacing(2)},
        {"leading", &OVParagraphDesc::IsSameLeading, OVParagraphDesc::MakeLeading(1),
         OVParagraphDesc::MakeLeading(-1)},
        {"page break", &OVParagraphDesc::IsSamePageBreak, OVParagraphDesc::MakePageBreak(true),
         OVParagraphDesc::MakePageBreak(false)},
        {"alignment", &OVParagraphDesc::IsSameAlignment, OVParagraphDesc::MakeAlignment(1),
         OVParagraphDesc::MakeAlignment(2)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE((c.value.*c.test)(c.value)) << c.name << ": same value, both valid";
        EXPECT_FALSE((c.value.*c.test)(c.otherValue)) << c.name << ": values differ";
        // The same values with the flag cleared on one side.
        OVParagraphDesc invalid = c.value;
        // The values stay equal, so the three checks that follow depend on the flags alone. Both
        // call directions are tried because a function might look at one side's flag and forget
        // the other's.
        invalid.SetAllValid(false);
        EXPECT_FALSE((c.value.*c.test)(invalid)) << c.name << ": other lacks the flag";
        EXPECT_FALSE((invalid.*c.test)(c.value)) << c.name << ": this lacks the flag";
        // Even compared with itself, an unmarked field is not the same. This is the opposite of
        // ==, which passes over fields that neither side has marked.
        EXPECT_FALSE((invalid.*c.test)(invalid)) << c.name << ": neither has the flag";
    }
    // Style-sheet ids compare their paragraph styles without the sign.
    EXPECT_TRUE(
        OVParagraphDesc::MakeStyleSheetID(OVStyleSheetID(1, 2, true))
            .IsSameStyleSheetID(OVParagraphDesc::MakeStyleSheetID(OVStyleSheetID(5, -2, false))));
}

// Two descriptors are equal when the same fields are marked and the marked values agree. A left
// indent of 72 against a right indent of 72 is unequal because the marks differ, while 72 against
// 73 as left indents fails on the value.
TEST(OVParagraphDescTest, EqualityIgnoresInvalidFields)
{
    OVParagraphDesc changedValues;
    // The qualified call bypasses the virtual override in OVParagraphDesc, so the value changes
    // but its flag stays clear. A plain call would mark the field and spoil the first case.
    changedValues.OVParagraphSpec::SetLeftIndent(99);
    changedValues.OVParagraphSpec::SetAlignment(kAlignCenter);
    OVParagraphDesc negatedStyle = OVParagraphDesc::MakeStyleSheetID(OVStyleSheetID(0, -6, true));
    struct Case
    {
        const char* name;
        OVParagraphDesc a;
        OVParagraphDesc b;
        bool equal;
    };
    const Case cases[] = {
        {"no flags, values differ", changedValues, OVParagraphDesc(), true},
        {"left against right indent", OVParagraphDesc::MakeLeftIndent(72),
         OVParagraphDesc::MakeRightIndent(72), false},
        {"same maker, same value", OVParagraphDesc::MakeLeftIndent(72),
         OVParagraphDesc::MakeLeftIndent(72), true},
        {"same maker, other value", OVParagraphDesc::MakeLeftIndent(72),
         OVParagraphDesc::MakeLeftIndent(73), false},
        {"style sheet sign ignored", negatedStyle,
         OVParagraphDesc::MakeStyleSheetID(OVStyleSheetID(4, 6, false)), true},
        {"all valid", OVParagraphDesc(MakeSampleParagraphSpec()),
         OVParagraphDesc(MakeSampleParagraphSpec()), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
        EXPECT_EQ(c.a != c.b, !c.equal) << c.name;
    }
}

// Flags are stored in an order of their own, so each case gives two positions. Leading, for
// example, is entry 6 of Flags but position 8 in the stream, after page break at 6 and alignment
// at 7.
TEST(OVParagraphDescTest, FlagsFollowTheSpecificationInTheirStreamOrder)
{
    using SetValid = void (OVParagraphDesc::*)(bool);
    struct Case
    {
        const char* name;
        SetValid setValid;
        int flag;
        int streamPosition;
    };
    const Case cases[] = {
        {"StyleSheetIDValid", &OVParagraphDesc::SetStyleSheetIDValid, kStyleSheetIDFlag, 0},
        {"LeftIndentValid", &OVParagraphDesc::SetLeftIndentValid, kLeftIndentFlag, 1},
        {"RightIndentValid", &OVParagraphDesc::SetRightIndentValid, kRightIndentFlag, 2},
        {"FirstIndentValid", &OVParagraphDesc::SetFirstIndentValid, kFirstIndentFlag, 3},
        {"SpaceBeforeValid", &OVParagraphDesc::SetSpaceBeforeValid, kSpaceBeforeFlag, 4},
        {"SpacingValid", &OVParagraphDesc::SetSpacingValid, kSpacingFlag, 5},
        {"PageBreakValid", &OVParagraphDesc::SetPageBreakValid, kPageBreakFlag, 6},
        {"AlignmentValid", &OVParagraphDesc::SetAlignmentValid, kAlignmentFlag, 7},
        {"LeadingValid", &OVParagraphDesc::SetLeadingValid, kLeadingFlag, 8},
    };
    for (const Case& c : cases) {
        OVParagraphDesc desc(MakeSampleParagraphSpec());
        desc.SetAllValid(false);
        (desc.*c.setValid)(true);
        OVMemObject memory(0, 128);
        {
            KeyRecordingOStream writer(memory);
            desc.Write(writer);
            // Twelve keys come from the base record and nine from the flags. This must be an
            // ASSERT, since the next line indexes the vector and would run past its end if keys
            // were missing.
            ASSERT_EQ(writer.mKeys.size(), 12u + 9u);
            EXPECT_EQ(writer.mKeys[12 + static_cast<std::size_t>(c.streamPosition)], c.name);
        }
        // The OVParagraphSpec fields, then nine 16-bit flags.
        Bytes expected = Hex(kSampleParagraphSpecHex);
        // Each flag takes two bytes with the high byte first, so true is 00 01. The nine add 18
        // bytes to the 44 of the base record, 62 in all.
        for (int i = 0; i < 9; ++i) {
            expected.push_back(0);
            expected.push_back(i == c.streamPosition ? 1 : 0);
        }
        EXPECT_EQ(BytesOf(memory), expected) << c.name;

        OVParagraphDesc read;
        // Starting with all flags set forces the read to clear eight of them. The stored flags
        // have the last word, whatever the descriptor held before.
        read.SetAllValid(true);
        OVIStream reader(memory);
        read.Read(reader);
        EXPECT_EQ(Flags(read), OnlyFlag(c.flag)) << c.name;
        ExpectSameParagraphSpecFields(read, MakeSampleParagraphSpec(), c.name);
    }
}

// The leading is written and read back although its flag is clear: validity does not decide what
// is saved.
TEST(OVParagraphSpecTest, XMLStreamRoundTrip)
{
    OVParagraphDesc desc(MakeSampleParagraphSpec());
    desc.SetLeadingValid(false);
    OVMemObject memory(0, 2048);
    {
        OVXMLOStream writer("root", memory);
        WriteNamedObject(writer, "Paragraph", desc);
    }
    const std::string text(memory.GetData(), static_cast<std::size_t>(memory.GetLength()));
    // The right indent keeps the key it has always been saved under.
    EXPECT_NE(text.find("<SpaceAfter>30</SpaceAfter>"), std::string::npos) << text;
    // The XML reader is given memory rewound to the start after writing, a step the binary tests
    // do without.
    memory.SetPosition(0);
    OVXMLIStream reader(memory);
    OVParagraphDesc read;
    EXPECT_TRUE(ReadNamedObject(reader, "Paragraph", read));
    ExpectSameParagraphSpecFields(read, MakeSampleParagraphSpec());
    // Equality confirms the flags but passes over the unmarked leading, which is why the fields
    // are compared one by one as well.
    EXPECT_EQ(read, desc);
}

// The same rule as for the binary stream, here with an element that is really absent from the
// text. The spacing of 131072 is 0x20000 in decimal.
TEST(OVParagraphSpecTest, XMLElementWithoutLeadingKeepsThePreviousValue)
{
    const std::string text =
        "<root><Paragraph><StyleSheetID><StyleID>3</StyleID>"
        "<ParagraphStyleID>4</ParagraphStyleID><Consistent>false</Consistent></StyleSheetID>"
        "<FirstIndent>10</FirstIndent><LeftIndent>20</LeftIndent><SpaceAfter>30</SpaceAfter>"
        "<SpaceBefore>2</SpaceBefore><Spacing>131072</Spacing><NewPage>true</NewPage>"
        "<Alignment>2</Alignment></Paragraph></root>";
    OVMemObject memory(0, 1024);
    memory.Write(text.data(), static_cast<std::int32_t>(text.size()));
    memory.SetPosition(0);
    OVXMLIStream reader(memory);
    OVParagraphSpec read;
    // The preset equals the sample's leading, so the full comparison succeeds only if the read
    // leaves it alone. The other fields start at their defaults and must come from the text.
    read.SetLeading(kLeadingTight);
    EXPECT_TRUE(ReadNamedObject(reader, "Paragraph", read));
    ExpectSameParagraphSpecFields(read, MakeSampleParagraphSpec());
}
