/*
 * Checks two classes: OVFontSpec, a font description with plain fields, and OVFontDesc, which
 * derives from it and adds a validity flag for each field and a mask for the style bits. The tests
 * follow both through construction, setters, comparison and streams, in binary and as XML. Reading
 * overwrites a field when its key is there and leaves it otherwise, so the targets are filled with
 * other values first. An OVFontDesc takes its default family from the current application, so its
 * fixture keeps an OVTestApp alive.
 */
#include "OVFontSpec.h"
#include "OVFontDesc.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVNamedValue.h"
#include "OVOStream.h"
#include "OVTestApp.h"
#include "OVXMLIStream.h"
#include "OVXMLOStream.h"

#include "ColorTestSupport.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The colour parts are numbered from 1 to 6, so swapped channels or swapped colours show up, and
// the -1 shows that the sign survives. In a binary stream the sample takes 46 bytes: 6 for the
// name and 4 for each of the ten numbers that follow.
OVFontSpec MakeSampleFontSpec()
{
    return OVFontSpec("Ab", 12, 0x5, OVColor(1, 2, 3), OVColor(4, 5, 6), 7, -1);
}

// The sample as a binary stream holds it.
const char* const kSampleFontSpecHex = "00000002 4162"              // "Name"
                                       "0000000C"                   // "Size"
                                       "00000005"                   // "Style"
                                       "00000001 00000002 00000003" // "TextColor"
                                       "00000004 00000005 00000006" // "BackgroundColor"
                                       "00000007"                   // "CustomStyle"
                                       "FFFFFFFF";                  // "AdornmentStyle"

// The keys that carry a number or a string, in stream order. Red, Green and Blue occur twice, once
// per colour; the enclosing TextColor and BackgroundColor are left out, so a comparison has to
// filter those first.
const std::vector<std::string> kSpecKeys = {"Name",  "Size",        "Style",         "Red",
                                            "Green", "Blue",        "Red",           "Green",
                                            "Blue",  "CustomStyle", "AdornmentStyle"};

// Compares field by field and skips the object id. For an OVFontDesc this also looks at fields
// marked invalid, which its own == would pass over.
void ExpectSameFontSpecFields(const OVFontSpec& actual, const OVFontSpec& expected)
{
    EXPECT_EQ(actual.GetFont(), expected.GetFont());
    EXPECT_EQ(actual.GetSize(), expected.GetSize());
    EXPECT_EQ(actual.GetStyle(), expected.GetStyle());
    EXPECT_EQ(actual.GetTextColor(), expected.GetTextColor());
    EXPECT_EQ(actual.GetBackColor(), expected.GetBackColor());
    EXPECT_EQ(actual.GetCustomStyle(), expected.GetCustomStyle());
    EXPECT_EQ(actual.GetAdornmentStyle(), expected.GetAdornmentStyle());
}

// Keeps only the keys a nested colour does not repeat.
std::vector<std::string> TopLevelKeys(const std::vector<std::string>& keys)
{
    std::vector<std::string> result;
    for (const std::string& key : keys) {
        if (key != "Red" && key != "Green" && key != "Blue")
            result.push_back(key);
    }
    return result;
}

void LoadText(OVMemObject& memory, const std::string& text)
{
    memory.SetLength(0);
    memory.Write(text.data(), static_cast<std::int32_t>(text.size()));
    memory.SetPosition(0);
}

} // namespace

// Descriptions take their default family from the application.
class OVFontDescTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so the application exists before the body
    // starts and is gone after it. Tests outside this fixture can then count on there being none.
    std::unique_ptr<OVTestApp> mApp = std::make_unique<OVTestApp>();
};

