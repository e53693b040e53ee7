/*
 * Checks how attributes are read and changed over a range of text, and how embedded items are
 * found. Tests set attributes through Examine or directly through the engine, and compare what
 * Examine answers with the engine's own records where the stored form matters. Readers give a
 * value and say whether it holds for the whole range; writers change only what is named as valid.
 * An insertion point that is also the selection works on the pending style, so such tests set the
 * selection first. The last tests compare whole run lists and style tables, because one combined
 * pass has to leave the same records as separate calls.
 */
#include "Examine.h"

#include "FontDescReading.h"
#include "OVEmbeddedRef.h"
#include "OVFontDesc.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVUndoMgr.h"
#include "QuireAttributes.h"
#include "QuireDocument.h"
#include "QuireEmbedCallback.h"
#include "QuireEmbeds.h"
#include "QuireEngine.h"
#include "QuireEngineMemory.h"
#include "QuireMemory.h"
#include "QuireRun.h"
#include "QuireSelection.h"
#include "QuireStyleInfo.h"
#include "QuireTextTestSupport.h"
#include "StUndoGroup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using ExamineTest = QuireTextTest;

// Reads the engine's record directly, so what Examine stored can be checked without Examine. The
// mask is not handed on, so the caller has to pass a range it knows to be of one style.
quire_style_info StyleAt(const OVQuireText& text, std::int32_t start, std::int32_t end)
{
    quire_style_info style{};
    quire_style_info mask{};
    const std::int32_t range[2] = {start, end};
    quire_get_style_info(text.GetQuireRef(), range, false, &style, &mask);
    return style;
}

// The engine's name field holds its length in the first byte and the characters after it: "Courier
// Orvane" puts 14 there. Only the name is marked in the mask, so the other font fields keep their
// values. The name has to fit in the field behind the length byte.
void SetEngineFont(OVQuireText& text, std::int32_t start, std::int32_t end, const std::string& name)
{
    quire_font_info font{};
    quire_font_info mask{};
    font.name[0] = static_cast<std::uint8_t>(name.size());
    std::memcpy(font.name + 1, name.data(), name.size());
    std::memset(mask.name, 0xFF, sizeof mask.name);
    const std::int32_t range[2] = {start, end};
    quire_set_font_info(text.GetQuireRef(), range, &font, &mask, 0);
}

// An embedded header field of the program at the offset.
void InsertItem(OVQuireText& text, std::int32_t offset)
{
    OVEmbeddedRef field(OVEmbeddedRef::kHeaderField, offset, 0);
    quire_memory_ref block = SerializeToEngineMemory(field);
    // The bytes are copied while the block is locked, so the block can be unlocked and disposed of
    // before the item is made from the copy.
    const std::string data(static_cast<const char*>(quire_lock_memory(block)),
                           static_cast<std::size_t>(quire_get_memory_byte_size(block)));
    quire_unlock_memory(block);
    quire_dispose_memory(block);
    quire_memory_ref item =
        quire_new_embed_ref(GetQuireGlobals(), OVEmbeddedRef::kQuireEmbedType, data.data(),
                            static_cast<std::int32_t>(data.size()), 0x150000, 0, 0, false);
    quire_insert_embed(text.GetQuireRef(), item, offset, 0, QuireEmbedCallback, 0, 0);
}

// A global, because the engine's callback is given no pointer to data of the test; it has to be
// set back to 0 before the calls to be counted.
int gAdjustCalls = 0;

// Put into the style records in place of their own procedure, so a count of 0 shows that the
// engine was not asked to change the insertion style.
std::int32_t CountAdjust(quire_document_ref, quire_style_info*, std::int32_t)
{
    ++gAdjustCalls;
    return 0;
}

