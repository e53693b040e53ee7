/*
 * Checks how right-to-left text is placed, first on hand-made arrays of line pieces and then on
 * documents that are really laid out. The document tests set a direction through style or
 * paragraph edits, rebuild with BuildAll and read the pieces back, which stay in text order while
 * their rects show the visual order. The platform direction is set without naming a document and
 * outlives a test, so each test that changes it sets left to right again.
 */
#include "QuireRightToLeft.h"
#include "QuireSupport.h"

#include "QuireSelectionTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

quire_line_piece Piece(std::int32_t left, std::int32_t width, std::uint16_t flags)
{
    quire_line_piece piece{};
    piece.flags = flags;
    piece.rect = {0, left, 12, left + width};
    return piece;
}

// The terminator is told by its whole flags value, not by one bit, and left out, so a result has
// one pair for each real piece.
std::vector<std::pair<std::int32_t, std::int32_t>>
Edges(const std::vector<quire_line_piece>& pieces)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> edges;
    for (const auto& p : pieces)
        if (p.flags != kQuirePieceTerminator)
            edges.emplace_back(p.rect.left, p.rect.right);
    return edges;
}

constexpr std::uint16_t kRtl = kQuirePieceRightToLeft;

TEST(QuireRightToLeftLineTest, ARightToLeftRunStandsInReverseOrderFromItsLeftEdge)
{
    std::vector<quire_line_piece> pieces = {
        Piece(100, 10, kRtl | kQuirePieceLineStart), Piece(110, 20, kRtl),
        Piece(130, 30, kRtl | kQuirePieceLineEnd), Piece(0, 0, kQuirePieceTerminator)};
    // The run keeps its span of 100 to 160 and is filled from the last piece back: width 30 at
    // 100, then 20 at 130, then 10 at 150. The count of 3 leaves out the terminator.
    quire_reorder_rtl_runs(pieces.data(), 3);
    EXPECT_EQ(Edges(pieces), (std::vector<std::pair<std::int32_t, std::int32_t>>{
                                 {150, 160}, {130, 150}, {100, 130}}));
}

TEST(QuireRightToLeftLineTest, LinesWithoutRightToLeftPiecesAreNotReordered)
{
    std::vector<quire_line_piece> pieces = {Piece(0, 10, kQuirePieceLineStart), Piece(10, 20, 0),
                                            Piece(30, 5, kQuirePieceLineEnd),
                                            Piece(0, 0, kQuirePieceTerminator)};
    const auto before = Edges(pieces);
    quire_reorder_rtl_runs(pieces.data(), 3);
    EXPECT_EQ(Edges(pieces), before);
    quire_reorder_rtl_runs(pieces.data(), 0);
    EXPECT_EQ(Edges(pieces), before);
}

TEST(QuireRightToLeftLineTest, MirroringMovesEachRunOntoItsMirrorImage)
{
    const quire_rect area{0, 0, 100, 200};
    std::vector<quire_line_piece> pieces = {Piece(0, 10, kQuirePieceLineStart), Piece(10, 20, 0),
                                            Piece(30, 40, kRtl | kQuirePieceLineEnd),
                                            Piece(0, 0, kQuirePieceTerminator)};
    // The shift belongs to the whole run of the piece. Pieces 0 and 1 span 0 to 30, whose mirror
    // in a width of 200 starts at 170; piece 1 alone would shift by 160.
    EXPECT_EQ(quire_mirror_shift(&area, &pieces[1]), 170);
    quire_mirror_lines(&area, pieces.data(), 3);
    // Order within a run is kept. The second run, 30 to 70, lands on 130 to 170.
    EXPECT_EQ(Edges(pieces), (std::vector<std::pair<std::int32_t, std::int32_t>>{
                                 {170, 180}, {180, 200}, {130, 170}}));
    quire_rect rect{0, 10, 5, 30};
    quire_mirror_rect(&area, &rect);
    EXPECT_EQ(rect, (quire_rect{0, 170, 5, 190}));
    EXPECT_EQ(quire_mirror_x(&area, 50), 150);
}

