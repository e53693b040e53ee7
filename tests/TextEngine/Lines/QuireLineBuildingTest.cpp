/*
 * Lays out short texts in an area 432 units wide, with 7 units to a character and 12 to a line of
 * the default style, and checks where lines break and what is recorded for them. A typical test
 * sets attributes or table entries, loads text, calls BuildAll, and then compares Lines(),
 * Pieces() or the block results collected in QuireBuilt(). Settings have to be in place before the
 * build that should see them. The later tests go below that path: they edit a block by hand for an
 * incremental rebuild, shrink the page area, or reach the builder through a block lookup or an
 * estimate.
 */
#include "QuireLineBuilding.h"

#include "QuireDefaultLineBuilder.h"
#include "QuireLineBuildingTestSupport.h"
#include "QuirePositions.h"
#include "QuireTextBlocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

class QuireLineBuildingTest : public QuireLineBuildingFixture
{
protected:
    // Entry 0 of the paragraph table, returned by reference so that a test can change it in place
    // before a build.
    par_info& Par()
    {
        StLockedDocument d(mDocument);
        return *reinterpret_cast<par_info*>(quire_memory_data(d->par_table));
    }
    quire_style_info& Style()
    {
        StLockedDocument d(mDocument);
        return *reinterpret_cast<quire_style_info*>(quire_memory_data(d->style_table));
    }
    // Bits are only added, so an attribute set once stays on for every later build in the same
    // test.
    void Attributes(std::uint32_t bits) { StLockedDocument(mDocument)->attributes |= bits; }
};

TEST_F(QuireLineBuildingTest, EmptyDocumentHasOneLineOfStyleZerosHeight)
{
    BuildAll();
    const auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].flags, 0x8E00);
    EXPECT_EQ(pieces[0].rect.bottom - pieces[0].rect.top, 12); // 9 + 3 + 0
    EXPECT_EQ(QuireBuilt().results, std::vector<std::int32_t>{kQuireBlockEmpty});
}

TEST_F(QuireLineBuildingTest, BuiltFlagsKeepOnlyWhatLayoutDoesNotOwn)
{
    Text("abc");
    {
        StLockedDocument d(mDocument);
        Block(d)->flags = 0x4001 | 0x0800 | 0x0040 | 0x0400;
    }
    BuildAll();
    StLockedDocument d(mDocument);
    // The flags set above come to 0x4C41. The mask 0xF730 keeps 0x4400, dropping 0x0800, 0x0040
    // and 0x0001, and the build adds 0x0004, which gives 0x4404.
    EXPECT_EQ(Block(d)->flags, ((0x4001 | 0x0800 | 0x0040 | 0x0400) & 0xF730) | 0x0004);
    EXPECT_EQ(QuireBuilt().results, std::vector<std::int32_t>{kQuireBlockFull});
}

TEST_F(QuireLineBuildingTest, WrapsAtWordsWithTrailingBlanksOnTheLine)
{
    // 61 characters fit in 432 (427); the 62nd does not.
    const std::string first(58, 'a');
    Text(first + " bb   cccc");
    BuildAll();
    EXPECT_EQ(Lines(), (Texts{first + " bb   ", "cccc"}));
    // The edge now falls inside the run of blanks: 58 letters and five blanks make 63 characters,
    // yet all five stay and none begins the next line.
    Text(first + "     cccc");
    BuildAll();
    EXPECT_EQ(Lines(), (Texts{first + "     ", "cccc"}));
}

TEST_F(QuireLineBuildingTest, TabAfterTheBreakBeginsTheNextLine)
{
    const std::string first(58, 'a');
    // With the blank and "bbb" the line would need 62 characters, so the whole word moves down and
    // takes its tab along.
    Text(first + " bbb\tcc");
    BuildAll();
    EXPECT_EQ(Lines(), (Texts{first + " ", "bbb\tcc"}));
    // Here the text before the tab is exactly 61 characters and fits. Unlike a blank, the tab is
    // not left hanging past the edge but opens the next line.
    Text(first + "bbb\tcc");
    BuildAll();
    EXPECT_EQ(Lines(), (Texts{first + "bbb", "\tcc"}));
}

