/*
 * Pins down the colour type and the helpers around it: component storage and range checks, the
 * fixed palette, lookups by index, pale tints, and conversion to and from floats. The stream tests
 * write a colour with WriteColor into a memory object and read it back with ReadColor, in binary
 * and in XML, including missing and out-of-range components. The selection colour is the one piece
 * of shared state here; the test that replaces its source does so through a scope object that
 * restores it. Most tests walk a table and print the row's name or input when a check fails.
 */
#include "OVColor.h"
#include "OVIDataStream.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVODataStream.h"
#include "OVOStream.h"
#include "OVTestApp.h"
#include "OVXMLIStream.h"
#include "OVXMLOStream.h"

#include "ColorTestSupport.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <utility>

namespace {

// Puts the built-in selection colour back whatever a test installed.
class StSelectionColorSource
{
public:
    // The source is static state of OVColor and so outlives the test unless it is reset. Anything
    // the function captures by reference must live longer than this object.
    explicit StSelectionColorSource(std::function<OVColor()> source)
    {
        OVColor::SetSelectionColorSource(std::move(source));
    }
    // An empty function stands for the built-in colour. Being in a destructor, the reset also
    // happens when a test returns early or throws.
    ~StSelectionColorSource() { OVColor::SetSelectionColorSource({}); }
};

} // namespace

TEST(OVColorTest, DefaultIsBlack)
{
    const OVColor color;
    EXPECT_EQ(color, kColorBlack);
    EXPECT_EQ(color, OVColor(0, 0, 0));
}

TEST(OVColorTest, ComponentsAreStoredUnchecked)
{
    OVColor color(1, 2, 3);
    EXPECT_EQ(color.GetRed(), 1);
    EXPECT_EQ(color.GetGreen(), 2);
    EXPECT_EQ(color.GetBlue(), 3);
    color.SetRed(-1);
    color.SetGreen(70000);
    color.SetBlue(65535);
    // Setters and constructor agree in keeping -1 and 70000 as they are; range checking is left to
    // IsValidComponent.
    EXPECT_EQ(color, OVColor(-1, 70000, 65535));
}

TEST(OVColorTest, EqualityNeedsEveryComponent)
{
    const OVColor color(10, 20, 30);
    EXPECT_TRUE(color == OVColor(10, 20, 30));
    EXPECT_FALSE(color != OVColor(10, 20, 30));
    // Each of these differs from the colour in just one component, so a comparison that skipped a
    // component would fail here.
    EXPECT_NE(color, OVColor(11, 20, 30));
    EXPECT_NE(color, OVColor(10, 21, 30));
    EXPECT_NE(color, OVColor(10, 20, 31));
}

TEST(OVColorTest, ValidComponentsAreSixteenBit)
{
    struct Case
    {
        int value;
        bool valid;
    };
    // Both edges are tested from either side: 0 and 65535 pass, -1 and 65536 do not.
    const Case cases[] = {{0, true},
                          {65535, true},
                          {65536, false},
                          {-1, false},
                          {std::numeric_limits<int>::min(), false},
                          {std::numeric_limits<int>::max(), false}};
    for (const Case& c : cases)
        EXPECT_EQ(OVColor::IsValidComponent(c.value), c.valid) << c.value;
}

TEST(OVColorTest, NamedColorsHaveTheirValues)
{
    struct Case
    {
        const char* name;
        OVColor color;
        int red;
        int green;
        int blue;
    };
    // The literals are repeated here on purpose: a changed constant then fails the test instead of
    // changing the expectation along with it.
    const Case cases[] = {
        {"PaleBlue", kColorPaleBlue, 47031, 57311, 65021},
        {"RevisionTan", kRevisionTan, 65021, 61937, 51143},
        {"RevisionPink", kRevisionPink, 65021, 52428, 54484},
        {"RevisionYellow", kRevisionYellow, 65021, 65535, 43947},
        {"Granite", kColorGranite, 32896, 32896, 32896},
        {"Orange", kColorOrange, 65535, 51400, 0},
        {"Purple", kColorPurple, 35209, 22359, 53199},
        {"HighlightGreen", kHighlightGreen, 13107, 65535, 0},
        {"RevisionCherry", kRevisionCherry, 64507, 42148, 46260},
        {"Charcoal", kColorCharcoal, 9766, 9766, 9766},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.color, OVColor(c.red, c.green, c.blue)) << c.name;
    // Two objects with one value: the font menu's and the highlighting's.
    EXPECT_EQ(kColorYellow, kHighlightYellow);
}

