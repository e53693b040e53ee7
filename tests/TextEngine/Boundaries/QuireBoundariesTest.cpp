/*
 * Checks the searches that widen a text offset to the word, segment, paragraph or line around it.
 * Bounds are half open, so the end is the offset after the last character. Word and segment
 * searches rest on character classes from the char_info procedure, paragraph searches go through
 * the document's paragraph_bounds hook, and line searches read the line pieces stored in the
 * blocks. Several tests cut the same text into different blocks, because some searches stop at a
 * block's edge and others cross it.
 */
#include "QuireBoundaries.h"
#include "QuireEditTestSupport.h"
#include "QuireLinePiece.h"
#include "QuireSelectionRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class QuireBoundariesTest : public QuireEngineFixture
{
protected:
    // Set in the constructor, which runs before SetUp, so the document is created from globals
    // that already have this procedure.
    QuireBoundariesTest() { mGlobals.default_style.procs.char_info = QuireWordCharInfo; }
    void SetUp() override { mDocument = quire_new_default_document(&mGlobals); }
    void TearDown() override { quire_dispose_document(mDocument); }

    // Both results start as -1, which no expected bound equals, so a search that leaves one
    // unwritten fails the comparison.
    std::pair<std::int32_t, std::int32_t> Word(std::int32_t offset, bool left, bool blanks)
    {
        std::int32_t start = -1;
        std::int32_t end = -1;
        quire_find_word_bounds(mDocument, offset, &start, &end, left, blanks);
        return {start, end};
    }

    std::pair<std::int32_t, std::int32_t> Paragraph(std::int32_t offset)
    {
        std::int32_t start = -1;
        std::int32_t end = -1;
        quire_find_paragraph_bounds(mDocument, offset, &start, &end);
        return {start, end};
    }

    // Writes the offset straight into the first selection record, so the text and its blocks are
    // not affected.
    void SetInsertionPoint(std::int32_t offset)
    {
        StLockedDocument d(mDocument);
        reinterpret_cast<quire_selection_record*>(quire_memory_data(d->selections))[0].offset =
            offset;
    }

    quire_document_ref mDocument = nullptr;
};

// One lookup and its expected bounds. With left set, an offset between two characters takes the
// one before it; with blanks set, the word also takes in the blanks that follow.
struct WordCase
{
    const char* text;
    std::int32_t offset;
    bool left;
    bool blanks;
    std::int32_t start;
    std::int32_t end;
};

TEST_F(QuireBoundariesTest, WordBoundsFollowTheCharacterClasses)
{
    // At 3 in \"one two\" the offset touches both the word and the blank, and the word wins with
    // [0, 3). In \"a  b\" offset 2 lies between two blanks, so left decides between [1, 2) and [2,
    // 3). A paragraph end is not part of the word before it.
    const WordCase cases[] = {
        {"one two", 5, false, false, 4, 7}, {"one two", 1, false, false, 0, 3},
        {"one two", 1, false, true, 0, 4},  {"one two", 3, false, false, 0, 3},
        {"one two", 7, false, false, 4, 7}, {"one two", 0, false, false, 0, 3},
        {"a  b", 2, true, false, 1, 2},     {"a  b", 2, false, false, 2, 3},
        {"a  b", 0, false, true, 0, 3},     {"ab\rcd", 1, false, false, 0, 2},
    };
    for (const WordCase& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " at " + std::to_string(c.offset));
        SetText(mDocument, c.text, {static_cast<std::int32_t>(std::strlen(c.text))});
        EXPECT_EQ(Word(c.offset, c.left, c.blanks), std::make_pair(c.start, c.end));
    }
}

TEST_F(QuireBoundariesTest, EmptyTextHasAnEmptyWord)
{
    // An offset past the end of empty text is brought back to 0 and gives an empty range.
    EXPECT_EQ(Word(3, false, true), std::make_pair(0, 0));
}

TEST_F(QuireBoundariesTest, TwoByteCharactersAreWordsOfTheirOwn)
{
    SetText(mDocument, "abcdefgh", {8});
    // With this style the bytes pair up from the start of the text, so 5 is the second byte of the
    // character at [4, 6) and the search has to step back to 4.
    QuireEditStyles(mDocument, 0, 8, [](quire_style_info& s) { s.char_bytes = 1; });
    EXPECT_EQ(Word(5, false, false), std::make_pair(4, 6));
    EXPECT_EQ(Word(4, false, false), std::make_pair(4, 6));
}

