/*
 * Checks how offsets become selection records, and how those records become caret positions and
 * highlight shapes. Tests set a selection by character offsets, mostly without drawing, and read
 * it back as a low and high pair, as single records or as a region. Each range takes two records,
 * one per end, and a record stays stale until its position is computed. Expected rectangles run
 * top, left, bottom, right and are built from the fixture's advance and line height, so a
 * horizontal edge is a character count times the advance. Shapes and memory blocks that a test
 * allocates are disposed of by that test.
 */
#include "QuireSelectionTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class QuireSelectionTest : public QuireSelectionFixture
{
};

// The second range is given backwards, 30 to 25, and still counts as one. The pair 10 and 30 spans
// the unselected gap from 20 to 25 too, so it can't tell which text between is selected.
TEST_F(QuireSelectionTest, SelectionSpansTheLowestAndHighestOffsetOfAllRanges)
{
    Text(std::string(40, 'a'));
    quire_set_selection(mDocument, 10, 20, 0, false);
    quire_set_selection(mDocument, 30, 25, kQuireModAddRange, false);
    EXPECT_EQ(quire_get_selection_count(mDocument), 2);
    EXPECT_EQ(Selection(), std::make_pair(10, 30));
}

TEST_F(QuireSelectionTest, EqualEndsGiveAnInsertionPointAndSetTheAnchor)
{
    Text(std::string(40, 'a'));
    quire_set_selection(mDocument, 10, 20, 0, false);
    quire_set_selection(mDocument, 12, 12, 0, false);
    // An insertion point is not counted as a range, so the count drops to 0 although a position is
    // still held.
    EXPECT_EQ(quire_get_selection_count(mDocument), 0);
    EXPECT_EQ(Selection(), std::make_pair(12, 12));
    EXPECT_EQ(StLockedDocument(mDocument)->extend_anchor, 12);
}

TEST_F(QuireSelectionTest, OffsetsAreClampedAndMinusOneIsTheInsertionPoint)
{
    Text(std::string(40, 'a'));
    quire_set_selection(mDocument, 7, 7, 0, false);
    // Here -1 stands for the insertion point at 7, and 500 is cut to the text length of 40. Other
    // negative values have no such meaning: -20 below becomes 0.
    quire_set_selection(mDocument, -1, 500, 0, false);
    EXPECT_EQ(Selection(), std::make_pair(7, 40));
    quire_set_selection(mDocument, -20, 3, 0, false);
    EXPECT_EQ(Selection(), std::make_pair(0, 3));
}

// In "one two three" the words start at 0, 4 and 8. Offset 5 lies in "two" and moves back to 4,
// while 9 lies in "three" and moves on to 13, the end of the text.
TEST_F(QuireSelectionTest, WordModifierWidensBothEndsAndMarksTheRangeAsUnits)
{
    UseCharInfo(QuireWordCharInfo);
    Text("one two three");
    quire_set_selection(mDocument, 5, 9, kQuireModWord, false);
    EXPECT_EQ(Selection(), std::make_pair(4, 13));
    EXPECT_EQ(Record(0).flags, kQuireSelectionStale | kQuireSelectionUnits);
}

struct UnitCase
{
    std::int32_t modifiers;
    std::int32_t offset;
    std::int32_t start;
    std::int32_t end;
};

TEST_F(QuireSelectionTest, UnitsFollowTheModifierBits)
{
    UseCharInfo(QuireWordCharInfo);
    // The words are at 0 to 3, 4 to 7, 8 to 13 and 14 to 18, and the second paragraph starts at 8.
    // The bold run begins at 10, inside "three", so word, style run and paragraph each give a
    // different answer.
    Text("one two\rthree four");
    QuireEditStyles(mDocument, 10, 18, [](quire_style_info& s) { s.styles[kQuireBold] = 1; });
    BuildAll();
    const UnitCase cases[] = {
        {0x02, 5, 4, 7},    // word
        {0x42, 5, 4, 7},    // the word wins over the style run
        {0x40, 12, 10, 18}, // style run
        {0x04, 10, 8, 18},  // paragraph
        {0x00, 5, 5, 5},    // none
        {0x06, 5, 5, 5},    // two units: the offset itself
    };
    StLockedDocument d(mDocument);
    for (const UnitCase& c : cases) {
        SCOPED_TRACE(c.modifiers);
        // No case expects -1, so an output left unwritten fails the comparison.
        std::int32_t start = -1;
        std::int32_t end = -1;
        quire_find_unit(c.modifiers, d.Get(), c.offset, &start, &end, false);
        EXPECT_EQ(std::make_pair(start, end), std::make_pair(c.start, c.end));
    }
}

