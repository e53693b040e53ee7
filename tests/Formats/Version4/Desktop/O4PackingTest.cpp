// The version-4 records decoded from packed items written out by hand (the
// engine's item codes spelled byte by byte): list records, repeats, strings,
// the optional items and the runs longer than their fields.

#include "O4Packing.h"
#include "O4DocumentPref.h"
#include "O4Element.h"
#include "O4FontPackObject.h"
#include "O4LockedDataObject.h"
#include "O4MoreContinued.h"
#include "O4NameObject.h"
#include "O4PackObjectArray.h"
#include "O4PageLayout.h"
#include "O4ParDataObject.h"
#include "O4ScriptNoteEmbeddedRef.h"
#include "OVFourFileFormatting.h"
#include "OVQuireText.h"
#include "QuireEngine.h"
#include "QuireMemory.h"
#include "QuireTextTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace {

// "01 37 41" as its bytes.
std::string V4Hex(const std::string& text)
{
    std::istringstream words(text);
    std::string bytes;
    std::string word;
    while (words >> word)
        bytes += static_cast<char>(std::stoi(word, nullptr, 16));
    return bytes;
}

std::string V4UpperHex(std::uint32_t value)
{
    std::ostringstream out;
    out << std::uppercase << std::hex << value;
    return out.str();
}

// A short (code 1) or long (code 2) number: its code, then its digits.
std::string V4Short(std::int32_t value)
{
    return std::string(1, '\x01') + (value < 0 ? "-" : "") +
           V4UpperHex(static_cast<std::uint32_t>(value < 0 ? -value : value));
}
std::string V4Long(std::int32_t value)
{
    return std::string(1, '\x02') + (value < 0 ? "-" : "") +
           V4UpperHex(static_cast<std::uint32_t>(value < 0 ? -value : value));
}
// A byte run: code 0, its length, a separator, the bytes.
std::string V4Run(const std::string& bytes)
{
    return std::string(1, '\x00') + V4UpperHex(static_cast<std::uint32_t>(bytes.size())) + "," +
           bytes;
}
// A Pascal string's run.
std::string V4Text(const std::string& text)
{
    return V4Run(std::string(1, static_cast<char>(text.size())) + text);
}
const std::string kV4End(1, '\x03');

} // namespace

class O4PackingTest : public QuireTextTest
{
protected:
    // A block of the engine holding the bytes, gone with the test.
    quire_memory_ref Block(const std::string& bytes)
    {
        quire_memory_ref block =
            quire_new_memory_from_bytes(GetQuireGlobals()->memory_globals, bytes.data(), 1,
                                        static_cast<std::int32_t>(bytes.size()));
        mBlocks.push_back(block);
        return block;
    }
    ~O4PackingTest() override
    {
        for (quire_memory_ref block : mBlocks)
            quire_dispose_memory(block);
    }

    template <class Kind> void Unpack(Kind& object, const std::string& bytes)
    {
        UnpackObject(object, Block(bytes));
    }

    std::vector<quire_memory_ref> mBlocks;
};

// The count is a signed 16-bit number: 0, negative counts and 40000 (negative
// in 16 bits) give nothing; runs missing behind the count give defaults.
TEST_F(O4PackingTest, ListRecordsReadTheirCountOfRuns)
{
    const std::string named = V4Run(V4Text("Ann") + kV4End);
    const struct
    {
        std::string mRecord;
        std::vector<std::string> mNames;
        std::size_t mRead;
    } cases[] = {
        {V4Hex("01 30 03"), {}, 0},
        {V4Hex("01 2D 33") + named + kV4End, {}, 0},
        {V4Hex("01 39 43 34 30") + named + kV4End, {}, 0},
        {V4Hex("01 32") + named + V4Run(V4Text("Bo") + kV4End) + kV4End, {"Ann", "Bo"}, 2},
        {V4Hex("01 33") + named + kV4End, {"Ann", "", ""}, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mNames.size());
        O4PackObjectArray list;
        UnpackObjectArray(list, Block(test.mRecord), O4NameObject());
        std::vector<std::string> names;
        for (std::size_t i = 0; i < list.GetCount(); ++i)
            names.push_back(list.GetAt(i).GetName());
        EXPECT_EQ(names, test.mNames);
        EXPECT_EQ(list.GetReadCount(), test.mRead);
    }
}

// A repeat code stands for the number before it; with a count byte, for
// that many numbers.
TEST_F(O4PackingTest, RepeatCodesReadThePreviousNumberAgain)
{
    O4LockedDataObject page;
    Unpack(page, V4Hex("02 31 46 81 81 03"));
    EXPECT_EQ(page.mPosition, 0x1F);
    EXPECT_EQ(page.mLevelIndex, 0x1F);
    EXPECT_EQ(page.mLockLevel, 0x1F);

    O4DocumentPref preferences;
    Unpack(preferences, V4Hex("01 34 C1 03 01 39 03"));
    EXPECT_EQ(preferences.mValues[0], 4);
    EXPECT_EQ(preferences.mValues[1], 4);
    EXPECT_EQ(preferences.mValues[2], 4);
    EXPECT_EQ(preferences.mValues[3], 4);
    EXPECT_EQ(preferences.mValues[4], 9);
    EXPECT_EQ(preferences.mValues[5], 0);
}