namespace {

// Expected flags, in the order that the brace lists below rely on; a member inserted in the middle
// would shift those lists.
struct Validity
{
    bool font;
    bool size;
    // A mask and not a flag: each style bit is valid on its own, from 0 for none to 0x0FFFFFFF for
    // all.
    std::int32_t styles;
    bool textColor;
    bool backColor;
    bool customStyle;
    bool adornmentStyle;
};

void ExpectValidity(const OVFontDesc& desc, const Validity& v, const std::string& label)
{
    EXPECT_EQ(desc.IsFontValid(), v.font) << label;
    EXPECT_EQ(desc.IsSizeValid(), v.size) << label;
    EXPECT_EQ(desc.GetValidStyles(), v.styles) << label;
    EXPECT_EQ(desc.IsTextColorValid(), v.textColor) << label;
    EXPECT_EQ(desc.IsBackgroundColorValid(), v.backColor) << label;
    EXPECT_EQ(desc.IsCustomStyleValid(), v.customStyle) << label;
    EXPECT_EQ(desc.IsAdornmentStyleValid(), v.adornmentStyle) << label;
}

} // namespace

TEST(OVFontSpecTest, ConstructorStoresEveryField)
{
    const OVFontSpec spec = MakeSampleFontSpec();
    EXPECT_EQ(spec.GetObjectID(), -1);
    EXPECT_EQ(spec.GetFont(), "Ab");
    EXPECT_EQ(spec.GetSize(), 12);
    EXPECT_EQ(spec.GetStyle(), 0x5);
    EXPECT_EQ(spec.GetTextColor(), OVColor(1, 2, 3));
    EXPECT_EQ(spec.GetBackColor(), OVColor(4, 5, 6));
    EXPECT_EQ(spec.GetCustomStyle(), 7);
    EXPECT_EQ(spec.GetAdornmentStyle(), -1);
}

TEST(OVFontSpecTest, SettersStoreValuesUnchecked)
{
    // Negative sizes and colours go in as they are. The limits on a size apply when it is read
    // from a stream, not here.
    OVFontSpec spec = MakeSampleFontSpec();
    spec.SetFont("");
    spec.SetSize(-3);
    spec.SetStyle(static_cast<std::int32_t>(0xFFFFFFFF));
    spec.SetTextColor(OVColor(-1, -1, -1));
    spec.SetBackColor(kColorPaleBlue);
    spec.SetCustomStyle(-9);
    spec.SetAdornmentStyle(0);
    ExpectSameFontSpecFields(spec,
                             OVFontSpec("", -3, -1, OVColor(-1, -1, -1), kColorPaleBlue, -9, 0));
}

TEST(OVFontSpecTest, CopyKeepsTheObjectID)
{
    OVFontSpec spec = MakeSampleFontSpec();
    // Copy and assignment carry the id along, although == ignores it: the assigned object goes
    // from -1 to 42.
    spec.SetObjectID(42);
    const OVFontSpec copy(spec);
    EXPECT_EQ(copy.GetObjectID(), 42);
    OVFontSpec assigned("x", 1, 0, kColorBlack, kColorWhite, 0, 0);
    assigned = spec;
    EXPECT_EQ(assigned.GetObjectID(), 42);
    ExpectSameFontSpecFields(assigned, spec);
}

TEST(OVFontSpecTest, HasStyleNeedsEveryBit)
{
    const OVFontSpec spec("Ab", 12, 0x8005, kColorBlack, kColorWhite, 0, 0);
    struct Case
    {
        std::int32_t bits;
        bool has;
    };
    // All the bits asked for must be set. 0x8005 holds 0x8000, 0x4 and 0x1, so 0x3 fails for its
    // missing 0x2, while 0 asks for nothing and is true.
    const Case cases[] = {{0, true},      {0x1, true},  {0x4, true},  {0x8000, true},
                          {0x8005, true}, {0x2, false}, {0x3, false}, {0x10000, false}};
    for (const Case& c : cases)
        EXPECT_EQ(spec.HasStyle(c.bits), c.has) << std::hex << c.bits;
}