TEST_F(ExamineTest, AttributesAreValidOnlyWhereOneValueCoversTheRange)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello world");
    SetEngineFont(text, 0, 5, "Courier Orvane");
    SetEngineFont(text, 5, 11, "Other Family");
    Examine& examine = text.GetExamine();
    bool valid = true;

    // Over a mixed range the value is that of its first run, and only the flag tells that the rest
    // differs.
    EXPECT_EQ(examine.GetFontName(OVRangeSpec(0, 11), valid), "Courier Orvane");
    EXPECT_FALSE(valid);
    EXPECT_EQ(examine.GetFontName(OVRangeSpec(6, 11), valid), "Other Family");
    EXPECT_TRUE(valid);
    // No size was set yet and both fonts have the default of 12, so a change of font alone does
    // not make the size mixed.
    EXPECT_EQ(examine.GetSize(OVRangeSpec(0, 11), valid), 12);
    EXPECT_TRUE(valid);

    examine.SetSize(18, 0, OVRangeSpec(6, 11));
    EXPECT_EQ(examine.GetSize(OVRangeSpec(6, 11), valid), 18);
    EXPECT_TRUE(valid);
    examine.GetSize(OVRangeSpec(0, 11), valid);
    EXPECT_FALSE(valid);

    const OVColor red(0xFFFF, 0, 0);
    examine.SetTextColor(red, 0, OVRangeSpec(0, 5));
    examine.SetBackColor(red, 0, OVRangeSpec(0, 5));
    EXPECT_EQ(examine.GetTextColor(OVRangeSpec(0, 5), valid), red);
    EXPECT_TRUE(valid);
    EXPECT_EQ(examine.GetBackColor(OVRangeSpec(0, 5), valid), red);
    EXPECT_TRUE(valid);
    examine.GetTextColor(OVRangeSpec(0, 11), valid);
    EXPECT_FALSE(valid);
    examine.GetBackColor(OVRangeSpec(0, 11), valid);
    EXPECT_FALSE(valid);
    // The engine reads a size of 0 as 12 points.
    quire_style_info zero{};
    quire_style_info sizeOnly{};
    // All bits set mark the size as the one field to write, and the style record beside it is all
    // zeros, so a size of 0 is stored.
    sizeOnly.point_size = -1;
    const std::int32_t world[2] = {6, 11};
    quire_set_style_info(text.GetQuireRef(), world, &zero, &sizeOnly, 0);
    EXPECT_EQ(examine.GetSize(OVRangeSpec(6, 11), valid), 12);
    // Puts back the 18 that the direct write replaced, which the last check reads.
    examine.SetSize(18, 0, OVRangeSpec(6, 11));

    // The colour changed nothing else.
    EXPECT_EQ(examine.GetFontName(OVRangeSpec(6, 11), valid), "Other Family");
    EXPECT_EQ(examine.GetSize(OVRangeSpec(6, 11), valid), 18);
}