TEST_F(QuireBoundariesTest, AWordIsCutAtItsBlockStart)
{
    // The letters run from 0 to 6, but the blocks are [0, 3) and [3, 9). A word search does not
    // leave its block, so the one word is reported as two.
    SetText(mDocument, "abcdef gh", {3, 6});
    EXPECT_EQ(Word(4, false, false), std::make_pair(3, 6));
    EXPECT_EQ(Word(1, false, false), std::make_pair(0, 3));
}

TEST_F(QuireBoundariesTest, SegmentsKeepTheirClosingControlCharacter)
{
    SetText(mDocument, "ab\tcd ef", {8});
    std::int32_t start = -1;
    std::int32_t end = -1;
    // The tab at 2 closes the segment and belongs to it, giving [0, 3). In the second lookup the
    // blank at 5 does not end the segment, which runs on to the text's end.
    quire_find_segment_bounds(mDocument, 1, &start, &end, false);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(0, 3));
    quire_find_segment_bounds(mDocument, 4, &start, &end, false);
    EXPECT_EQ(std::make_pair(start, end), std::make_pair(3, 8));
}

TEST_F(QuireBoundariesTest, ParagraphBoundsRunFromEndToEnd)
{
    SetText(mDocument, "ab\rcd\ref", {8});
    EXPECT_EQ(Paragraph(0), std::make_pair(0, 3));
    // The offset just after a paragraph end belongs to the next paragraph. The text's end, 8,
    // belongs to the last one, although no character lies there.
    EXPECT_EQ(Paragraph(3), std::make_pair(3, 6));
    EXPECT_EQ(Paragraph(4), std::make_pair(3, 6));
    EXPECT_EQ(Paragraph(7), std::make_pair(6, 8));
    EXPECT_EQ(Paragraph(8), std::make_pair(6, 8));
}

TEST_F(QuireBoundariesTest, ParagraphSearchCrossesBlocks)
{
    // The blocks are [0, 4), [4, 8) and [8, 12). From offset 6 the start is found in the block
    // before and the end in the block after, giving [3, 10).
    SetText(mDocument, "ab\rcdefgh\rij", {4, 4, 4});
    EXPECT_EQ(Paragraph(6), std::make_pair(3, 10));
    EXPECT_EQ(Paragraph(11), std::make_pair(10, 12));
}

TEST_F(QuireBoundariesTest, HookAnswersWhetherTheOffsetStartsAParagraphOfItsBlock)
{
    SetText(mDocument, "ab\rcd", {5});
    // The first entry passes the offset in and receives the paragraph's start; the second receives
    // its end.
    std::int32_t pair[2] = {3, 3};
    EXPECT_TRUE(quire_paragraph_hook(mDocument, pair));
    pair[0] = 4;
    EXPECT_FALSE(quire_paragraph_hook(mDocument, pair));
    EXPECT_EQ(pair[0], 3);

    // The same start found only by searching the block before.
    SetText(mDocument, "ab\rcd", {3, 2});
    pair[0] = 3;
    // Offset 3 does start a paragraph, but the end before it lies in the previous block, so the
    // answer is false while the bounds are still right.
    EXPECT_FALSE(quire_paragraph_hook(mDocument, pair));
    EXPECT_EQ(pair[0], 3);
    EXPECT_EQ(pair[1], 5);
}

TEST_F(QuireBoundariesTest, AHiddenOrFlaggedEndDoesNotEndItsParagraph)
{
    for (const bool hidden : {true, false}) {
        SCOPED_TRACE(hidden ? "styles[10]" : "style_flags 0x100");
        SetText(mDocument, "ab\rcd\ref", {8});
        // The range [2, 3) covers just the first paragraph end. Once that no longer counts, the
        // first two paragraphs are found as one, [0, 6).
        QuireEditStyles(mDocument, 2, 3, [hidden](quire_style_info& s) {
            if (hidden)
                s.styles[kQuireHidden] = 1;
            else
                s.style_flags |= 0x100;
        });
        EXPECT_EQ(Paragraph(4), std::make_pair(0, 6));
        EXPECT_EQ(Paragraph(1), std::make_pair(0, 6));
        // Both marks are cleared, so the next round depends on its own mark alone.
        QuireEditStyles(mDocument, 0, 8, [](quire_style_info& s) {
            s.styles[kQuireHidden] = 0;
            s.style_flags = 0;
        });
    }
}