TEST(OVColorTest, NoteColorsByIndex)
{
    struct Case
    {
        int index;
        OVColor color;
    };
    // Indexes 0 to 7 have entries of their own; 8 and -1 lie just outside and fall back to black,
    // which is also the colour of index 0.
    const Case cases[] = {{0, kColorBlack}, {1, kColorRed},   {2, kColorOrange}, {3, kColorYellow},
                          {4, kColorGreen}, {5, kColorBlue},  {6, kColorPurple}, {7, kColorGranite},
                          {8, kColorBlack}, {-1, kColorBlack}};
    for (const Case& c : cases)
        EXPECT_EQ(GetNoteColor(c.index), c.color) << c.index;
}

TEST(OVColorTest, RevisionPageColorsByIndex)
{
    struct Case
    {
        int index;
        OVColor color;
    };
    // Outside 1 to 9 the result is white, not black as for notes. Index 0 is white as well, so a
    // caller cannot tell it from an index out of range.
    const Case cases[] = {{0, kColorWhite},      {1, kRevisionBlue},   {2, kRevisionPink},
                          {3, kRevisionYellow},  {4, kRevisionGreen},  {5, kRevisionGoldenrod},
                          {6, kRevisionBuff},    {7, kRevisionSalmon}, {8, kRevisionCherry},
                          {9, kRevisionTan},     {10, kColorWhite},    {-1, kColorWhite},
                          {1000000, kColorWhite}};
    for (const Case& c : cases)
        EXPECT_EQ(GetRevisionPageColor(c.index), c.color) << c.index;
}

TEST(OVColorTest, RevisionPageColorTest)
{
    // Runs from 0 to 10 so that white, the result at both ends, is shown to count as a page colour
    // too.
    for (int index = 0; index <= 10; ++index)
        EXPECT_TRUE(IsRevisionPageColor(GetRevisionPageColor(index))) << index;
    EXPECT_FALSE(IsRevisionPageColor(kColorBlack));
    EXPECT_FALSE(IsRevisionPageColor(kColorYellow));
    EXPECT_FALSE(IsRevisionPageColor(OVColor(50886, 60909, 65277)));
}