// A whole font description is read with one read of the fonts and one of the
// style records: each field and its validity is what that field's own getter
// answers, over single runs, ranges across runs, insertion points and the
// selection, whose pending style is read.
TEST_F(ExamineTest, AFontDescriptionIsEachAttributeAsItsGetterAnswersIt)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello brave world");
    Examine& examine = text.GetExamine();
    SetEngineFont(text, 0, 6, "Courier Orvane");
    SetEngineFont(text, 6, 17, "Other Family");
    examine.SetSize(18, 0, OVRangeSpec(3, 9));
    examine.SetStyles(1, 1, 0, OVRangeSpec(0, 9));
    examine.SetStyles(4, 4, 0, OVRangeSpec(6, 12));
    examine.SetTextColor(OVColor(0xFFFF, 0, 0), 0, OVRangeSpec(6, 11));
    examine.SetBackColor(OVColor(0, 0, 0xFFFF), 0, OVRangeSpec(12, 17));
    examine.SetCustomStyle(3, true, 0, OVRangeSpec(0, 11));
    examine.SetAdornmentStyle(2, true, 0, OVRangeSpec(8, 17));
    // Makes offset 4 the insertion point, so the size of 30 set next is kept as pending for what
    // is typed there and changes no character.
    quire_set_selection(text.GetQuireRef(), 4, 4, 0, false);
    examine.SetSize(30, 0, OVRangeSpec(4, 4));

    // Ranges inside one run, across several, and empty ones: 4..4 is the selection with its
    // pending size, 0..0 and 17..17 are the ends of the 17 characters, and 40..40 lies beyond
    // them, where both ways of reading still have to agree.
    const std::vector<std::pair<std::int32_t, std::int32_t>> ranges = {
        {0, 3},  {3, 6}, {6, 9},   {12, 17}, {0, 17}, {2, 14},
        {9, 11}, {4, 4}, {10, 10}, {17, 17}, {0, 0},  {40, 40}};
    for (const auto& [start, end] : ranges) {
        SCOPED_TRACE(std::to_string(start) + ".." + std::to_string(end));
        const OVRangeSpec range(start, end);
        const OVFontDesc desc = ReadFontDesc(text, range);
        bool valid = false;
        EXPECT_EQ(desc.GetFont(), examine.GetFontName(range, valid));
        // Each getter writes the same flag again, so it has to be compared before the next getter
        // runs.
        EXPECT_EQ(desc.IsFontValid(), valid);
        EXPECT_EQ(desc.GetSize(), examine.GetSize(range, valid));
        EXPECT_EQ(desc.IsSizeValid(), valid);
        std::int32_t bits = 0;
        EXPECT_EQ(desc.GetStyle(), examine.GetStyles(range, bits));
        EXPECT_EQ(desc.GetValidStyles(), bits);
        EXPECT_EQ(desc.GetTextColor(), examine.GetTextColor(range, valid));
        EXPECT_EQ(desc.IsTextColorValid(), valid);
        EXPECT_EQ(desc.GetBackColor(), examine.GetBackColor(range, valid));
        EXPECT_EQ(desc.IsBackgroundColorValid(), valid);
        EXPECT_EQ(desc.GetCustomStyle(), examine.GetCustomStyle(range, valid));
        EXPECT_EQ(desc.IsCustomStyleValid(), valid);
        EXPECT_EQ(desc.GetAdornmentStyle(), examine.GetAdornmentStyle(range, valid));
        EXPECT_EQ(desc.IsAdornmentStyleValid(), valid);
    }
    // The table reaches a pending style, uniform fields and mixed ones.
    EXPECT_EQ(ReadFontDesc(text, OVRangeSpec(4, 4)).GetSize(), 30);
    // The back colour was set over exactly 12 to 17, so it is uniform there, while the font
    // changes at 6 and cannot be uniform from 0 to 17.
    EXPECT_TRUE(ReadFontDesc(text, OVRangeSpec(12, 17)).IsBackgroundColorValid());
    EXPECT_FALSE(ReadFontDesc(text, OVRangeSpec(0, 17)).IsFontValid());
    // 5 joins the bits 1 and 4. Bit 1 covers only 0 to 9 and bit 4 only 6 to 12, so neither holds
    // over all of 2 to 14.
    EXPECT_EQ(ReadFontDesc(text, OVRangeSpec(2, 14)).GetValidStyles() & 5, 0);
}

TEST_F(ExamineTest, EachStyleBitStoresItsEngineParameterAndReadsBackAsTheBit)
{
    struct Case
    {
        std::int32_t bit;
        // The place of the parameter in the engine's array of styles.
        int entry;
        // What that place holds once the bit is set: -1 for a plain switch, or an amount such as 3
        // or 75.
        std::int16_t stored;
    };
    const Case cases[] = {
        {kBoldStyle, 0, -1},      {kUnderlineStyle, 2, -1},  {kSuperScriptStyle, 12, 3},
        {kSubScriptStyle, 13, 3}, {kSmallCapsStyle, 17, 75}, {kAllCapsStyle, 15, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bit);
        // A new text for each case, so that no bit of an earlier case is left to upset the exact
        // comparison.
        OVQuireText text(nullptr, nullptr);
        SetText(text, "Hello world");
        Examine& examine = text.GetExamine();
        examine.SetStyles(c.bit, c.bit, 0, OVRangeSpec(0, 5));
        EXPECT_EQ(StyleAt(text, 0, 5).styles[c.entry], c.stored);
        std::int32_t validBits = 0;
        EXPECT_EQ(examine.GetStyles(OVRangeSpec(0, 5), validBits), c.bit);
        // Over a range of one style every bit is valid, the ones that are off as well.
        EXPECT_EQ(validBits, OVFontDesc::kAllStyles);
        // Across styled and plain text the bit is not uniform.
        EXPECT_EQ(examine.GetStyles(OVRangeSpec(0, 11), validBits) & c.bit, c.bit);
        // The bit is still in the value, which comes from the styled start of the range, but it is
        // missing from the valid bits because " world" does not have it.
        EXPECT_EQ(validBits & c.bit, 0);
    }
}