TEST(OVFontSpecTest, EqualityComparesEveryFieldButTheObjectID)
{
    const OVFontSpec base = MakeSampleFontSpec();
    struct Case
    {
        const char* name;
        std::function<void(OVFontSpec&)> change;
        bool equal;
    };
    // Each change touches one field of a fresh sample, so a field left out of == makes its own row
    // fail. Names compare exactly: letter case and a trailing blank count.
    const Case cases[] = {
        {"unchanged", [](OVFontSpec&) {}, true},
        {"object id", [](OVFontSpec& s) { s.SetObjectID(7); }, true},
        {"family letter case", [](OVFontSpec& s) { s.SetFont("AB"); }, false},
        {"family", [](OVFontSpec& s) { s.SetFont("Ab "); }, false},
        {"size", [](OVFontSpec& s) { s.SetSize(13); }, false},
        {"style", [](OVFontSpec& s) { s.SetStyle(0x4); }, false},
        {"text colour", [](OVFontSpec& s) { s.SetTextColor(OVColor(1, 2, 4)); }, false},
        {"background", [](OVFontSpec& s) { s.SetBackColor(OVColor(4, 5, 7)); }, false},
        {"custom style", [](OVFontSpec& s) { s.SetCustomStyle(8); }, false},
        {"adornment style", [](OVFontSpec& s) { s.SetAdornmentStyle(0); }, false},
    };
    for (const Case& c : cases) {
        OVFontSpec other = MakeSampleFontSpec();
        c.change(other);
        EXPECT_EQ(base == other, c.equal) << c.name;
        EXPECT_EQ(base != other, !c.equal) << c.name;
    }
}

TEST(OVFontSpecTest, BinaryImageFollowsTheKeyOrder)
{
    OVFontSpec spec = MakeSampleFontSpec();
    OVMemObject memory(0, 128);
    KeyRecordingOStream writer(memory);
    spec.Write(writer);
    EXPECT_EQ(BytesOf(memory), Hex(kSampleFontSpecHex));
    EXPECT_EQ(TopLevelKeys(writer.mKeys),
              (std::vector<std::string>{"Name", "Size", "Style", "TextColor", "BackgroundColor",
                                        "CustomStyle", "AdornmentStyle"}));
    // Seven keys of the specification plus Red, Green and Blue for each of the two colours: 7 + 2
    // * 3 = 13.
    EXPECT_EQ(writer.mKeys.size(), 13u);
}

TEST(OVFontSpecTest, BinaryRoundTripRestoresEveryField)
{
    OVFontSpec spec = MakeSampleFontSpec();
    OVMemObject memory(0, 128);
    {
        OVOStream writer(memory);
        spec.Write(writer);
    }
    // Differs from the sample in every field, so a field that Read() skipped would keep a wrong
    // value.
    OVFontSpec read("previous", 99, 0x20000, kColorRed, kColorGreen, 3, 4);
    read.SetObjectID(5);
    OVIStream reader(memory);
    read.Read(reader);
    ExpectSameFontSpecFields(read, spec);
    EXPECT_TRUE(reader.IsAtEnd());
    // The object id is the stream's business, not the OVFontSpec's.
    EXPECT_EQ(read.GetObjectID(), 5);
}

TEST(OVFontSpecTest, StoredSizesAreKeptWithinWhatTheEngineHolds)
{
    struct Case
    {
        std::int32_t stored;
        std::int32_t read;
    };
    // Read() limits a size to 0 through 32767. 3080204 is 47 * 65536 + 12, so cutting it to 16
    // bits would give a believable 12 in place of 32767, and 32768 would turn into -32768. A
    // stored -1, the size that kDefaultGuiFont carries, comes back as 0.
    for (const Case c :
         {Case{12, 12}, Case{0, 0}, Case{32767, 32767}, Case{32768, 32767}, Case{3080204, 32767},
          Case{std::numeric_limits<std::int32_t>::max(), 32767}, Case{-1, 0},
          Case{std::numeric_limits<std::int32_t>::min(), 0}}) {
        OVFontSpec spec = MakeSampleFontSpec();
        spec.SetSize(c.stored);
        OVMemObject memory(0, 128);
        {
            OVOStream writer(memory);
            spec.Write(writer);
        }
        OVFontSpec read("previous", 99, 0, kColorRed, kColorGreen, 3, 4);
        OVIStream reader(memory);
        read.Read(reader);
        EXPECT_EQ(read.GetSize(), c.read) << c.stored;
        EXPECT_EQ(read.GetFont(), spec.GetFont()) << "the rest reads as stored";
    }
}