// The first line holds 55 letters and a space, so offset 56 is both its end and the start of the
// second line. The flag passed to CaretRect picks between the two places.
TEST_F(QuireSelectionTest, LineEndAffinityPutsTheCaretAtTheEndOfTheWrappedLine)
{
    const std::string first = std::string(55, 'a') + " ";
    Text(first + std::string(20, 'b'));
    BuildAll();
    ASSERT_EQ(Lines().front(), first);
    const std::int32_t wrap = static_cast<std::int32_t>(first.size());
    const quire_rect end_of_line = CaretRect(wrap, true);
    EXPECT_EQ(end_of_line.top, 0);
    EXPECT_EQ(end_of_line.left, wrap * kAdvance);
    const quire_rect next_line = CaretRect(wrap, false);
    EXPECT_EQ(next_line.top, kLineHeight);
    EXPECT_EQ(next_line.left, 0);
}

TEST_F(QuireSelectionTest, OffsetRectOfAStaleInsertionPointLeavesTheRecordStale)
{
    Text("abcdef");
    quire_set_selection(mDocument, 4, 4, 0, false);
    quire_rect rect{};
    EXPECT_TRUE(quire_get_offset_rect(mDocument, -1, &rect));
    EXPECT_EQ(rect, (quire_rect{0, 4 * kAdvance, kLineHeight, 4 * kAdvance + 1}));
    // The rectangle was worked out from a stale record, but asking for it must not store the
    // position or clear the mark.
    EXPECT_TRUE(Record().flags & kQuireSelectionStale);
}

TEST_F(QuireSelectionTest, InvalidatingLeavesRecordsBeforeTheMarkedBlockAlone)
{
    SetText(mDocument, std::string(30, 'a'), {10, 10, 10});
    BuildAll();
    quire_set_selection(mDocument, 2, 25, 0, false);
    {
        StLockedDocument d(mDocument);
        // Computing both ends clears their stale marks first; otherwise the check on the first
        // record could not hold and the one on the second would prove nothing.
        for (std::int32_t i = 0; i < 2; ++i)
            quire_compute_selection_point(d.Get(), &quire_selection_records(d.Get())[i]);
    }
    // Offsets 21 to 23 lie in the third block. The end at 25 is outside that range but in the same
    // block, so it goes stale, while the start at 2 in the first block keeps its position.
    quire_invalidate_range(mDocument, 21, 23);
    EXPECT_FALSE(Record(0).flags & kQuireSelectionStale);
    EXPECT_TRUE(Record(1).flags & kQuireSelectionStale);
    StLockedDocument d(mDocument);
    EXPECT_TRUE(d->attributes & kQuireSelectionChanged);
    EXPECT_EQ(Block(d, 2)->flags & kQuireBlockNew, kQuireBlockNew);
    EXPECT_FALSE(Block(d, 0)->flags & kQuireBlockRebuild);
}

TEST_F(QuireSelectionTest, MergingFindsTheFirstEmptyRange)
{
    Text(std::string(40, 'a'));
    quire_set_selection(mDocument, 1, 5, 0, false);
    quire_set_selection(mDocument, 9, 9, kQuireModAddRange, false);
    StLockedDocument d(mDocument);
    std::int32_t index = -1;
    EXPECT_EQ(quire_merge_empty_ranges(d.Get(), &index), 2);
    // The index counts records, not ranges: 1 to 5 takes records 0 and 1, so the empty range at 9
    // starts at 2.
    EXPECT_EQ(index, 2);
    EXPECT_EQ(d->selection_count, 1);
}