TEST_F(ExamineTest, OnlyTheValidBitsChange)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello");
    Examine& examine = text.GetExamine();
    examine.SetStyles(kBoldStyle | kItalicStyle, kBoldStyle | kItalicStyle, 0, OVRangeSpec(0, 5));
    // Names only italic as valid and gives it as off, so italic is cleared and bold, which is not
    // named, stays.
    examine.SetStyles(0, kItalicStyle, 0, OVRangeSpec(0, 5));
    std::int32_t validBits = 0;
    EXPECT_EQ(examine.GetStyles(OVRangeSpec(0, 5), validBits), kBoldStyle);
}

TEST_F(ExamineTest, TheRelativeSizeAndOverlayEntriesNeverChange)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello");
    quire_style_info style{};
    quire_style_info mask{};
    // Written through the engine, to have a value other than 0 that a wrong write would disturb.
    style.styles[kQuireRelativeSize] = 6;
    mask.styles[kQuireRelativeSize] = -1;
    const std::int32_t all[2] = {0, 5};
    quire_set_style_info(text.GetQuireRef(), all, &style, &mask, 0);
    Examine& examine = text.GetExamine();

    // With -1 every bit is valid, and 0x300000 sets two high bits besides bold. Only bold may
    // reach the record: the relative size keeps its 6 and the overlay its 0.
    examine.SetStyles(0x300000 | kBoldStyle, -1, 0, OVRangeSpec(0, 5));
    EXPECT_EQ(StyleAt(text, 0, 5).styles[kQuireRelativeSize], 6);
    EXPECT_EQ(StyleAt(text, 0, 5).styles[kQuireOverlaySheet], 0);
    EXPECT_NE(StyleAt(text, 0, 5).styles[kQuireBold], 0);
    // Clearing every bit leaves them too.
    examine.SetStyles(0, -1, 0, OVRangeSpec(0, 5));
    EXPECT_EQ(StyleAt(text, 0, 5).styles[kQuireRelativeSize], 6);
    EXPECT_EQ(StyleAt(text, 0, 5).styles[kQuireBold], 0);
}

TEST_F(ExamineTest, AnInsertionPointReadsAndWritesThePendingStyle)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello");
    quire_set_selection(text.GetQuireRef(), 5, 5, 0, false);
    Examine& examine = text.GetExamine();
    // The range is the selection, so the engine works on what is typed next.
    examine.SetSize(24, 0, OVRangeSpec(5, 5));
    bool valid = false;
    EXPECT_EQ(examine.GetSize(OVRangeSpec(5, 5), valid), 24);
    // The stored character before the caret still has 12 points; the 24 belongs only to what will
    // be typed.
    EXPECT_EQ(examine.GetSize(OVRangeSpec(4, 5), valid), 12);
    // The engine keeps point sizes with 16 bits of fraction, so 12 points are stored as 12 << 16 =
    // 786432.
    EXPECT_EQ(StyleAt(text, 0, 5).point_size, 12 << 16);
}

TEST_F(ExamineTest, TheCustomAndAdornmentStylesChangeOnlyWhenTheyDiffer)
{
    OVUndoMgr undoManager;
    OVQuireText text(&undoManager, nullptr);
    SetText(text, "Hello");
    quire_set_selection(text.GetQuireRef(), 5, 5, 0, false);
    Examine& examine = text.GetExamine();
    const OVRangeSpec caret(5, 5);
    // Gives the caret known tags, so that setting the same ones again below is a change to
    // nothing.
    examine.SetCustomStyle(7, true, 0, caret);
    examine.SetAdornmentStyle(-1, true, 0, caret);
    bool valid = false;
    EXPECT_EQ(examine.GetCustomStyle(caret, valid), 7);
    EXPECT_TRUE(valid);
    EXPECT_EQ(examine.GetAdornmentStyle(caret, valid), -1);

    // Every style record counts the engine's changes of the insertion style.
    {
        // The document is held only within this scope, so the setters below work on it after it
        // has been let go.
        StLockedDocument d(text.GetQuireRef());
        auto* styles = static_cast<quire_style_info*>(quire_lock_memory(d->style_table));
        for (std::int32_t i = 0; i < quire_get_memory_count(d->style_table); ++i)
            styles[i].procs.adjust_insertion_style = CountAdjust;
        quire_unlock_memory(d->style_table);
    }
    // The first two calls were made before the counter was in place; the reset makes the count
    // depend on nothing but the calls that follow.
    gAdjustCalls = 0;
    {
        // Ends with the scope, before the undo count is read, so a group in which nothing changed
        // is seen to leave no entry.
        StUndoGroup group(&text, OVQuireText::kUndoFormat);
        examine.SetCustomStyle(7, true, 0, caret);
        examine.SetAdornmentStyle(-1, true, 0, caret);
        // The value differs, but it is given as not valid, so it must not be set either; the 7
        // read back below shows that.
        examine.SetCustomStyle(9, false, 0, caret);
    }
    EXPECT_EQ(gAdjustCalls, 0);
    EXPECT_EQ(undoManager.GetUndoCount(), 0);
    EXPECT_EQ(examine.GetCustomStyle(caret, valid), 7);

    examine.SetCustomStyle(8, true, 0, caret);
    // One tag that really differs costs one change of the insertion style, and the other tag stays
    // as it was.
    EXPECT_EQ(gAdjustCalls, 1);
    EXPECT_EQ(examine.GetCustomStyle(caret, valid), 8);
    EXPECT_EQ(examine.GetAdornmentStyle(caret, valid), -1);
}

