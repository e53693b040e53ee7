/*
 * Checks how offsets, points and rectangles map onto each other, how caret verbs move the
 * selection, and how characters are found and ranges highlighted. Tests set text through the
 * shared fixture, issue queries or verbs, and read back a selection, an offset or a rect. An
 * insertion point is told from a range by the selection count, 0 for the first. A verb acts on the
 * selection left by the one before, so the order of calls within a test matters.
 */
#include "QuireBoundaries.h"
#include "QuireSelectionTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A stand-in for the point-to-offset hook: one offset per character cell
// of the first line, the text size below it.
std::int32_t GridHitTest(quire_document_ref document, const quire_point* point, std::int32_t,
                         quire_selection_record*)
{
    StLockedDocument d(document);
    if (point->v >= 12)
        return d->text_size;
    // The division truncates and the clamp keeps the answer within the text: h = 15 gives 2, h =
    // -20 gives -2 and then 0.
    return std::clamp(point->h / 7, 0, d->text_size);
}

class QuireQueriesTest : public QuireSelectionFixture
{
protected:
    quire_rect CharRect(std::int32_t offset)
    {
        quire_rect rect{};
        quire_get_char_rect(mDocument, offset, true, false, &rect);
        return rect;
    }

    // Takes the verb as 32 bits so that 0x8000 can be added without narrowing at the call; the
    // cast keeps the low 16 bits.
    void MoveCaret(std::int32_t verb)
    {
        quire_move_caret(mDocument, static_cast<std::int16_t>(verb), false);
    }
};

TEST_F(QuireQueriesTest, CharRectIsTheCharacterCellAndZeroWideAtTheTextEnd)
{
    Text("abcd");
    EXPECT_EQ(CharRect(1), (quire_rect{0, kAdvance, kLineHeight, 2 * kAdvance}));
    // Offset 4 is the text size, where no character stands, so left equals right; the 400 below is
    // held to the same place.
    EXPECT_EQ(CharRect(4), (quire_rect{0, 4 * kAdvance, kLineHeight, 4 * kAdvance}));
    EXPECT_EQ(CharRect(400), CharRect(4));
    StLockedDocument(mDocument)->display_offset = {5, 3};
    EXPECT_EQ(CharRect(1), (quire_rect{-5, kAdvance - 3, kLineHeight - 5, 2 * kAdvance - 3}));
}

TEST_F(QuireQueriesTest, LineEndStopsBeforeTheParagraphEnd)
{
    Text("abc\rdef");
    quire_set_selection(mDocument, 1, 1, 0, false);
    MoveCaret(kQuireCaretLineEnd);
    EXPECT_EQ(Record().offset, 3);
    EXPECT_FALSE(Record().flags & kQuireSelectionLineEnd);
    EXPECT_EQ(quire_get_selection_count(mDocument), 0);
}

TEST_F(QuireQueriesTest, LineEndOfAWrappedLineIsTheNextLineStartWithLineEndAffinity)
{
    const std::string first = std::string(55, 'a') + " ";
    Text(first + std::string(20, 'b'));
    quire_set_selection(mDocument, 3, 3, 0, false);
    MoveCaret(kQuireCaretLineEnd);
    EXPECT_EQ(Record().offset, static_cast<std::int32_t>(first.size()));
    EXPECT_TRUE(Record().flags & kQuireSelectionLineEnd);
    quire_rect rect{};
    quire_get_offset_rect(mDocument, -1, &rect);
    // Offset 56 is also where the second line starts; a top of 0 shows that the line-end flag
    // places the caret on the first.
    EXPECT_EQ(rect.top, 0);
}

TEST_F(QuireQueriesTest, LineStartAndTextEndsPlaceTheInsertionPoint)
{
    Text("abc\rdefgh");
    quire_set_selection(mDocument, 7, 7, 0, false);
    MoveCaret(kQuireCaretLineStart);
    EXPECT_EQ(Selection(), std::make_pair(4, 4));
    MoveCaret(kQuireCaretTextEnd);
    EXPECT_EQ(Selection(), std::make_pair(9, 9));
    MoveCaret(kQuireCaretTextStart);
    EXPECT_EQ(Selection(), std::make_pair(0, 0));
}

TEST_F(QuireQueriesTest, LineStartWithExtendClimbsOneLineEachTime)
{
    Text("abc\rdef\rghi");
    quire_set_selection(mDocument, 10, 10, 0, false);
    const std::int32_t extend_line_start = kQuireCaretLineStart | 0x8000;
    MoveCaret(extend_line_start);
    EXPECT_EQ(Selection(), std::make_pair(8, 10));
    MoveCaret(extend_line_start);
    // The start already stands at a line start, 8, so the verb goes on to the line above, from 8
    // to 4 and then 0, where it stays. The anchor at 10 never moves.
    EXPECT_EQ(Selection(), std::make_pair(4, 10));
    MoveCaret(extend_line_start);
    EXPECT_EQ(Selection(), std::make_pair(0, 10));
    MoveCaret(extend_line_start);
    EXPECT_EQ(Selection(), std::make_pair(0, 10));
}

TEST_F(QuireQueriesTest, WordVerbsStepOverWords)
{
    UseCharInfo(QuireWordCharInfo);
    Text("one two three");
    quire_set_selection(mDocument, 1, 1, 0, false);
    MoveCaret(kQuireCaretNextWord);
    EXPECT_EQ(Selection(), std::make_pair(4, 4));
    MoveCaret(kQuireCaretNextWord);
    EXPECT_EQ(Selection(), std::make_pair(8, 8));
    MoveCaret(kQuireCaretPreviousWord);
    EXPECT_EQ(Selection(), std::make_pair(4, 4));
}