TEST_F(QuireLineBuildingTest, ParagraphAndSoftBreaksEndLines)
{
    Text("one\rtwo\nthree");
    BuildAll();
    EXPECT_EQ(Lines(), (Texts{"one\r", "two\n", "three"}));
    const auto pieces = Pieces();
    EXPECT_TRUE(pieces[0].flags & kQuirePieceParEnd);
    EXPECT_EQ(pieces[1].flags & 0x0E00, 0x0E00);
    EXPECT_TRUE(pieces[1].flags & kQuirePieceSoftEnd);
    // The last line is ended by the end of the text and lacks the 0x0200 bit that the line before
    // it has.
    EXPECT_EQ(pieces[2].flags & 0x0E00, 0x0C00);

    Attributes(0x2); // soft breaks do not end lines
    Text("one\rtwo\nthree");
    BuildAll();
    EXPECT_EQ(Lines(), (Texts{"one\r", "two\nthree"}));
    for (const auto& piece : Pieces())
        EXPECT_FALSE(piece.flags & kQuirePieceSoftEnd);
}

TEST_F(QuireLineBuildingTest, TextEndingWithAParagraphEndHasAnEmptyLastLine)
{
    Text("one\r");
    BuildAll();
    EXPECT_EQ(Lines(), (Texts{"one\r", ""}));
    const auto pieces = Pieces();
    EXPECT_EQ(pieces[1].rect.top, pieces[0].rect.bottom);
}

TEST_F(QuireLineBuildingTest, NoWrapRunsToTheLineEnd)
{
    Attributes(0x1);
    // 100 characters take 700 units, far more than the 432 available, so only the return can end
    // this line.
    const std::string longer(100, 'x');
    Text(longer + "\rab");
    BuildAll();
    EXPECT_EQ(Lines(), (Texts{longer + "\r", "ab"}));
}

TEST_F(QuireLineBuildingTest, FullJustificationMarksPiecesWithInnerBlanks)
{
    Par().justification = 3;
    Text("ab cd\rabcd ");
    BuildAll();
    const auto pieces = Pieces();
    // This line also ends its paragraph, so the mark depends on the inner blank and not on whether
    // more lines follow.
    EXPECT_TRUE(pieces[0].flags & kQuirePieceJustified);
    EXPECT_FALSE(pieces[1].flags & kQuirePieceJustified); // its blank ends it
}

TEST_F(QuireLineBuildingTest, SuperscriptRaisesTheBaselineByHalfTheHeight)
{
    Text("ab");
    BuildAll();
    const std::int16_t plain = Pieces()[0].baseline;
    Style().styles[12] = 50;
    Style().shift_unit = 1;
    {
        StLockedDocument d(mDocument);
        // Writing to the style table does not touch the block, which still counts as built from
        // the first pass. Its flags are changed by hand so that the next build lays it out again.
        Block(d)->flags |= kQuireBlockRebuild;
        Block(d)->flags &= ~kQuireBlockBuilt;
    }
    BuildAll();
    EXPECT_EQ(Pieces()[0].baseline, plain + (9 + 3) / 2);
}

TEST_F(QuireLineBuildingTest, VariableLeadingIsTheMinimumHeight)
{
    // The style alone would give 9 + 3 + 2 = 14 units, less than the paragraph's 20, so the larger
    // value decides the height.
    Style().leading = 2;
    Par().leading_variable = 20;
    Text("ab");
    BuildAll();
    const auto piece = Pieces()[0];
    EXPECT_EQ(piece.rect.bottom - piece.rect.top, 20);
    EXPECT_EQ(piece.baseline, 3); // the descent only: the leading does not count
}

TEST_F(QuireLineBuildingTest, IndentsNarrowTheLine)
{
    Par().indents.left_indent = 72;
    // The first-line indent is added to the left indent: 72 + 36 = 108 for the first line, while
    // the second starts at 72.
    Par().indents.first_indent = 36;
    Text(std::string(80, 'x'));
    BuildAll();
    const auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].rect.left, 108);
    EXPECT_EQ(pieces[1].rect.left, 72);
    EXPECT_EQ(Lines()[0].size(), 46u); // (432 - 108) / 7 = 46.3
}