TEST(OVColorTest, PaleTintOfSceneColors)
{
    struct Case
    {
        const char* name;
        OVColor color;
        OVColor tint;
    };
    // Three kinds of row: scene colours with a tint of their own, the triple -1 that becomes
    // white, and everything else, which comes back unchanged. Since a tint maps to itself,
    // applying the function twice does no harm.
    const Case cases[] = {
        {"red", kColorRed, kColorPaleRed},
        {"green", kColorGreen, kColorPaleGreen},
        {"blue", kColorBlue, kColorPaleBlue},
        {"yellow", kColorYellow, kColorPaleYellow},
        {"orange", kColorOrange, kColorPaleOrange},
        {"magenta", kColorMagenta, kColorPaleMagenta},
        {"granite", kColorGranite, kColorPaleGranite},
        {"no colour", OVColor(-1, -1, -1), kColorWhite},
        {"outside the palette", kColorCyan, kColorCyan},
        {"purple is no scene colour", kColorPurple, kColorPurple},
        {"a tint is its own tint", kColorPaleRed, kColorPaleRed},
        {"only all three -1", OVColor(-1, -1, 0), OVColor(-1, -1, 0)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetPaleTint(c.color), c.tint) << c.name;
}

TEST(OVColorTest, DefaultNamedColorsInOrder)
{
    const std::vector<OVColor> expected = {kColorRed,  kColorOrange,  kColorYellow, kColorGreen,
                                           kColorBlue, kColorMagenta, kColorGranite};
    // Vector equality compares order and length too, so a swapped or an added colour fails.
    EXPECT_EQ(GetDefaultNamedColors(), expected);
}

TEST(OVColorTest, WrittenAsThreeKeyedLongs)
{
    OVMemObject memory(0, 64);
    KeyRecordingOStream writer(memory);
    OVOStream& result = WriteColor(writer, OVColor(65535, 0, 32768));
    // The stream itself is returned, by reference, so that calls can be chained.
    EXPECT_EQ(&result, &writer);
    EXPECT_EQ(writer.mKeys, (std::vector<std::string>{"Red", "Green", "Blue"}));
    // Each component takes four bytes, high byte first: 65535 is 0000FFFF and 32768 is 00008000.
    // Twelve bytes are the whole record, as the keys leave no trace in this format.
    EXPECT_EQ(BytesOf(memory), Hex("0000FFFF 00000000 00008000"));
}

TEST(OVColorTest, DataStreamRoundTrip)
{
    OVTestApp app;
    OVMemObject memory(0, 64);
    {
        OVODataStream writer(memory);
        WriteColor(writer, OVColor(65535, 0, 32768));
    }
    OVIDataStream reader(memory);
    // Starts from values that differ from the expected ones, so a component left unread would
    // show.
    OVColor color(1, 2, 3);
    OVIStream& result = ReadColor(reader, color);
    EXPECT_EQ(&result, &reader);
    EXPECT_EQ(color, OVColor(65535, 0, 32768));
}

TEST(OVColorTest, StoredComponentsBeyondSixteenBitsAreClampedWhenRead)
{
    OVTestApp app;
    struct Case
    {
        std::int32_t stored;
        int read;
    };
    // The range after reading is -1 to 65535, not 0 to 65535: 65536 comes down to 65535 and -2
    // comes up to -1. Keeping -1 lets the "no colour" triple survive being stored.
    for (const Case c :
         {Case{32768, 32768}, Case{-1, -1}, Case{65536, 65535}, Case{760690000, 65535},
          Case{std::numeric_limits<std::int32_t>::max(), 65535}, Case{-2, -1},
          Case{std::numeric_limits<std::int32_t>::min(), -1}}) {
        OVMemObject memory(0, 64);
        {
            OVODataStream writer(memory);
            WriteColor(writer, OVColor(c.stored, 0, 65535));
        }
        OVIDataStream reader(memory);
        OVColor color(1, 2, 3);
        ReadColor(reader, color);
        EXPECT_EQ(color, OVColor(c.read, 0, 65535)) << c.stored;
    }
}

TEST(OVColorTest, MissingComponentReadsAsZero)
{
    // Only "Red" and "Blue" are stored.
    OVMemObject memory(0, 64);
    // Eight bytes, just enough for two components. If the hidden key still consumed its four,
    // green would become 0x5678 and nothing would be left for blue.
    Load(memory, Hex("00001234 00005678"));
    KeyHidingIStream reader(memory, {"Green"});
    OVColor color(7, 7, 7);
    ReadColor(reader, color);
    // All three keys are asked for in order even though the second is not there.
    EXPECT_EQ(reader.mAsked, (std::vector<std::string>{"Red", "Green", "Blue"}));
    // Green is set to 0 and does not keep the 7 it had before.
    EXPECT_EQ(color, OVColor(0x1234, 0, 0x5678));
}

TEST(OVColorTest, FloatComponentsAreTruncated)
{
    struct Case
    {
        float value;
        int component;
    };
    // The float is scaled by 65535 and the fraction dropped: 0.5 gives 32767.5 and so 32767, and
    // 0.99999 gives about 65534.3 and so 65534.
    const Case cases[] = {
        {1.0f, 65535},
        {0.5f, 32767},
        {0.0f, 0},
        {0.99999f, 65534},
        // Out of range: the nearest end, never an undefined conversion.
        {1.5f, 65535},
        {-0.25f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 65535},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OVColor::FromFloatComponents(c.value, 0.0f, 0.0f).GetRed(), c.component)
            << c.value;
    // Three different values in one call show that the components are not mixed up.
    EXPECT_EQ(OVColor::FromFloatComponents(1.0f, 0.5f, 0.0f), OVColor(65535, 32767, 0));
    EXPECT_EQ(OVColor::FromFloatComponents(0.0f, 0.0f, 1.0f), OVColor(0, 0, 65535));
}

TEST(OVColorTest, FloatRoundTripIsExactAtTheEnds)
{
    for (int value : {0, 65535}) {
        const float f = OVColor::ToFloatComponent(value);
        EXPECT_EQ(OVColor::FromFloatComponents(f, f, f), OVColor(value, value, value)) << value;
    }
    EXPECT_EQ(OVColor::ToFloatComponent(65535), 1.0f);
    // In between the way back may lose one.
    for (int value : {1, 257, 32768, 65534}) {
        // The quotient by 65535 is rounded to a float. If it lands slightly low, scaling it back
        // gives just under the integer and truncation takes one off, hence the range from value -
        // 1 to value.
        const int back =
            OVColor::FromFloatComponents(OVColor::ToFloatComponent(value), 0, 0).GetRed();
        EXPECT_GE(back, value - 1) << value;
        EXPECT_LE(back, value) << value;
    }
}

TEST(OVColorTest, StandardColors)
{
    struct Case
    {
        const char* name;
        OVColor color;
        int value;
    };
    const Case cases[] = {{"LightGray", OVColor::LightGray(), 52428},
                          {"MediumGray", OVColor::MediumGray(), 34952},
                          {"PaleGray", OVColor::PaleGray(), 56797},
                          {"PalestGray", OVColor::PalestGray(), 61166},
                          {"Black", OVColor::Black(), 0},
                          {"White", OVColor::White(), 65535}};
    for (const Case& c : cases)
        EXPECT_EQ(c.color, OVColor(c.value, c.value, c.value)) << c.name;
}

TEST(OVColorTest, SelectionColorComesFromTheInstalledSource)
{
    // Read before any source is installed, for comparison after the scope has ended.
    const OVColor builtIn = OVColor::SelectionColor();
    EXPECT_TRUE(OVColor::IsValidComponent(builtIn.GetRed()));
    // These two are captured by reference, so they are declared outside the block and outlive the
    // installed source.
    int calls = 0;
    OVColor platform(100, 200, 300);
    {
        StSelectionColorSource source([&] {
            ++calls;
            return platform;
        });
        EXPECT_EQ(OVColor::SelectionColor(), platform);
        EXPECT_EQ(calls, 1);
        // Each call asks again: the user may have changed the colour.
        platform = OVColor(1, 2, 3);
        EXPECT_EQ(OVColor::SelectionColor(), platform);
        OVColor::RefreshStandardColors();
        // Two calls come from SelectionColor and the third from RefreshStandardColors, which asks
        // the source again but leaves black and white as they were.
        EXPECT_EQ(calls, 3);
        EXPECT_EQ(OVColor::Black(), kColorBlack);
        EXPECT_EQ(OVColor::White(), kColorWhite);
    }
    EXPECT_EQ(OVColor::SelectionColor(), builtIn);
}

TEST(OVColorTest, XMLStreamRoundTrip)
{
    OVMemObject memory(0, 256);
    {
        OVXMLOStream writer("root", memory);
        WriteColor(writer, OVColor(65535, 0, 32768));
    }
    // Copied with an explicit length, so no terminating zero is needed in the memory object.
    const std::string text(memory.GetData(), static_cast<std::size_t>(memory.GetLength()));
    EXPECT_NE(text.find("<Red>65535</Red>"), std::string::npos) << text;
    EXPECT_NE(text.find("<Green>0</Green>"), std::string::npos) << text;
    EXPECT_NE(text.find("<Blue>32768</Blue>"), std::string::npos) << text;

    // Back to the start, so that the reader begins at the root element.
    memory.SetPosition(0);
    OVXMLIStream reader(memory);
    OVColor color(1, 2, 3);
    ReadColor(reader, color);
    EXPECT_EQ(color, OVColor(65535, 0, 32768));
}

TEST(OVColorTest, XMLElementWithoutAComponentReadsItAsZero)
{
    // Blue stands before red and green is absent: elements are found by name, not by position, and
    // the missing one gives 0 in place of the old 2.
    const std::string text = "<root><Blue>5</Blue><Red>7</Red></root>";
    OVMemObject memory(0, 256);
    memory.Write(text.data(), static_cast<std::int32_t>(text.size()));
    memory.SetPosition(0);
    OVXMLIStream reader(memory);
    OVColor color(1, 2, 3);
    ReadColor(reader, color);
    EXPECT_EQ(color, OVColor(7, 0, 5));
}