TEST_F(QuireSelectionTest, SnappingLeavesProtectedTextAndSplitsNoCharacter)
{
    UseCharInfo(QuireTestCharInfo);
    // The literal is split because a hex escape takes every hex digit that follows, and "cdef"
    // would be read as part of it. The text is nine characters long, with "c" at offset 3.
    Text("ab\x01"
         "cdefgh");
    QuireEditStyles(mDocument, 4, 6, [](quire_style_info& s) { s.styles[kQuireHidden] = 1; });
    StLockedDocument d(mDocument);
    d->attributes |= kQuireProtectText;
    quire_selection_record record{};
    record.offset = 5;
    // True means the offset was moved. With text protection on, 5 lies inside the hidden run from
    // 4 to 6 and goes to the run's end.
    EXPECT_TRUE(quire_snap_offset(d.Get(), &record));
    EXPECT_EQ(record.offset, 6);
    record.offset = 2; // the tail of "b\x01"
    EXPECT_TRUE(quire_snap_offset(d.Get(), &record));
    EXPECT_EQ(record.offset, 3);
    record.offset = 500;
    EXPECT_TRUE(quire_snap_offset(d.Get(), &record));
    EXPECT_EQ(record.offset, 9);
    record.offset = 1;
    EXPECT_FALSE(quire_snap_offset(d.Get(), &record));
}

TEST_F(QuireSelectionTest, ActiveStateReportsTheStateBefore)
{
    Text("abc");
    EXPECT_TRUE(quire_set_active_state(mDocument, 2, 0, false));
    std::int16_t first = 0;
    std::int16_t second = 0;
    quire_get_active_state(mDocument, &first, &second);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 1);
    // The answer is false because the state was still 2 when the call was made, though the call
    // itself sets 1.
    EXPECT_FALSE(quire_set_active_state(mDocument, 1, 0, false));
    quire_get_active_state(mDocument, &first, nullptr);
    EXPECT_EQ(first, 1);
}

} // namespace

namespace {

class QuireHighlightTest : public QuireSelectionFixture
{
protected:
    // Highlights the given offsets whatever the selection is, since a range is passed in; a null
    // range means the current selection, as other tests here use it. Only the bounding box comes
    // back, so a hole inside the highlight would not show.
    quire_rect HighlightBounds(std::int32_t start, std::int32_t end)
    {
        const std::int32_t range[2] = {start, end};
        quire_shape shape = quire_new_shape(&mMemory, nullptr);
        quire_get_hilite_region(mDocument, range, nullptr, shape);
        quire_rect bounds{};
        quire_get_shape_bounds(shape, &bounds);
        quire_dispose_shape(shape);
        return bounds;
    }
};

TEST_F(QuireHighlightTest, ARangeOnOneLineIsTheTextBetweenItsEnds)
{
    Text("abcdef");
    EXPECT_EQ(HighlightBounds(2, 4), (quire_rect{0, 2 * kAdvance, kLineHeight, 4 * kAdvance}));
    EXPECT_EQ(HighlightBounds(4, 2), HighlightBounds(2, 4));
}

// A line selected whole, as Shift+Home selects a one-line paragraph, is
// highlighted over its text only: from its indent, not the area's left
// edge, and below its paragraph's space above, not through it.
TEST_F(QuireHighlightTest, AWholeLineIsHighlightedOverItsTextOnly)
{
    Text("abc\rdefg");
    QuireEditParagraphs(mDocument, 4, 8, [](par_info& par) {
        par.top_extra = 6;
        par.indents.left_indent = 2 * kAdvance;
    });
    const std::int32_t top = kLineHeight + 6;
    // The four letters of "defg" start two advances in, so the right edge is at six. The top is
    // one line height plus the 6 of space above the paragraph.
    EXPECT_EQ(HighlightBounds(4, 8),
              (quire_rect{top, 2 * kAdvance, top + kLineHeight, 6 * kAdvance}));
    // Part of the line, the same way.
    EXPECT_EQ(HighlightBounds(5, 7),
              (quire_rect{top, 3 * kAdvance, top + kLineHeight, 5 * kAdvance}));
}

TEST_F(QuireHighlightTest, ALongSelectionLaysOutNothingBelowTheVisibleArea)
{
    constexpr std::int32_t kBlocks = 20;
    constexpr std::int32_t kBlockSize = 100;
    std::string text;
    for (std::int32_t i = 0; i < kBlocks; ++i)
        text += std::string(kBlockSize - 1, 'a') + "\r";
    SetText(mDocument, text, std::vector<std::int32_t>(kBlocks, kBlockSize));
    {
        // The visible area is cut to 50 high before the selection is set, so nearly all of the
        // 2000 characters lie below it.
        StLockedDocument d(mDocument);
        const quire_rect vis{0, 0, 50, kAreaWidth};
        quire_set_shape_rect(d->vis_area, &vis);
    }
    quire_set_selection(mDocument, 10, kBlocks * kBlockSize - 5, 0, false);
    quire_shape shape = quire_new_shape(&mMemory, nullptr);
    EXPECT_TRUE(quire_get_hilite_region(mDocument, nullptr, nullptr, shape));
    quire_rect bounds{};
    quire_get_shape_bounds(shape, &bounds);
    quire_dispose_shape(shape);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_GE(bounds.bottom, 50);
    EXPECT_EQ(bounds.right, kAreaWidth);
    StLockedDocument d(mDocument);
    std::int32_t unbuilt = 0;
    for (std::int32_t i = 0; i < kBlocks; ++i)
        unbuilt += (Block(d, i)->flags & kQuireBlockRebuild) != 0;
    // A block still marked for rebuilding was never laid out. At least 15 of the 20 must be, which
    // leaves some room for how many blocks the visible area reaches.
    EXPECT_GE(unbuilt, kBlocks - 5);
    EXPECT_TRUE(Block(d, kBlocks - 1)->flags & kQuireBlockRebuild);
}

TEST_F(QuireHighlightTest, StylesThatAreNeverHighlightedAreCutOut)
{
    Text("abcdefgh");
    QuireEditStyles(mDocument, 3, 5, [](quire_style_info& s) { s.style_flags |= 0x1; });
    quire_set_selection(mDocument, 1, 7, 0, false);
    quire_shape shape = quire_new_shape(&mMemory, nullptr);
    quire_get_hilite_region(mDocument, nullptr, nullptr, shape);
    // The cut runs from 3 to 5 advances and the selection from 1 to 7. The bounds would be the
    // same with or without the cut, so one point in the cut and one in the selected text are
    // tested instead.
    const quire_point inside_cut{5, 4 * kAdvance};
    const quire_point selected{5, 2 * kAdvance};
    EXPECT_EQ(quire_find_point_rect(shape, &inside_cut, nullptr, nullptr, nullptr), 0);
    EXPECT_NE(quire_find_point_rect(shape, &selected, nullptr, nullptr, nullptr), 0);
    quire_dispose_shape(shape);
}

} // namespace