TEST(OVFontSpecTest, MissingKeyKeepsItsField)
{
    // The sample without its custom style, as a keyed format lacking the
    // element would give it.
    OVMemObject memory(0, 128);
    Load(memory, Hex("00000002 4162 0000000C 00000005 00000001 00000002 00000003"
                     "00000004 00000005 00000006 FFFFFFFF"));
    // The bytes hold no custom style, so Read() must not consume any for the hidden key; if it
    // did, FFFFFFFF would land in the custom style and nothing would be left for the adornment
    // style.
    KeyHidingIStream reader(memory, {"CustomStyle"});
    OVFontSpec read("previous", 99, 0, kColorRed, kColorGreen, 31, 4);
    read.Read(reader);
    EXPECT_EQ(read.GetCustomStyle(), 31);
    EXPECT_EQ(read.GetAdornmentStyle(), -1);
    EXPECT_EQ(read.GetBackColor(), OVColor(4, 5, 6));
    // The hidden key was still asked for in its place, so Read() goes on past a missing key and
    // does not stop there.
    EXPECT_EQ(TopLevelKeys(reader.mAsked),
              (std::vector<std::string>{"Name", "Size", "Style", "TextColor", "BackgroundColor",
                                        "CustomStyle", "AdornmentStyle"}));
}

TEST(OVFontSpecTest, DefaultFontNameComesFromTheApplication)
{
    // Depends on no application being alive at this point; an earlier test that left one behind
    // would make it fail.
    EXPECT_EQ(OVFontSpec::GetDefaultFontName(), "");
    OVTestApp app;
    EXPECT_EQ(OVFontSpec::GetDefaultFontName(), "Courier Prime");
}

TEST(OVFontSpecTest, DefaultGuiFontIsAMarker)
{
    EXPECT_EQ(kDefaultGuiFont.GetFont(), "DefaultGuiFont");
    EXPECT_EQ(kDefaultGuiFont.GetSize(), -1);
    EXPECT_EQ(kDefaultGuiFont.GetStyle(), 0);
    EXPECT_EQ(kDefaultGuiFont.GetTextColor(), OVColor::Black());
    EXPECT_EQ(kDefaultGuiFont.GetBackColor(), OVColor::White());
    EXPECT_EQ(kDefaultGuiFont.GetCustomStyle(), 0);
    EXPECT_EQ(kDefaultGuiFont.GetAdornmentStyle(), 0);

    // Nothing but its values sets the marker apart, so a separately built specification with the
    // same values equals it, and a changed size turns it into an ordinary font.
    OVFontSpec marker("DefaultGuiFont", -1, 0, kColorBlack, kColorWhite, 0, 0);
    EXPECT_EQ(marker, kDefaultGuiFont);
    marker.SetSize(12);
    EXPECT_NE(marker, kDefaultGuiFont);
}

TEST_F(OVFontDescTest, DefaultHasNothingValid)
{
    OVFontDesc desc;
    EXPECT_EQ(desc.GetObjectID(), -1);
    ExpectSameFontSpecFields(desc,
                             OVFontSpec("Courier Prime", 12, 0, kColorBlack, kColorWhite, 0, 0));
    ExpectValidity(desc, {false, false, 0, false, false, false, false}, "default");
    EXPECT_FALSE(desc.HasAnyValid());

    desc.SetSize(14);
    ExpectValidity(desc, {false, true, 0, false, false, false, false}, "after SetSize");
    EXPECT_EQ(desc.GetSize(), 14);
    EXPECT_TRUE(desc.HasAnyValid());
}