TEST(QuireRightToLeftLineTest, DirectionRunsStopAtLineEdgesAndLimits)
{
    std::vector<quire_line_piece> pieces = {Piece(0, 10, kQuirePieceLineStart),
                                            Piece(10, 10, 0),
                                            Piece(20, 10, kRtl),
                                            Piece(30, 10, kRtl | kQuirePieceLineEnd),
                                            Piece(40, 10, kRtl | kQuirePieceLineStart),
                                            Piece(0, 0, kQuirePieceTerminator)};
    EXPECT_EQ(quire_count_direction_run(&pieces[0], 0, false), 2);
    // The line end at piece 3 stops the count, though piece 4 runs the same way; below, a limit of
    // 1 cuts it to 1, while 0 sets no limit.
    EXPECT_EQ(quire_count_direction_run(&pieces[2], 0, false), 2);
    EXPECT_EQ(quire_count_direction_run(&pieces[2], 1, false), 1);
    // With true the count goes backwards: piece 4 starts its line and stands alone, while piece 3
    // reaches back to piece 2.
    EXPECT_EQ(quire_count_direction_run(&pieces[4], 0, true), 1);
    EXPECT_EQ(quire_count_direction_run(&pieces[3], 0, true), 2);
    EXPECT_TRUE(quire_line_has_rtl(&pieces[0], 0));
    EXPECT_FALSE(quire_line_has_rtl(&pieces[0], 2));
    std::int32_t left = 0;
    std::int32_t right = 0;
    quire_run_extent(0, &pieces[1], &left, &right);
    // The extent crosses the change of direction and ends at the line end, from the left of piece
    // 1 to the right of piece 3.
    EXPECT_EQ(std::make_pair(left, right), std::make_pair(10, 40));
}

TEST(QuireRightToLeftLineTest, ParagraphDirectionFallsBackToThePlatform)
{
    par_info par{};
    // A zeroed record has no direction of its own, so the platform's answers.
    EXPECT_EQ(quire_par_direction(nullptr, &par), kQuireLeftToRight);
    par.direction = kQuireRightToLeft;
    EXPECT_EQ(quire_par_direction(nullptr, &par), kQuireRightToLeft);
    quire_set_platform_direction(kQuireRightToLeft);
    EXPECT_EQ(quire_par_direction(nullptr, nullptr), kQuireRightToLeft);
    quire_set_platform_direction(kQuireLeftToRight);
}

class QuireRightToLeftTest : public QuireSelectionFixture
{
protected:
    // "aaaa" left to right, then "bbbb" right to left.
    void MixedLine()
    {
        Text("aaaabbbb");
        QuireEditStyles(mDocument, 4, 8, [](quire_style_info& s) { s.style_flags |= 0x4000; });
        BuildAll();
        ASSERT_EQ(Pieces().size(), 2u);
        ASSERT_TRUE(Pieces()[1].flags & kQuirePieceRightToLeft);
    }

    quire_selection_record Point(std::int32_t offset, bool line_end = false)
    {
        StLockedDocument d(mDocument);
        quire_selection_record record{};
        record.offset = offset;
        record.flags = kQuireSelectionStale | (line_end ? kQuireSelectionLineEnd : 0);
        quire_compute_selection_point(d.Get(), &record);
        return record;
    }
};

TEST_F(QuireRightToLeftTest, ACaretInsideAPieceIsNotAdjusted)
{
    MixedLine();
    const quire_selection_record record = Point(2);
    EXPECT_EQ(record.caret_distance, 2 * kAdvance);
    EXPECT_EQ(record.remembered_distance, record.caret_distance);
}

TEST_F(QuireRightToLeftTest, ACaretBeforeARightToLeftRunRemembersItsFarEdge)
{
    MixedLine();
    // Offset 4 is shared by both pieces; the line-end flag ties the caret to the first, at the
    // near edge of the right-to-left run, while the remembered distance is measured to the run's
    // far right.
    quire_selection_record record = Point(4, true);
    ASSERT_EQ(record.piece_index, 0);
    EXPECT_EQ(record.caret_distance, 4 * kAdvance);
    const quire_line_piece rtl = Pieces()[1];
    EXPECT_EQ(record.remembered_distance, rtl.rect.right - Pieces()[0].rect.left);
}