// The nested font is read by a walker of its own: a repeat inside it
// repeats the font's numbers, one among the element's own numbers the
// element's, the font run and the names between notwithstanding.
TEST_F(O4PackingTest, RepeatsInAnElementKeepToTheirOwnBlock)
{
    const std::string font = V4Text("Courier Orvane") + V4Text("") + V4Short(12) + V4Hex("82") +
                             V4Short(0) + V4Hex("81 81 81") + V4Short(1) + V4Hex("81") + kV4End;
    O4Element element;
    Unpack(element, V4Run(font) + V4Text("Action") + V4Text("Action") + V4Hex("81") + V4Short(7) +
                        V4Hex("81") + kV4End);
    EXPECT_EQ(element.mFont.mFontName, "Courier Orvane");
    EXPECT_EQ(element.mFont.mSize, 12);
    EXPECT_EQ(element.mFont.mStyle, 12);
    EXPECT_EQ(element.mFont.mAlignment, 1);
    EXPECT_EQ(element.GetName(), "Action");
    // The element's first number has no number of its own before it.
    EXPECT_EQ(element.mStyleID, 0);
    EXPECT_EQ(element.mParStyleID, 7);
    EXPECT_EQ(element.mLeftIndent, 7);
}

// Strings end at a NUL; runs longer than their field keep what fits.
TEST_F(O4PackingTest, StringsAreCutAtANulAndToTheirField)
{
    O4NameObject name;
    Unpack(name, V4Run(V4Hex("04 41 42 00 43")) + kV4End);
    EXPECT_EQ(name.GetName(), "AB");

    // 300 bytes: a length byte of 255 and 299 characters.
    O4NameObject longest;
    Unpack(longest, V4Run(V4Hex("FF") + std::string(299, 'x')) + kV4End);
    EXPECT_EQ(longest.GetName(), std::string(255, 'x'));

    // A length byte that promises more than the run brings.
    O4NameObject promised;
    Unpack(promised, V4Run(V4Hex("09 41 42")) + kV4End);
    EXPECT_EQ(promised.GetName(), "AB");
}

// Paragraph data: texts of at most 32 characters, and a bookmark only when
// a run stands after the label.
TEST_F(O4PackingTest, ParagraphDataKeepsThirtyTwoCharactersAndAnOptionalBookmark)
{
    O4ParDataObject without;
    Unpack(without, V4Long(10) + V4Long(20) + V4Text("12A") + V4Text(std::string(40, 'L')) +
                        V4Long(99) + kV4End);
    EXPECT_EQ(without.mStart, 10);
    EXPECT_EQ(without.mEnd, 20);
    EXPECT_EQ(without.mNumber, "12A");
    EXPECT_EQ(without.mLabel, std::string(32, 'L'));
    EXPECT_EQ(without.mBookmark, "");
    EXPECT_EQ(without.mValue, 99);

    O4ParDataObject with;
    Unpack(with,
           V4Long(10) + V4Long(20) + V4Text("") + V4Text("") + V4Text("Mark") + V4Long(5) + kV4End);
    EXPECT_EQ(with.mBookmark, "Mark");
    EXPECT_EQ(with.mValue, 5);
}

// A note without text goes from its length straight to the anchor's items.
TEST_F(O4PackingTest, ANoteWithoutTextReadsItsAnchorItemsNext)
{
    O4ScriptNoteEmbeddedRef note;
    Unpack(note, V4Short(1) + V4Long(0) + V4Short(1) + V4Long(9) + V4Long(0) + V4Long(10) +
                     V4Long(20) + V4Long(30) + V4Long(60) + V4Run(std::string(44, '\0')) + kV4End);
    EXPECT_EQ(note.mKind, 1);
    EXPECT_EQ(note.mTextLength, 0);
    EXPECT_EQ(note.GetText().GetTextLength(), 0);
    EXPECT_EQ(note.mAnchorFlag, 1);
    EXPECT_EQ(note.mMarkerID, 9);
    EXPECT_EQ(note.mAnchorRect, OVGenericRect<int>(20, 10, 40, 20));
}

// Item 11 of an element, written with the long code: 2 double, 3 triple,
// anything else single.
TEST_F(O4PackingTest, LineSpacingCodes)
{
    const std::pair<std::int32_t, std::int32_t> codes[] = {
        {2, 0x20000}, {3, 0x30000}, {0, 0}, {1, 0}, {4, 0}};
    for (const auto& [code, spacing] : codes) {
        SCOPED_TRACE(code);
        O4Element element;
        Unpack(element, V4Run(kV4End) + V4Text("Action") + V4Text("") + V4Short(1) + V4Short(2) +
                            V4Short(3) + V4Short(4) + V4Short(5) + V4Short(6) + V4Short(7) +
                            V4Long(code) + kV4End);
        EXPECT_EQ(element.mSpacingCode, code);
        EXPECT_EQ(OVFourFileFormatting::SpacingOfCode(element.mSpacingCode), spacing);
    }
}