TEST_F(ExamineTest, ATagThatDiffersAnywhereInTheRangeIsSetOverAllOfIt)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "Hello world");
    Examine& examine = text.GetExamine();
    examine.SetAdornmentStyle(-1, true, 0, OVRangeSpec(0, 5));
    bool valid = true;
    examine.GetAdornmentStyle(OVRangeSpec(0, 11), valid);
    EXPECT_FALSE(valid);
    // The range starts with -1 already and has 0 after offset 5. A setter that compared only the
    // start would find nothing to do, so it has to take a mixed range as different.
    examine.SetAdornmentStyle(-1, true, 0, OVRangeSpec(0, 11));
    EXPECT_EQ(examine.GetAdornmentStyle(OVRangeSpec(0, 11), valid), -1);
    EXPECT_TRUE(valid);
    EXPECT_EQ(examine.GetCustomStyle(OVRangeSpec(0, 11), valid), 0);
}

TEST_F(ExamineTest, EmbeddedItemsAreFoundFromEitherSide)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "ab cd ef");
    // The later item goes in first, so that its offset is still that of the plain text. The one
    // put in at 2 then moves it from 6 to 8.
    InsertItem(text, 6);
    InsertItem(text, 2);
    // Eight characters and two places for each item: 8 + 2 + 2.
    ASSERT_EQ(text.GetTextLength(), 12);
    const Examine& examine = text.GetExamine();

    std::int32_t offset = 0;
    EXPECT_EQ(examine.FindEmbedFrom(false, offset).GetType(), OVEmbeddedRef::kHeaderField);
    EXPECT_EQ(offset, 2);
    // Offset 3 is past the start of the first item, so the search goes on to the next one at 8.
    offset = 3;
    EXPECT_NE(examine.FindEmbedFrom(false, offset).GetHandle(), nullptr);
    EXPECT_EQ(offset, 8);
    offset = 12;
    EXPECT_NE(examine.FindEmbedFrom(true, offset).GetHandle(), nullptr);
    EXPECT_EQ(offset, 8);
    // Going back, an item that starts at the offset itself is not counted, so from 8 the search
    // finds the one at 2. This lets a caller step from item to item with the offset it was given.
    offset = 8;
    EXPECT_NE(examine.FindEmbedFrom(true, offset).GetHandle(), nullptr);
    EXPECT_EQ(offset, 2);
    offset = 9;
    EXPECT_EQ(examine.FindEmbedFrom(false, offset).GetHandle(), nullptr);
    // A search without a result sets the offset to -1, so it cannot be used again as a place in
    // the text.
    EXPECT_EQ(offset, -1);

    // The answer comes back in the range. Searching back puts the item's offset, 8, in the end and
    // leaves the start alone; searching forward puts it, 2, in the start.
    OVGenericRange<int> range{0, 12};
    EXPECT_NE(examine.FindEmbedInRange(true, range).GetHandle(), nullptr);
    EXPECT_EQ(range.mStart, 0);
    EXPECT_EQ(range.mEnd, 8);
    range = {0, 12};
    EXPECT_NE(examine.FindEmbedInRange(false, range).GetHandle(), nullptr);
    EXPECT_EQ(range.mStart, 2);
    // The end is exclusive: the item at 8 is outside 4 to 8. The forward search that fails leaves
    // its -1 in the start.
    range = {4, 8};
    EXPECT_EQ(examine.FindEmbedInRange(false, range).GetHandle(), nullptr);
    EXPECT_EQ(range.mStart, -1);
    // The selection is searched as the selection.
    quire_set_selection(text.GetQuireRef(), 0, 12, 0, false);
    range = {0, 12};
    EXPECT_NE(examine.FindEmbedInRange(true, range).GetHandle(), nullptr);
    EXPECT_EQ(range.mEnd, 8);
}