TEST(OVFontDescNoAppTest, DefaultFamilyIsEmptyWithoutAnApplication)
{
    EXPECT_EQ(OVFontDesc().GetFont(), "");
}

TEST_F(OVFontDescTest, FromSpecificationEverythingIsValid)
{
    const OVFontDesc desc(MakeSampleFontSpec());
    ExpectSameFontSpecFields(desc, MakeSampleFontSpec());
    // All styles valid means the low 28 bits; the top four stay clear, so a comparison with -1
    // would not recognise it.
    ExpectValidity(desc, {true, true, 0x0FFFFFFF, true, true, true, true}, "from OVFontSpec");
    EXPECT_NE(static_cast<std::uint32_t>(desc.GetValidStyles()), 0xFFFFFFFFu);
}

TEST_F(OVFontDescTest, EachSetterMarksItsOwnField)
{
    struct Case
    {
        const char* name;
        std::function<void(OVFontDesc&)> set;
        Validity validity;
    };
    // Each setter marks its own field and no other. SetStyle(0x5) marks just the bits it was
    // given, so the mask becomes 0x5 and not the full one.
    const Case cases[] = {
        {"font",
         [](OVFontDesc& d) { d.SetFont("Ab"); },
         {true, false, 0, false, false, false, false}},
        {"style",
         [](OVFontDesc& d) { d.SetStyle(0x5); },
         {false, false, 0x5, false, false, false, false}},
        {"text colour",
         [](OVFontDesc& d) { d.SetTextColor(kColorRed); },
         {false, false, 0, true, false, false, false}},
        {"background",
         [](OVFontDesc& d) { d.SetBackColor(kColorRed); },
         {false, false, 0, false, true, false, false}},
        {"custom style",
         [](OVFontDesc& d) { d.SetCustomStyle(3); },
         {false, false, 0, false, false, true, false}},
        {"adornment style",
         [](OVFontDesc& d) { d.SetAdornmentStyle(-1); },
         {false, false, 0, false, false, false, true}},
    };
    for (const Case& c : cases) {
        OVFontDesc desc;
        c.set(desc);
        ExpectValidity(desc, c.validity, c.name);
        EXPECT_TRUE(desc.HasAnyValid()) << c.name;
    }
    // Through the base class too: the setters are virtual.
    OVFontDesc desc;
    OVFontSpec& spec = desc;
    spec.SetStyle(0x2);
    EXPECT_EQ(desc.GetValidStyles(), 0x2);
}

TEST_F(OVFontDescTest, SetStyleMasksOnlyItsBits)
{
    OVFontDesc desc(MakeSampleFontSpec());
    // The mask starts full from the specification and shrinks to 0x5: SetStyle() replaces it and
    // does not add to it. MakeStyle(0x5) differs, as it has all styles valid.
    desc.SetStyle(0x5);
    EXPECT_EQ(desc.GetValidStyles(), 0x5);
    EXPECT_EQ(desc.GetStyle(), 0x5);
}