TEST_F(QuireLineBuildingTest, MirrorRectFollowsTheArea)
{
    Text("abc");
    BuildAll();
    EXPECT_EQ(QuireBuilt().mirror_rect, QuireBuilt().area_rect);
    // Without this check, two rectangles that were never filled in would also compare equal.
    EXPECT_EQ(QuireBuilt().mirror_rect.right, kAreaWidth);
}

TEST_F(QuireLineBuildingTest, LinesFollowEachOtherAcrossBlocks)
{
    // Block sizes count the return, so each block holds one whole paragraph of 4 bytes.
    SetText(mDocument, "one\rtwo\r", {4, 4});
    BuildAll();
    StLockedDocument d(mDocument);
    EXPECT_EQ(Block(d, 1)->bounds.top, Block(d, 0)->bounds.bottom);
    EXPECT_EQ(Block(d, 1)->bounds.bottom - Block(d, 1)->bounds.top, 24); // "two\r" and the end
}

// Typing one character in a long paragraph, as insertion leaves it.
TEST_F(QuireLineBuildingTest, TypingRebuildsFromTheLineAndStopsWhereLinesLandAsBefore)
{
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "word" + std::to_string(i) + " ";
    text += "end\rafter";
    Text(text);
    BuildAll();
    const auto before = Lines();
    ASSERT_GT(before.size(), 6u);
    // The first line holds ten words of 6 characters with their blank, 60 in all, and the second
    // eight of 7, 56 in all. The offset is therefore 60 + 56 + 3 = 119, after "wor" in "word18".
    // The third line grows from 56 to 57 characters, and the next word still does not fit (57 + 6
    // = 63), so the fourth line begins with the same word as before.
    const std::int32_t offset = static_cast<std::int32_t>(before[0].size() + before[1].size() + 3);
    {
        StLockedDocument d(mDocument);
        quire_text_block* block = Block(d);
        // An "x" inside a word of the third line: that line ends a little
        // later at most; the fourth line begins where it did.
        std::memcpy(quire_insert_records(block->text, offset, 1), "x", 1);
        quire_unlock_memory(block->text);
        block->end += 1;
        d->text_size += 1;
        // The last entry of each run table is a terminator placed relative to the end of the text,
        // so it has to move along with text_size.
        auto* runs = reinterpret_cast<quire_run*>(quire_memory_data(d->style_runs));
        runs[quire_get_memory_count(d->style_runs) - 1].offset += 1;
        auto* pars = reinterpret_cast<quire_run*>(quire_memory_data(d->par_runs));
        pars[quire_get_memory_count(d->par_runs) - 1].offset += 1;
        auto* pieces = reinterpret_cast<quire_line_piece*>(quire_memory_data(block->lines));
        // The edited line starts at 116, before the insertion, and keeps its start. Later lines
        // move up by one so that they still name the same characters, which lets the rebuild
        // recognise a line that lands where an old one did.
        for (std::int32_t i = 0; pieces[i].flags != kQuirePieceTerminator; ++i)
            if (pieces[i].start > offset)
                ++pieces[i].start;
        quire_insert_block_positions(d.Get(), block, offset, 1);
        quire_invalidate_block_lines(d.Get(), block, offset, 1);
    }
    QuireBuilt().results.clear();
    // The counters are cleared after the positions were patched, so the byte count below covers
    // the rebuild alone.
    QuireTestMeasured() = {};
    quire_change_record change{};
    BuildAll(&change);
    EXPECT_EQ(QuireBuilt().results, std::vector<std::int32_t>{kQuireBlockIncremental});
    // Rebuilding starts at the beginning of the edited line, 60 + 56 = 116, and leaves the two
    // lines above it alone.
    EXPECT_EQ(change.first, static_cast<std::int32_t>(before[0].size() + before[1].size()));
    EXPECT_LE(change.lines, 2);
    EXPECT_EQ(QuireTestMeasured().bytes, 0); // the cache was patched, not measured again
    const auto incremental = Lines();
    // The same as building the edited text from scratch.
    std::string edited = text;
    edited.insert(offset, "x");
    Text(edited);
    BuildAll();
    EXPECT_EQ(incremental, Lines());
}