namespace {

using QuireRangeBoundsTest = QuireHighlightTest;

TEST_F(QuireRangeBoundsTest, BoundsCoverTheRangesLinesAndAnswerTheFirstBaseline)
{
    Text("abcdef\rghijkl");
    quire_memory_ref list = quire_new_memory(&mMemory, 2 * sizeof(std::int32_t), 1, 0, true);
    quire_records_of<std::int32_t>(list)[0] = 4;
    quire_records_of<std::int32_t>(list)[1] = 2;
    quire_rect bounds{};
    EXPECT_EQ(quire_get_range_bounds(mDocument, list, true, false, &bounds), 3);
    EXPECT_EQ(bounds, (quire_rect{0, 2 * kAdvance, kLineHeight, 4 * kAdvance}));
    // Offset 9 is two letters into the second line, so the range now runs over the line end and
    // the box takes in both lines, back to the left edge.
    quire_records_of<std::int32_t>(list)[1] = 9;
    quire_get_range_bounds(mDocument, list, true, false, &bounds);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.bottom, 2 * kLineHeight);
    EXPECT_EQ(bounds.left, 0);
    quire_dispose_memory(list);
}

TEST_F(QuireRangeBoundsTest, AColumnRangeIsARectangleBetweenItsTwoEnds)
{
    Text("abcdef\rghijkl");
    quire_set_selection(mDocument, 1, 11, 0, false);
    {
        StLockedDocument d(mDocument);
        // Both ends are flagged as a column range before the region is asked for.
        for (std::int32_t i = 0; i < 2; ++i)
            quire_selection_records(d.Get())[i].flags |= kQuireSelectionColumnRange;
    }
    quire_shape shape = quire_new_shape(&mMemory, nullptr);
    quire_get_hilite_region(mDocument, nullptr, nullptr, shape);
    quire_rect bounds{};
    quire_get_shape_bounds(shape, &bounds);
    EXPECT_EQ(quire_count_shape_rects(shape), 1);
    // Offset 11 is four letters into the second line, which starts at 7. The two ends therefore
    // give columns 1 and 4, and one rectangle covers both lines between them, where an ordinary
    // range would follow the text from line to line.
    EXPECT_EQ(bounds, (quire_rect{0, kAdvance, 2 * kLineHeight, 4 * kAdvance}));
    quire_dispose_shape(shape);
}

} // namespace