TEST_F(OVFontDescTest, ValidityWritersLeaveTheValues)
{
    OVFontDesc desc(MakeSampleFontSpec());
    desc.SetFontValid(false);
    desc.SetSizeValid(false);
    // Bit 0x1 is still set in the style but no longer valid; the mask hides a bit without clearing
    // it.
    desc.SetValidStyles(0x4);
    desc.SetTextColorValid(false);
    desc.SetBackgroundColorValid(false);
    desc.SetCustomStyleValid(false);
    desc.SetAdornmentStyleValid(false);
    ExpectValidity(desc, {false, false, 0x4, false, false, false, false}, "cleared");
    ExpectSameFontSpecFields(desc, MakeSampleFontSpec());

    desc.SetAllValid(true);
    ExpectValidity(desc, {true, true, 0x0FFFFFFF, true, true, true, true}, "all valid");
    desc.SetAllValid(false);
    ExpectValidity(desc, {false, false, 0, false, false, false, false}, "none valid");
    EXPECT_FALSE(desc.HasAnyValid());
    ExpectSameFontSpecFields(desc, MakeSampleFontSpec());
}

TEST_F(OVFontDescTest, CopyKeepsTheValidity)
{
    OVFontDesc desc = OVFontDesc::MakeAddStyles(0x4);
    desc.SetCustomStyle(9);
    const OVFontDesc copy(desc);
    ExpectValidity(copy, {false, false, 0x4, false, false, true, false}, "copy");
    EXPECT_EQ(copy.GetCustomStyle(), 9);
    EXPECT_EQ(copy, desc);
}

TEST_F(OVFontDescTest, Makers)
{
    struct Case
    {
        const char* name;
        OVFontDesc desc;
        Validity validity;
        std::int32_t style;
    };
    // The style makers differ in what they leave open. MakeStyle(0x5) has all bits valid, so the
    // unset ones mean off. MakeAddStyles(0x5) speaks for 0x1 and 0x4 and for no others.
    // MakeRemoveStyles(0x4) has 0x4 valid with a style of 0, so that one bit means off.
    const Case cases[] = {
        {"font", OVFontDesc::MakeFont("Ab"), {true, false, 0, false, false, false, false}, 0},
        {"size", OVFontDesc::MakeSize(14), {false, true, 0, false, false, false, false}, 0},
        {"style",
         OVFontDesc::MakeStyle(0x5),
         {false, false, 0x0FFFFFFF, false, false, false, false},
         0x5},
        {"add styles",
         OVFontDesc::MakeAddStyles(0x5),
         {false, false, 0x5, false, false, false, false},
         0x5},
        {"remove styles",
         OVFontDesc::MakeRemoveStyles(0x4),
         {false, false, 0x4, false, false, false, false},
         0},
        {"text colour",
         OVFontDesc::MakeTextColor(kColorRed),
         {false, false, 0, true, false, false, false},
         0},
        {"background",
         OVFontDesc::MakeBackColor(kColorRed),
         {false, false, 0, false, true, false, false},
         0},
        {"custom style",
         OVFontDesc::MakeCustomStyle(3),
         {false, false, 0, false, false, true, false},
         0},
        {"adornment style",
         OVFontDesc::MakeAdornmentStyle(-1),
         {false, false, 0, false, false, false, true},
         0},
    };
    for (const Case& c : cases) {
        ExpectValidity(c.desc, c.validity, c.name);
        EXPECT_EQ(c.desc.GetStyle(), c.style) << c.name;
    }
    EXPECT_EQ(OVFontDesc::MakeFont("Ab").GetFont(), "Ab");
    EXPECT_EQ(OVFontDesc::MakeSize(14).GetSize(), 14);
    EXPECT_EQ(OVFontDesc::MakeTextColor(kColorRed).GetTextColor(), kColorRed);
    EXPECT_EQ(OVFontDesc::MakeBackColor(kColorRed).GetBackColor(), kColorRed);
    EXPECT_EQ(OVFontDesc::MakeCustomStyle(3).GetCustomStyle(), 3);
    EXPECT_EQ(OVFontDesc::MakeAdornmentStyle(-1).GetAdornmentStyle(), -1);
    // Everything else keeps the defaults.
    ExpectSameFontSpecFields(OVFontDesc::MakeSize(12), OVFontDesc());
}