// Header and footer margins of 0 and 0 stand for half an inch; any other
// pair stays.
TEST_F(O4PackingTest, PageLayoutMarginsOfZeroBecomeHalfAnInch)
{
    const struct
    {
        std::int32_t mHeader, mFooter, mReadHeader, mReadFooter;
    } cases[] = {{0, 18, 0, 18}, {0, 0, 36, 36}, {18, 0, 18, 0}, {24, 30, 24, 30}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.mHeader * 100 + test.mFooter);
        std::string record = V4Run(kV4End);
        for (std::int32_t value = 1; value <= 12; ++value)
            record += V4Short(value * 3);
        O4PageLayout layout;
        Unpack(layout, record + V4Short(test.mHeader) + V4Short(test.mFooter) + kV4End);
        EXPECT_EQ(layout.mHeaderMargin, test.mReadHeader);
        EXPECT_EQ(layout.mFooterMargin, test.mReadFooter);
        EXPECT_EQ(layout.mLeading, 36);
    }
}

// The navigator's record is read only when a run follows the eleven values.
TEST_F(O4PackingTest, DocumentPreferencesTakeTheNavigatorRecordOnlyWhenItIsThere)
{
    std::string values;
    for (std::int32_t value = 1; value <= 11; ++value)
        values += V4Short(value);

    O4DocumentPref eleven;
    Unpack(eleven, values + kV4End);
    EXPECT_EQ(eleven.mValues[10], 11);
    EXPECT_EQ(eleven.mLast, 0);

    O4DocumentPref last;
    Unpack(last, values + V4Short(77) + kV4End);
    EXPECT_EQ(last.mLast, 77);
    EXPECT_EQ(last.mNavigator.mFirst, 0);

    O4DocumentPref navigator;
    Unpack(navigator,
           values + V4Run(V4Run(kV4End) + V4Short(5) + V4Short(6) + kV4End) + V4Short(78) + kV4End);
    EXPECT_EQ(navigator.mNavigator.mFirst, 5);
    EXPECT_EQ(navigator.mNavigator.mSecond, 6);
    EXPECT_EQ(navigator.mLast, 78);
}

// The MORE and CONT'D texts are taken whole, NULs included, up to the 31
// characters of their field.
TEST_F(O4PackingTest, MoreAndContinuedTextsAreTakenWholeWithinTheirField)
{
    const std::string withNul("(MO\0RE)", 7);
    O4MoreContinued settings;
    Unpack(settings, V4Run(kV4End) + V4Short(1) + V4Short(0) + V4Short(1) + V4Short(0) +
                         V4Text(std::string(31, 'M')) + V4Text("") + V4Text(std::string(40, 'S')) +
                         V4Text(withNul) + V4Short(1) + kV4End);
    EXPECT_EQ(settings.mTexts[0], std::string(31, 'M'));
    EXPECT_EQ(settings.mTexts[1], "");
    EXPECT_EQ(settings.mTexts[2], std::string(31, 'S'));
    EXPECT_EQ(settings.mTexts[3], withNul);
    EXPECT_EQ(settings.mContinuedNumbers, 1);
    EXPECT_EQ(settings.mFlags[2], 1);
}

// The font's second text is read only where a run stands.
TEST_F(O4PackingTest, AFontWithoutItsSecondTextReadsTheRestInOrder)
{
    O4FontPackObject font;
    Unpack(font, V4Text("Courier Orvane") + V4Short(14) + V4Long(2) + V4Short(0xFFFF) + V4Short(0) +
                     V4Short(0) + V4Short(0) + V4Short(2) + V4Short(0) + kV4End);
    EXPECT_EQ(font.mFontName, "Courier Orvane");
    EXPECT_EQ(font.mSize, 14);
    EXPECT_EQ(font.mStyle, 2);
    EXPECT_EQ(font.mColor, OVColor(0xFFFF, 0, 0));
    EXPECT_EQ(font.mAlignment, 2);
}

// Runs and records cut short read as missing: defaults, no read past the
// data.
TEST_F(O4PackingTest, ItemsCutShortReadAsMissing)
{
    O4PackObjectArray list;
    UnpackObjectArray(list, Block(V4Hex("01 32 00 34 31 2C 01")), O4NameObject());
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.GetAt(0).GetName(), "");

    O4PackObjectArray many;
    UnpackObjectArray(many, Block(V4Short(30000) + kV4End), O4LockedDataObject());
    EXPECT_EQ(many.GetCount(), 30000u);

    O4LockedDataObject page;
    Unpack(page, V4Hex("02 31 32"));
    EXPECT_EQ(page.mPosition, 0x12);
    EXPECT_EQ(page.mLevelIndex, 0);
}
