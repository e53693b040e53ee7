#include "QuirePaginationTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class QuireAreaStepsTest : public QuirePaginationFixture
{
protected:
    quire_line_piece PieceAt(std::int32_t start)
    {
        StLockedDocument d(mDocument);
        const auto* piece =
            reinterpret_cast<const quire_line_piece*>(quire_memory_data(Block(d, 0)->lines));
        for (; piece->flags != kQuirePieceTerminator; ++piece)
            if (piece->start == start)
                return *piece;
        ADD_FAILURE() << "no piece at " << start;
        return {};
    }
};

// A line that overruns its area is laid across the next area when that area
// begins where the first ends, within the narrower sides of the two; when
// the next area begins lower, the line moves to its top instead.
// Disabled: with these areas (no page repeat) line building does not end yet.
TEST_F(QuireAreaStepsTest, TallLineIsFittedAcrossTouchingAreas)
{
    struct Case
    {
        const char* name;
        std::int32_t second_top;
        std::int32_t top, left, right;
    };
    const std::vector<Case> cases{
        {"touching", 100, 96, 50, 400},
        {"apart", 110, 110, 50, 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Areas({{0, 0, 100, 432}, {c.second_top, 50, 300, 400}}, 0);
        Text(ShortParagraphs(10));
        BuildAll();
        // Eight lines fill 0..96; the ninth, 96..108, passes the bottom at 100.
        const quire_line_piece piece = PieceAt(40);
        EXPECT_EQ(piece.rect.top, c.top);
        EXPECT_EQ(piece.rect.bottom, c.top + 12);
        EXPECT_GE(piece.rect.left, c.left);
        EXPECT_LE(piece.rect.right, c.right);
        // The line before stays whole in the first area.
        EXPECT_EQ(PieceAt(35).rect.left, 0);
    }
}

// Past the end of an area the next line starts at the top of the next
// area, on the next page after a page's last area; with no repeat the last
// area is never passed.
TEST_F(QuireAreaStepsTest, AdvancePastAreaEndMovesToTheNextAreaTop)
{
    struct Case
    {
        const char* name;
        std::int32_t flags;
        std::int32_t from_top;
        std::int32_t area, top;
    };
    const std::vector<Case> cases{
        {"inside the area", kQuireRepeatDown, 50, 0, 50},
        {"at the bottom", kQuireRepeatDown, 120, 1, 0},
        {"below the page", kQuireRepeatDown, 130, 1, 0},
        {"no repeat, last area", 0, 500, 1, 500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Areas({{0, 0, 120, 200}, {0, 232, 120, 432}}, c.flags, 20);
        Text("a");
        BuildAll();
        StLockedDocument d(mDocument);
        quire_text_block* block = Block(d, 0);
        quire_line_builder b{};
        b.block = block;
        b.lines_ref = block->lines;
        b.piece = static_cast<quire_line_piece*>(quire_lock_memory(block->lines));
        quire_init_builder(d.Get(), &b);
        if (!c.flags) {
            b.area_no = b.line_area_no = 1;
            quire_load_area_rect(&b, d.Get(), false);
        }
        b.avail_rect.top = c.from_top;
        quire_advance_past_area_end(d.Get(), &b);
        EXPECT_EQ(b.area_no, c.area);
        EXPECT_EQ(b.line_rect.top, c.top);
        EXPECT_EQ(b.line_rect.bottom, c.top);
        quire_finish_builder(d.Get(), &b);
        quire_unlock_memory(block->lines);
    }
}

TEST_F(QuireAreaStepsTest, AlignVisAreaMovesItToTheOriginLessTheOffset)
{
    StLockedDocument d(mDocument);
    quire_set_memory_count(d->vis_area, 1);
    const quire_rect vis{10, 20, 110, 220};
    quire_add_rect_to_shape(d->vis_area, &vis);
    d->vis_corner = {4, 6};
    d->scroll_position = {0, 0};
    const quire_point offset{5, 7};
    const quire_point origin{100, 200};
    quire_align_vis_area(mDocument, &offset, &origin);
    quire_rect bounds{};
    quire_get_shape_bounds(d->vis_area, &bounds);
    // top = 100 + 4 - 5, left = 200 + 6 - 7
    EXPECT_EQ(bounds, (quire_rect{99, 199, 199, 399}));
    // Aligned already: nothing moves. Without points, the scroll position
    // is the origin and the offset is zero.
    quire_align_vis_area(mDocument, &offset, &origin);
    quire_get_shape_bounds(d->vis_area, &bounds);
    EXPECT_EQ(bounds.top, 99);
    quire_align_vis_area(mDocument, nullptr, nullptr);
    quire_get_shape_bounds(d->vis_area, &bounds);
    EXPECT_EQ(bounds, (quire_rect{4, 6, 104, 206}));
}

TEST_F(QuireAreaStepsTest, ScalingAreasRescalesShapesAndRebuildsEveryBlock)
{
    struct Case
    {
        const char* name;
        std::int16_t numerator, denominator;
        bool page_area;
        std::int32_t page_bottom;
        bool rebuilt;
    };
    const std::vector<Case> cases{
        {"doubled with the page area", 2, 1, true, 240, true},
        {"doubled without it", 2, 1, false, 120, true},
        {"one to one", 3, 3, true, 120, false},
        {"zero denominator", 2, 0, true, 120, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Areas({{0, 0, 120, 200}}, kQuireRepeatDown);
        Text("ab\rcd\r", {3, 3});
        BuildAll();
        StLockedDocument d(mDocument);
        quire_scale_document_areas(d.Get(), c.numerator, c.denominator, c.page_area);
        quire_rect page{};
        quire_get_shape_bounds(d->page_area, &page);
        EXPECT_EQ(page.bottom, c.page_bottom);
        for (std::int32_t i = 0; i < 2; ++i)
            EXPECT_EQ((Block(d, i)->flags & kQuireBlockRebuild) != 0, c.rebuilt);
        if (c.rebuilt) {
            EXPECT_EQ(d->page_bounds.right, page.right);
        }
    }
}

TEST_F(QuireAreaStepsTest, BackgroundColourAndChildId)
{
    const std::int32_t changes = StLockedDocument(mDocument)->change_counter;
    const std::uint16_t colour[4] = {1, 0xFFFF, 0x8000, 7};
    quire_set_background_color(mDocument, colour);
    std::uint16_t read[4] = {};
    quire_get_background_color(mDocument, read);
    EXPECT_EQ(std::vector<std::uint16_t>(read, read + 4),
              std::vector<std::uint16_t>(colour, colour + 4));
    EXPECT_EQ(StLockedDocument(mDocument)->change_counter, changes + 1);

    quire_set_child_id(mDocument, -42);
    EXPECT_EQ(quire_get_child_id(mDocument), -42);
    EXPECT_EQ(quire_get_doc_memory_id(mDocument), StLockedDocument(mDocument)->memory_id);
}

} // namespace