TEST_F(OVFontDescTest, EqualityIgnoresInvalidFields)
{
    struct Case
    {
        const char* name;
        OVFontDesc a;
        OVFontDesc b;
        bool equal;
    };
    OVFontDesc sizeOnlyValidIn14 = OVFontDesc::MakeSize(14);
    OVFontDesc sizeInvalid14;
    // SetSize() marks the size valid, so the flag has to be cleared after it; the other order
    // would leave a valid 14.
    sizeInvalid14.SetSize(14);
    sizeInvalid14.SetSizeValid(false);
    OVFontDesc nameInvalid = OVFontDesc::MakeFont("Other");
    nameInvalid.SetFontValid(false);
    OVFontDesc styleMaskedA = OVFontDesc::MakeAddStyles(0x1);
    OVFontDesc styleMaskedB = OVFontDesc::MakeAddStyles(0x1);
    // The qualified call goes round the virtual setter and changes the style word alone; a plain
    // SetStyle(0x3) would have set the mask to 0x3 too.
    styleMaskedB.OVFontSpec::SetStyle(0x3);
    OVFontDesc styleUnmasked;
    styleUnmasked.OVFontSpec::SetStyle(0x3);

    // A value is compared when both sides have it valid and ignored when neither has; a flag set
    // on one side alone already makes them unequal. The style mask works as a switch, not as a
    // filter: with 0x1 in both masks, styles 0x1 and 0x3 differ although 0x2 lies outside the
    // mask, and with empty masks the style is not compared.
    const Case cases[] = {
        {"size invalid in both", sizeInvalid14, OVFontDesc(), true},
        {"size valid in one", sizeOnlyValidIn14, OVFontDesc(), false},
        {"size valid in both, equal", OVFontDesc::MakeSize(14), sizeOnlyValidIn14, true},
        {"size valid in both, differ", OVFontDesc::MakeSize(14), OVFontDesc::MakeSize(12), false},
        {"name invalid in both", nameInvalid, OVFontDesc(), true},
        {"names differ in case", OVFontDesc::MakeFont("ab"), OVFontDesc::MakeFont("AB"), false},
        {"masks differ", OVFontDesc::MakeAddStyles(0x1), OVFontDesc::MakeStyle(0x1), false},
        {"mask set, whole words compared", styleMaskedA, styleMaskedB, false},
        {"mask empty, style ignored", styleUnmasked, OVFontDesc(), true},
        {"colours", OVFontDesc::MakeTextColor(kColorRed), OVFontDesc::MakeTextColor(kColorRed),
         true},
        {"colours differ", OVFontDesc::MakeTextColor(kColorRed),
         OVFontDesc::MakeTextColor(kColorBlue), false},
        {"text against background", OVFontDesc::MakeTextColor(kColorRed),
         OVFontDesc::MakeBackColor(kColorRed), false},
        {"adornment", OVFontDesc::MakeAdornmentStyle(-1), OVFontDesc::MakeAdornmentStyle(0), false},
        {"custom", OVFontDesc::MakeCustomStyle(2), OVFontDesc::MakeCustomStyle(2), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << c.name;
        EXPECT_EQ(c.b == c.a, c.equal) << c.name;
        EXPECT_EQ(c.a != c.b, !c.equal) << c.name;
    }
}

TEST_F(OVFontDescTest, WrittenAsTheSpecificationThenTheFlags)
{
    OVFontDesc desc(MakeSampleFontSpec());
    desc.SetSizeValid(false);
    desc.SetValidStyles(0x4);
    desc.SetAdornmentStyleValid(false);
    OVMemObject memory(0, 128);
    KeyRecordingOStream writer(memory);
    desc.Write(writer);
    // Sixteen bytes follow the 46 of the specification: each flag takes two bytes and ValidStyles
    // four. The zero flags are those of the size and the adornment style, cleared above; 00000004
    // is the mask.
    EXPECT_EQ(BytesOf(memory),
              Hex(std::string(kSampleFontSpecHex) + "0001 0000 00000004 0001 0001 0001 0000"));
    std::vector<std::string> keys = kSpecKeys;
    for (const char* key : {"FontValid", "SizeValid", "ValidStyles", "TextColorValid",
                            "BackgroundColorValid", "CustomStyleValid", "AdornmentStyleValid"})
        keys.push_back(key);
    std::vector<std::string> written;
    // Takes out the two enclosing colour keys, which kSpecKeys does not list, leaving 11 + 7 = 18.
    for (const std::string& key : writer.mKeys) {
        if (key != "TextColor" && key != "BackgroundColor")
            written.push_back(key);
    }
    EXPECT_EQ(written, keys);

    OVFontDesc read;
    // The target starts with all flags set, so the ones that must come back false have to be read
    // and not just left alone.
    read.SetAllValid(true);
    OVIStream reader(memory);
    read.Read(reader);
    EXPECT_EQ(read, desc);
    // The == above passes over the invalid size and adornment style, so this checks that their
    // values were streamed as well.
    ExpectSameFontSpecFields(read, desc);
    ExpectValidity(read, {true, false, 0x4, true, true, true, false}, "read back");
}

TEST(OVFontSpecTest, XMLStreamRoundTrip)
{
    OVFontSpec spec = MakeSampleFontSpec();
    OVMemObject memory(0, 1024);
    {
        // The inner block ends the writer's life before the memory is rewound and read, so
        // anything its destructor writes is in place.
        OVXMLOStream writer("root", memory);
        WriteNamedObject(writer, "Font", spec);
    }
    memory.SetPosition(0);
    OVXMLIStream reader(memory);
    OVFontSpec read("previous", 99, 0x20000, kColorRed, kColorGreen, 3, 4);
    EXPECT_TRUE(ReadNamedObject(reader, "Font", read));
    ExpectSameFontSpecFields(read, spec);
}

TEST(OVFontSpecTest, XMLElementWithoutCustomStyleKeepsThePreviousValue)
{
    OVMemObject memory(0, 1024);
    // CustomStyle is left out between BackgroundColor and AdornmentStyle. The element after the
    // gap must still be found by its name, and the previous 31 must stay.
    LoadText(memory, "<root><Font><Name>Ab</Name><Size>12</Size><Style>5</Style>"
                     "<TextColor><Red>1</Red><Green>2</Green><Blue>3</Blue></TextColor>"
                     "<BackgroundColor><Red>4</Red><Green>5</Green><Blue>6</Blue>"
                     "</BackgroundColor><AdornmentStyle>-1</AdornmentStyle></Font></root>");
    OVXMLIStream reader(memory);
    OVFontSpec read("previous", 99, 0, kColorRed, kColorGreen, 31, 4);
    EXPECT_TRUE(ReadNamedObject(reader, "Font", read));
    EXPECT_EQ(read.GetCustomStyle(), 31);
    ExpectSameFontSpecFields(read,
                             OVFontSpec("Ab", 12, 5, OVColor(1, 2, 3), OVColor(4, 5, 6), 31, -1));
}

TEST_F(OVFontDescTest, XMLStreamRoundTrip)
{
    OVFontDesc desc = OVFontDesc::MakeAddStyles(0x4);
    desc.SetBackColor(kColorPaleYellow);
    OVMemObject memory(0, 2048);
    {
        OVXMLOStream writer("root", memory);
        WriteNamedObject(writer, "Font", desc);
    }
    memory.SetPosition(0);
    OVXMLIStream reader(memory);
    // Starts with all fields valid and mostly other values, so both the cleared flags and the
    // values under them have to come from the stream.
    OVFontDesc read(MakeSampleFontSpec());
    EXPECT_TRUE(ReadNamedObject(reader, "Font", read));
    ExpectSameFontSpecFields(read, desc);
    ExpectValidity(read, {false, false, 0x4, false, true, false, false}, "xml");
}