TEST_F(ExamineTest, NothingIsSearchedBeforeTheStartOrInAnEmptyRange)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, "ab");
    // At the very start, so that a search back from 0 or in the range 0 to 0 would find it if it
    // took in the character at its limit.
    InsertItem(text, 0);
    const Examine& examine = text.GetExamine();
    std::int32_t offset = 0;
    const OVEmbeddedRef none = examine.FindEmbedFrom(true, offset);
    EXPECT_EQ(none.GetHandle(), nullptr);
    EXPECT_EQ(none.GetType(), 0);
    EXPECT_EQ(offset, -1);
    OVGenericRange<int> empty{0, 0};
    EXPECT_EQ(examine.FindEmbedInRange(true, empty).GetHandle(), nullptr);
    // The search went back, so the -1 is in the end of the range.
    EXPECT_EQ(empty.mEnd, -1);
}

// The style runs of a text, each with the identity part of its record, and
// the identity parts of the whole style table in its order.
struct StyleState
{
    std::vector<std::pair<std::int32_t, std::string>> mRuns;
    std::vector<std::string> mTable;
    // Compares the runs and the table entry by entry in order, so the same styles stored in
    // another order count as different.
    bool operator==(const StyleState&) const = default;
};

// Takes the leading bytes of the record, as many as the identity part has, as a string. Two
// records are then equal when these bytes are; what lies behind them does not count.
std::string IdentityOf(const quire_style_info& style)
{
    return {reinterpret_cast<const char*>(&style), sizeof(quire_style_identity)};
}

StyleState StyleStateOf(const OVQuireText& text)
{
    StyleState state;
    // Keeps the document locked while its tables are read; the state holds copies, so it stays
    // usable after the lock is gone.
    StLockedDocument d(text.GetQuireRef());
    // The table is copied first because the runs below look up their identities in it.
    const auto* styles = quire_records_of<quire_style_info>(d->style_table);
    for (std::int32_t i = 0; i < quire_get_memory_count(d->style_table); ++i)
        state.mTable.push_back(IdentityOf(styles[i]));
    const auto* runs = quire_records_of<quire_run>(d->style_runs);
    // Each run is kept with the identity it points to and not with its index. An index outside the
    // table gives an empty string, so nothing is read past the end.
    for (std::int32_t i = 0; i < quire_get_memory_count(d->style_runs); ++i)
        state.mRuns.emplace_back(runs[i].offset, runs[i].index < state.mTable.size()
                                                     ? state.mTable[runs[i].index]
                                                     : std::string());
    return state;
}

// "Hello" is at 0 to 5, "brave" at 6 to 11, "new" at 12 to 15 and "world" at 16 to 21, with
// exclusive ends; the ranges of the tests below rest on these offsets.
constexpr const char* kMixedText = "Hello brave new world";

// Runs of their own over "brave" (bold, custom style 3) and "new" (size 18,
// adornment 2) of kMixedText.
void FormatMixedText(OVQuireText& text)
{
    Examine& examine = text.GetExamine();
    examine.SetStyles(kBoldStyle, kBoldStyle, 0, OVRangeSpec(6, 11));
    examine.SetCustomStyle(3, true, 0, OVRangeSpec(6, 11));
    examine.SetSize(18, 0, OVRangeSpec(12, 15));
    examine.SetAdornmentStyle(2, true, 0, OVRangeSpec(12, 15));
}