TEST_F(QuireQueriesTest, OffsetAtPointOutsideThePageAreaIsTheTextEndBelowAndZeroAbove)
{
    Text("abcdef");
    StLockedDocument d(mDocument);
    const quire_rect page{0, 0, 100, kAreaWidth};
    quire_set_shape_rect(d->page_area, &page);
    d->hooks.hit_test = GridHitTest;
    const quire_point below{300, 10};
    const quire_point above{-5, 10};
    const quire_point inside{3, 2 * kAdvance + 1};
    EXPECT_EQ(quire_offset_at_point(mDocument, &below, 0, nullptr, nullptr), 6);
    EXPECT_EQ(quire_offset_at_point(mDocument, &above, 0, nullptr, nullptr), 0);
    std::int32_t range[2] = {-1, -1};
    EXPECT_EQ(quire_offset_at_point(mDocument, &inside, 0, nullptr, range), 2);
    // GridHitTest does not touch the range, so the call itself replaces the -1 pair with the
    // bounds of the text.
    EXPECT_EQ(range[0], 0);
    EXPECT_EQ(range[1], 6);
}

TEST_F(QuireQueriesTest, CharAtGivesEveryByteOfAMultiByteCharacter)
{
    UseCharInfo(QuireTestCharInfo);
    // The literal is split because \x takes every hex digit that follows, and c would be one.
    Text("ab\x01"
         "c");
    std::uint8_t bytes[4] = {};
    // Offset 2 falls on the second byte of a two-byte character; the answer is the whole
    // character, from offset 1.
    EXPECT_EQ(quire_get_char_at(mDocument, 2, bytes), 2);
    EXPECT_EQ(bytes[0], 'b');
    EXPECT_EQ(bytes[1], 0x01);
    EXPECT_EQ(quire_get_char_at(mDocument, 1, nullptr), 2);
    EXPECT_EQ(quire_get_char_at(mDocument, 3, nullptr), 1);
    EXPECT_EQ(quire_get_char_at(mDocument, 4, nullptr), 0);
}

TEST_F(QuireQueriesTest, FindCharInfoCrossesBlocks)
{
    // The blocks hold four bytes each, so the return at offset 5 lies in the second while the
    // search starts in the first.
    SetText(mDocument, "abcde\rfg", {4, 4});
    std::int32_t offset = 1;
    std::uint8_t byte = 0;
    EXPECT_TRUE(quire_find_char_info(mDocument, kQuireClassParEnd, &offset, &byte));
    EXPECT_EQ(offset, 5);
    EXPECT_EQ(byte, '\r');
    offset = 6;
    EXPECT_EQ(quire_find_char_info(mDocument, kQuireClassParEnd, &offset, &byte), 0);
    // A failed search leaves the offset at the text size.
    EXPECT_EQ(offset, 8);
}

TEST_F(QuireQueriesTest, SelectionListWithOneEmptyPairIsARangeNotAnInsertionPoint)
{
    Text(std::string(20, 'a'));
    quire_memory_ref list = quire_new_memory(&mMemory, 2 * sizeof(std::int32_t), 1, 0, true);
    quire_records_of<std::int32_t>(list)[0] = 5;
    quire_records_of<std::int32_t>(list)[1] = 5;
    quire_set_selection_list(mDocument, list, 0, false);
    EXPECT_EQ(quire_get_selection_count(mDocument), 1);
    EXPECT_EQ(Selection(), std::make_pair(5, 5));
    quire_records_of<std::int32_t>(list)[1] = 50;
    quire_set_selection_list(mDocument, list, 10, false);
    // The third argument shifts both ends: 5 + 10 is 15, and 50 + 10 is 60, held to the text size
    // of 20.
    EXPECT_EQ(Selection(), std::make_pair(15, 20));
    quire_dispose_memory(list);
    quire_set_selection_list(mDocument, nullptr, 0, false);
    EXPECT_EQ(Selection(), std::make_pair(15, 20));
}

TEST_F(QuireQueriesTest, HighlightOfARangeOverTwoLinesCoversTheFirstLineToTheAreaEdge)
{
    Text("abcdef\rghij");
    const std::int32_t range[2] = {2, 9};
    quire_shape shape = quire_new_shape(&mMemory, nullptr);
    EXPECT_TRUE(quire_get_hilite_region(mDocument, range, nullptr, shape));
    quire_rect bounds{};
    quire_get_shape_bounds(shape, &bounds);
    // The first line runs from offset 2 to the area's right edge and the second from the left edge
    // to offset 9, so the bounds span the full width.
    EXPECT_EQ(bounds, (quire_rect{0, 0, 2 * kLineHeight, kAreaWidth}));
    const std::int32_t empty[2] = {3, 3};
    EXPECT_FALSE(quire_get_hilite_region(mDocument, empty, nullptr, shape));
    quire_dispose_shape(shape);
}

TEST_F(QuireQueriesTest, TextBoundsUniteEveryLine)
{
    Text("abc\rdefghij");
    BuildAll();
    quire_rect bounds{};
    quire_get_text_bounds(mDocument, &bounds, true);
    EXPECT_EQ(bounds.top, 0);
    EXPECT_EQ(bounds.bottom, 2 * kLineHeight);
    EXPECT_GE(bounds.right, 7 * kAdvance);
}

} // namespace