// The start alone is the start of the bounds at every offset: in one block
// and across blocks, before and after ends that do not end their paragraph,
// past the text, and through a bounds hook of the document's own.
TEST_F(QuireBoundariesTest, TheParagraphStartAloneIsTheStartOfTheBounds)
{
    // Compares the two searches at each offset from one below the text to one past it, so the
    // handling of offsets outside the text has to agree too.
    const auto expectSameStarts = [this](const char* what) {
        const std::int32_t size = quire_get_text_size(mDocument);
        for (std::int32_t offset = -1; offset <= size + 1; ++offset)
            EXPECT_EQ(quire_find_paragraph_start(mDocument, offset), Paragraph(offset).first)
                << what << " at " << offset;
    };
    SetText(mDocument, "ab\rcd\r\ref\r", {10});
    expectSameStarts("one block");
    // The third block holds nothing but the paragraph end at 5, and the one at 6 opens the fourth,
    // so the backward search meets ends at block edges.
    SetText(mDocument, "ab\rcd\r\ref\r", {3, 2, 1, 4});
    expectSameStarts("four blocks");
    QuireEditStyles(mDocument, 5, 6, [](quire_style_info& s) { s.style_flags |= 0x100; });
    QuireEditStyles(mDocument, 2, 3, [](quire_style_info& s) { s.styles[kQuireHidden] = 1; });
    expectSameStarts("ends that do not count");
    // The ends at 2 and 5 no longer count, so the search from 6 passes both and reaches the start
    // of the text.
    EXPECT_EQ(quire_find_paragraph_start(mDocument, 6), 0);

    {
        StLockedDocument d(mDocument);
        // Answers groups of four instead of real paragraphs: 7 / 4 * 4 = 4. No paragraph end
        // precedes offset 4, so a start of 4 can come only from this hook.
        d->hooks.paragraph_bounds = [](quire_document_ref, std::int32_t* pair) {
            pair[0] = pair[0] / 4 * 4;
            pair[1] = pair[0] + 4;
            return std::int32_t{0};
        };
    }
    expectSameStarts("the document's own hook");
    EXPECT_EQ(quire_find_paragraph_start(mDocument, 7), 4);
}

TEST_F(QuireBoundariesTest, HookWithoutPairTellsWhetherTheInsertionPointStartsAParagraph)
{
    SetText(mDocument, "ab\rcd", {5});
    EXPECT_TRUE(quire_paragraph_hook(mDocument, nullptr));
    // Offset 3 follows the paragraph end at 2, while 4 lies inside the second paragraph.
    SetInsertionPoint(3);
    EXPECT_TRUE(quire_paragraph_hook(mDocument, nullptr));
    SetInsertionPoint(4);
    EXPECT_FALSE(quire_paragraph_hook(mDocument, nullptr));
}

TEST_F(QuireBoundariesTest, LineBoundsComeFromTheLineRecords)
{
    SetText(mDocument, "aaaa bbbb cccc", {6, 8});
    {
        // Lines "aaaa " | "b" in the first block and "bbb " | "cccc" in the
        // second, as line building leaves them.
        StLockedDocument d(mDocument);
        auto* blocks = reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks));
        // Piece starts count from their block: the 4 in the second block is text offset 10. That
        // block's first piece has no line start flag, as its line began in the block before.
        const std::vector<std::vector<quire_line_piece>> lines = {
            {{0, 0, 0, kQuirePieceLineStart | kQuirePieceValid, 0, {}},
             {5, 0, 0, kQuirePieceLineStart | kQuirePieceValid, 0, {}},
             {6, 0, 0, kQuirePieceTerminator, 0, {}}},
            {{0, 0, 0, kQuirePieceValid, 0, {}},
             {3, 0, 0, kQuirePieceValid, 0, {}},
             {4, 0, 0, kQuirePieceLineStart | kQuirePieceValid, 0, {}},
             {8, 0, 0, kQuirePieceTerminator, 0, {}}}};
        for (int b = 0; b < 2; ++b) {
            quire_memory_ref pieces = quire_new_memory_with_id(
                &mMemory, sizeof(quire_line_piece), static_cast<std::int32_t>(lines[b].size()), 0,
                d->memory_id, false);
            std::memcpy(quire_memory_data(pieces), lines[b].data(),
                        lines[b].size() * sizeof(quire_line_piece));
            // The block owns its line memory, so the old pieces are released before the reference
            // is replaced.
            quire_dispose_memory_or_null(blocks[b].lines);
            blocks[b].lines = pieces;
            blocks[b].flags = kQuireBlockBuilt;
        }
    }
    // The line holding \"bbbb \" is cut at the block edge: 5 gives [5, 6) and 6 gives [6, 10). The
    // text's end, 14, and the offset 99 past it both give the last line.
    const std::pair<std::int32_t, std::pair<std::int32_t, std::int32_t>> cases[] = {
        {0, {0, 5}},  {4, {0, 5}},    {5, {5, 6}},    {6, {6, 10}},
        {9, {6, 10}}, {10, {10, 14}}, {14, {10, 14}}, {99, {10, 14}}};
    for (const auto& [offset, bounds] : cases) {
        std::int32_t start = -1;
        std::int32_t end = -1;
        quire_find_line_bounds(mDocument, offset, &start, &end);
        EXPECT_EQ(std::make_pair(start, end), bounds) << "at " << offset;
    }
}