// The same runs and the same style table in the same order, which a saved
// file holds, whether the attributes go in one pass or one by one.
TEST_F(ExamineTest, AFontDescriptionLeavesTheRecordsOfItsAttributesSetOneAtATime)
{
    OVFontDesc everything = OVFontDesc::MakeAddStyles(kItalicStyle | kUnderlineStyle);
    // Negative, so that the combined pass is held to what the separate calls do below, which take
    // the absolute value, 14.
    everything.SetSize(-14);
    everything.SetTextColor(OVColor(0, 0xFFFF, 0));
    everything.SetBackColor(OVColor(0xFFFF, 0, 0));
    everything.SetCustomStyle(3);
    everything.SetAdornmentStyle(2);
    OVFontDesc exactStyle = OVFontDesc::MakeStyle(kUnderlineStyle);
    // A tag of 0 that is set is not the same as no tag: over 3 to 18 it has to replace the 3 on
    // "brave".
    exactStyle.SetCustomStyle(0);
    OVFontDesc tagsOnly;
    tagsOnly.SetCustomStyle(3);
    tagsOnly.SetAdornmentStyle(2);
    struct Case
    {
        const char* mName;
        OVFontDesc mDesc;
        OVRangeSpec mRange;
    };
    // The formatted text has runs starting at 0, 6, 11, 12 and 15. The ranges cover them all,
    // match one, split one from 7 to 10, or cross several. The range 0 to 5 lies in the first run,
    // whose plain style also serves the blank at 11 and the text from 15 on, so changing it must
    // not change those.
    const Case cases[] = {
        {"every attribute over every run", everything, OVRangeSpec(0, 21)},
        {"every attribute over one whole run", everything, OVRangeSpec(6, 11)},
        {"every attribute inside one run", everything, OVRangeSpec(7, 10)},
        {"every attribute in a run whose record others share", everything, OVRangeSpec(0, 5)},
        {"the whole style and a tag", exactStyle, OVRangeSpec(3, 18)},
        {"tags already uniform in the range", tagsOnly, OVRangeSpec(7, 10)},
        {"tags uniform in part of the range", tagsOnly, OVRangeSpec(6, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        OVQuireText combined(nullptr, nullptr);
        SetText(combined, kMixedText);
        FormatMixedText(combined);
        EXPECT_TRUE(combined.ApplyFontDesc(c.mDesc, c.mRange, 0));

        OVQuireText separate(nullptr, nullptr);
        SetText(separate, kMixedText);
        FormatMixedText(separate);
        Examine& examine = separate.GetExamine();
        const OVFontDesc& desc = c.mDesc;
        // The size, style and colour calls are made only for valid fields, while the two tag
        // setters are handed the validity and decide themselves. A call can add records to the
        // style table, whose order is compared, so the order of these calls is part of what the
        // combined pass has to match.
        if (desc.IsSizeValid())
            examine.SetSize(std::abs(desc.GetSize()), 0, c.mRange);
        if (desc.GetValidStyles() != 0)
            examine.SetStyles(desc.GetStyle(), desc.GetValidStyles(), 0, c.mRange);
        if (desc.IsTextColorValid())
            examine.SetTextColor(desc.GetTextColor(), 0, c.mRange);
        if (desc.IsBackgroundColorValid())
            examine.SetBackColor(desc.GetBackColor(), 0, c.mRange);
        examine.SetCustomStyle(desc.GetCustomStyle(), desc.IsCustomStyleValid(), 0, c.mRange);
        examine.SetAdornmentStyle(desc.GetAdornmentStyle(), desc.IsAdornmentStyleValid(), 0,
                                  c.mRange);

        EXPECT_TRUE(StyleStateOf(combined) == StyleStateOf(separate));
        // Also compares what a reader is told about the range, on top of the stored records.
        EXPECT_EQ(combined.GetFontDesc(c.mRange), separate.GetFontDesc(c.mRange));
    }
}

TEST_F(ExamineTest, ADescriptionWithoutAttributesBesideTheFontChangesNothing)
{
    OVQuireText text(nullptr, nullptr);
    SetText(text, kMixedText);
    FormatMixedText(text);
    const StyleState before = StyleStateOf(text);
    // The font is not among the attributes this call sets, so a description with nothing else
    // gives it nothing to do and it answers false.
    EXPECT_FALSE(text.GetExamine().SetAttributes(OVFontDesc::MakeFont("Courier Orvane"), 0,
                                                 OVRangeSpec(0, 21)));
    EXPECT_TRUE(StyleStateOf(text) == before);
}

} // namespace