TEST_F(QuireRightToLeftTest, HighlightToTheLineEndRunsToTheAreaEdge)
{
    Text("abcdef\rgh");
    BuildAll();
    quire_selection_record start = Point(2);
    quire_shape shape = quire_new_shape(&mMemory, nullptr);
    {
        StLockedDocument d(mDocument);
        // With null passed after the start record the highlight has no end in the line and goes on
        // past the text to the area edge.
        quire_add_line_highlight(d.Get(), Block(d), shape, &start, nullptr, 0, nullptr, 2);
    }
    quire_rect bounds{};
    quire_get_shape_bounds(shape, &bounds);
    EXPECT_EQ(bounds, (quire_rect{0, 2 * kAdvance, kLineHeight, kAreaWidth}));
    quire_dispose_shape(shape);
}

TEST_F(QuireRightToLeftTest, AChangedPlatformDirectionMarksBlocksAndRecords)
{
    Text("abc");
    EXPECT_EQ(quire_check_default_direction(mDocument), 0);
    quire_set_platform_direction(kQuireRightToLeft);
    EXPECT_EQ(quire_check_default_direction(mDocument), 1);
    // The check takes in the new direction, so a second call finds no change.
    EXPECT_EQ(quire_check_default_direction(mDocument), 0);
    quire_set_platform_direction(kQuireLeftToRight);
    StLockedDocument d(mDocument);
    EXPECT_TRUE(Block(d)->flags & kQuireBlockDirectionChanged);
    EXPECT_TRUE(quire_selection_records(d.Get())[0].flags & kQuireSelectionStale);
}

} // namespace

namespace {

// Gives the paragraphs of [start, end) a direction, through a run change.
void SetDirection(quire_document_ref document, std::int32_t start, std::int32_t end,
                  std::int16_t direction)
{
    QuireEditParagraphs(document, start, end,
                        [direction](par_info& par) { par.direction = direction; });
}

using QuireRightToLeftLayoutTest = QuireRightToLeftTest;

TEST_F(QuireRightToLeftLayoutTest, ARightToLeftParagraphStandsAgainstTheAreaRight)
{
    Text("abc");
    SetDirection(mDocument, 0, 3, kQuireRightToLeft);
    BuildAll();
    const quire_line_piece piece = Pieces().front();
    EXPECT_EQ(piece.rect.right, kAreaWidth);
    EXPECT_EQ(piece.rect.left, kAreaWidth - 3 * kAdvance);
}

TEST_F(QuireRightToLeftLayoutTest, PlacedLinesShowRightToLeftRunsInVisualOrder)
{
    Text("aabbbccc");
    QuireEditStyles(mDocument, 2, 8, [](quire_style_info& s) { s.style_flags |= 0x4000; });
    // Bold splits the right-to-left stretch, giving three pieces rather than two; without it there
    // would be nothing to reorder.
    QuireEditStyles(mDocument, 5, 8, [](quire_style_info& s) { s.styles[kQuireBold] = 1; });
    BuildAll();
    const auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 3u);
    EXPECT_EQ(pieces[0].rect.left, 0);
    // "ccc" stands first after "aa", then "bbb".
    EXPECT_EQ(pieces[2].rect.left, 2 * kAdvance);
    EXPECT_EQ(pieces[1].rect.left, 5 * kAdvance);
}

TEST_F(QuireRightToLeftLayoutTest, AChangedPlatformDirectionMirrorsLinesWithoutTheirOwn)
{
    Text("abc\rdef");
    SetDirection(mDocument, 4, 7, kQuireLeftToRight);
    BuildAll();
    quire_set_platform_direction(kQuireRightToLeft);
    EXPECT_EQ(quire_check_default_direction(mDocument), 1);
    quire_set_platform_direction(kQuireLeftToRight);
    // The platform is already back at left to right here, yet the first line is expected at the
    // right: the build goes by the direction the check took in. The second paragraph has its own
    // and stays at the left.
    BuildAll();
    const auto pieces = Pieces();
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].rect.right, kAreaWidth);
    EXPECT_EQ(pieces[1].rect.left, 0);
    StLockedDocument d(mDocument);
    EXPECT_FALSE(Block(d)->flags & kQuireBlockDirectionChanged);
}

} // namespace