TEST_F(QuireLineBuildingTest, BlockBelowTheLastAreaHasNoRoom)
{
    {
        StLockedDocument d(mDocument);
        auto* rects = reinterpret_cast<quire_rect*>(quire_memory_data(d->page_area));
        rects[0].bottom = rects[1].bottom = 20;
        // Overflow is flagged, and the last area keeps its size rather than
        // growing with the text.
        d->doc_info.flags = (d->doc_info.flags & ~0x40) | 0x0004;
    }
    // Block 0 has three lines, 36 units against an area of 20, so block 1 would start below the
    // bottom. Block 0 starts inside the area and still counts as fully built.
    SetText(mDocument, "a\rb\rc\rd\r", {6, 2});
    BuildAll();
    EXPECT_EQ(QuireBuilt().results,
              (std::vector<std::int32_t>{kQuireBlockFull, kQuireBlockNoRoom}));
    const auto pieces = Pieces(1);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].flags, 0x8C00);
    // One unit below the area's bottom of 20. The block gets this single piece instead of a line
    // for "d" and an empty one after it.
    EXPECT_EQ(pieces[0].rect.top, 21);
    StLockedDocument d(mDocument);
    EXPECT_TRUE(Block(d, 1)->flags & 0x0100);
    // The area keeps its own bottom after the build.
    EXPECT_EQ(reinterpret_cast<quire_rect*>(quire_memory_data(d->page_area))[1].bottom, 20);
}

TEST_F(QuireLineBuildingTest, FindingABlockCanBuildItsLines)
{
    SetText(mDocument, "one\rtwo\r", {4, 4});
    StLockedDocument d(mDocument);
    std::int32_t index = -1;
    // Offset 5 lies in block 1, which covers 4 to 8. The fourth argument decides whether the
    // lookup also builds lines, and each lookup is paired with an unlock of the block table.
    quire_find_text_block(d.Get(), 5, &index, false, true);
    quire_unlock_memory(d->text_blocks);
    EXPECT_FALSE(Block(d, 1)->flags & kQuireBlockBuilt);
    const quire_text_block* block = quire_find_text_block(d.Get(), 5, &index, true, true);
    quire_unlock_memory(d->text_blocks);
    EXPECT_EQ(index, 1);
    EXPECT_TRUE(block->flags & kQuireBlockBuilt);
    EXPECT_TRUE(Block(d, 0)->flags & kQuireBlockBuilt); // the stale block before it first
}

TEST_F(QuireLineBuildingTest, EstimatedLayoutGivesParagraphsTimesStyleHeight)
{
    SetText(mDocument, "a\rb\rc\rd\r", {4, 4});
    StLockedDocument d(mDocument);
    d->attributes |= kQuireEstimatedLayout;
    // Without the this-block flag every block from the first stale one is
    // estimated, none built.
    quire_build_block_lines(d.Get(), Block(d, 1), nullptr, false);
    EXPECT_EQ(Block(d, 0)->bounds.top, 0);
    EXPECT_EQ(Block(d, 0)->bounds.bottom, 2 * 12);
    EXPECT_EQ(Block(d, 1)->bounds.top, 2 * 12);
    // The estimate counts two paragraphs of 12 units and leaves out the empty line after the final
    // return, which a real build would add.
    EXPECT_EQ(Block(d, 1)->bounds.bottom, 4 * 12);
    // Blocks that are really laid out leave a result here, so an empty list shows that the heights
    // were only estimated.
    EXPECT_TRUE(QuireBuilt().results.empty());
    // With it, the block asked for is built and the others are left.
    Block(d, 1)->flags |= kQuireBlockRebuild;
    quire_build_block_lines(d.Get(), Block(d, 1), nullptr, true);
    EXPECT_EQ(QuireBuilt().results, std::vector<std::int32_t>{kQuireBlockFull});
}

} // namespace