// Finding a line by halving answers as the walk from the first piece does:
// lines of several pieces, an empty line sharing its start, a first piece
// starting late, and pieces whose terminator is not their last record (the
// builder's reserve), which are walked.
TEST(QuireLineStartPieceTest, HalvingFindsTheLineTheWalkFinds)
{
    // The plain walk that the halving search is measured against. It answers the index of the last
    // line start at or before the offset, or -1 when the first piece already starts later.
    const auto walked = [](const std::vector<quire_line_piece>& pieces, std::int32_t relative) {
        std::int32_t line = -1;
        for (std::int32_t i = 0; pieces[i].flags != kQuirePieceTerminator; ++i) {
            // Piece 0 counts as a line start even without the flag, since a block can begin in the
            // middle of a line.
            if (i != 0 && !(pieces[i].flags & kQuirePieceLineStart))
                continue;
            // An equal start does not stop the walk, so of two lines sharing a start the later
            // wins: in the second block offset 8 gives piece 4, not 3.
            if (pieces[i].start > relative)
                break;
            line = i;
        }
        return line;
    };
    const auto piece = [](std::uint16_t start, std::uint16_t flags) {
        return quire_line_piece{start, 0, 0, flags, 0, {}};
    };
    constexpr std::uint16_t kLine = kQuirePieceLineStart | kQuirePieceValid;
    constexpr std::uint16_t kPart = kQuirePieceValid;
    const std::vector<std::vector<quire_line_piece>> blocks = {
        {piece(0, kPart), piece(6, kLine), piece(12, kLine), piece(20, kQuirePieceTerminator)},
        {piece(0, kLine), piece(3, kPart), piece(5, kPart), piece(8, kLine), piece(8, kLine),
         piece(9, kPart), piece(15, kLine), piece(15, kPart), piece(30, kQuirePieceTerminator)},
        {piece(4, kLine), piece(9, kLine), piece(11, kQuirePieceTerminator)},
        {piece(0, kPart), piece(0, kQuirePieceTerminator)},
        {piece(0, kLine), piece(7, kLine), piece(10, kQuirePieceTerminator), piece(0, 0),
         piece(0, 0)},
    };
    // The offsets run from below the lowest start to past the highest terminator, 30, so both ends
    // of the search are covered.
    for (std::size_t b = 0; b < blocks.size(); ++b)
        for (std::int32_t relative = -1; relative <= 32; ++relative) {
            SCOPED_TRACE("block " + std::to_string(b) + " at " + std::to_string(relative));
            // The size passed is the full record count, which in the last block includes two
            // records after the terminator.
            EXPECT_EQ(quire_line_start_piece(blocks[b].data(),
                                             static_cast<std::int32_t>(blocks[b].size()), relative),
                      walked(blocks[b], relative));
        }
}

TEST_F(QuireBoundariesTest, NewDocumentsCarryTheParagraphHook)
{
    StLockedDocument d(mDocument);
    // This ties the tests together: unless a test replaces the hook, paragraph searches run
    // through the function that is also called directly above.
    EXPECT_EQ(d->hooks.paragraph_bounds, quire_paragraph_hook);
}

} // namespace
