/*
 * Checks shapes, which are memory blocks of rect records where record 0 holds the bounds and the
 * records after it hold the rects. Tests build a shape either through the merging add or record by
 * record, run one operation on it, and read the records back. Where an operation may cut an area
 * in more than one way, the result is painted onto unit cells and compared as a set, so the
 * cutting does not matter. Several tests also check that lock counts return to zero.
 */
#include "QuireShape.h"
#include "QuireFailure.h"
#include "QuireMemoryTestSupport.h"
#include "QuireShapeCursor.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using RectList = std::vector<quire_rect>;
using Cells = std::set<std::pair<int, int>>;

class QuireShapeTest : public QuireMemoryFixture
{
protected:
    // Goes through the merging add, so the shape may hold fewer records than the list. Use Raw
    // when the exact records matter.
    quire_shape Make(const RectList& rects)
    {
        quire_shape shape = quire_new_shape(&mGlobals, nullptr);
        for (const auto& rect : rects)
            quire_add_rect_to_shape(shape, &rect);
        return shape;
    }

    // Records 1..n as they stand, without merging.
    quire_shape Raw(const RectList& rects)
    {
        // The first rect comes from front(), so the list must not be empty.
        quire_shape shape = quire_new_shape(&mGlobals, &rects.front());
        for (std::size_t i = 1; i < rects.size(); ++i) {
            *static_cast<quire_rect*>(quire_append_records(shape, 1, false)) = rects[i];
            // The append hands back a pointer into the locked block. Without this unlock each
            // added rect would leave one lock behind and the lock count checks would fail.
            quire_unlock_memory(shape);
        }
        // Appending writes the new record alone, so record 0 still holds the bounds of the first
        // rect until this call.
        quire_recompute_shape_bounds(shape);
        return shape;
    }

    static RectList RectsOf(quire_shape shape)
    {
        // Skips record 0, the bounds. An empty shape still has one zero rect after it, so the list
        // then holds one zero rect and is not empty.
        const auto* records = reinterpret_cast<const quire_rect*>(quire_memory_data(shape));
        return {records + 1, records + quire_get_memory_count(shape)};
    }

    static quire_rect Bounds(quire_shape shape)
    {
        quire_rect bounds;
        quire_get_shape_bounds(shape, &bounds);
        return bounds;
    }

    // The unit cells covered, over a grid wide enough for every case.
    static Cells Raster(const RectList& rects)
    {
        Cells cells;
        for (const auto& rect : rects) {
            // Bottom and right are exclusive: {0, 0, 10, 20} covers rows 0 to 9 and columns 0 to
            // 19. A rect without height or width adds no cells.
            for (int v = rect.top; v < rect.bottom; ++v) {
                for (int h = rect.left; h < rect.right; ++h)
                    cells.emplace(v, h);
            }
        }
        return cells;
    }

    // The first set is taken by value, so erasing from it leaves the caller's set alone.
    static Cells Minus(Cells a, const Cells& b)
    {
        for (const auto& cell : b)
            a.erase(cell);
        return a;
    }

    static Cells Both(const Cells& a, const Cells& b)
    {
        Cells both;
        for (const auto& cell : a) {
            if (b.count(cell))
                both.insert(cell);
        }
        return both;
    }

    static quire_rect BoundsOf(const RectList& rects)
    {
        // Starting from the zero rect works because the union takes an empty operand as nothing.
        // Otherwise the origin would be pulled into the bounds of rects that lie away from it.
        quire_rect bounds{};
        for (const auto& rect : rects)
            quire_union_rect(&rect, &bounds, &bounds);
        return bounds;
    }
};

TEST_F(QuireShapeTest, ANewShapeIsOneRectOrTwoZeroRecords)
{
    quire_shape empty = quire_new_shape(&mGlobals, nullptr);
    // One record for the bounds and one zero rect. Room for ten is reserved, so the first few
    // rects need no growth.
    EXPECT_EQ(quire_get_memory_count(empty), 2);
    EXPECT_EQ(quire_memory_header_of(empty)->allocated_count, 10);
    EXPECT_EQ(Bounds(empty), quire_rect{});
    EXPECT_EQ(RectsOf(empty), RectList{quire_rect{}});
    EXPECT_TRUE(quire_is_empty_shape(empty));

    const quire_rect rect{1, 2, 30, 40};
    quire_set_shape_rect(empty, &rect);
    EXPECT_EQ(Bounds(empty), rect);
    EXPECT_EQ(RectsOf(empty), RectList{rect});
    EXPECT_FALSE(quire_is_empty_shape(empty));
    EXPECT_EQ(quire_count_shape_rects(empty), 1);

    quire_shape made = quire_new_shape(&mGlobals, &rect);
    EXPECT_TRUE(quire_equal_shapes(made, empty));
    // A null rect turns the shape back into the empty one.
    quire_set_shape_rect(made, nullptr);
    EXPECT_TRUE(quire_is_empty_shape(made));
    EXPECT_EQ(quire_dispose_shape(made), nullptr);
}

TEST_F(QuireShapeTest, AddingMergesWhatContinuesOrContainsAndAppendsTheRest)
{
    quire_shape shape = Make({{0, 0, 10, 20}});
    // Lies wholly within the existing rect, so nothing is added.
    const quire_rect inside{2, 2, 8, 8};
    quire_add_rect_to_shape(shape, &inside);
    EXPECT_EQ(RectsOf(shape), (RectList{{0, 0, 10, 20}}));

    // Shares left and right with the first rect and starts at its bottom, 10, so the two become
    // one rect reaching down to 15.
    const quire_rect below{10, 0, 15, 20};
    quire_add_rect_to_shape(shape, &below);
    EXPECT_EQ(RectsOf(shape), (RectList{{0, 0, 15, 20}}));

    const quire_rect beside{0, 20, 15, 30}; // same top and bottom, continuing to the right
    quire_add_rect_to_shape(shape, &beside);
    EXPECT_EQ(RectsOf(shape), (RectList{{0, 0, 15, 30}}));

    // Neither continues nor lies in the first rect, so it gets its own record and the bounds
    // stretch down to 50.
    const quire_rect apart{40, 5, 50, 10};
    quire_add_rect_to_shape(shape, &apart);
    EXPECT_EQ(RectsOf(shape), (RectList{{0, 0, 15, 30}, {40, 5, 50, 10}}));
    EXPECT_EQ(Bounds(shape), (quire_rect{0, 0, 50, 30}));

    // Top equals bottom, so the rect covers nothing and the count stays at 2.
    const quire_rect flat{60, 0, 60, 10};
    quire_add_rect_to_shape(shape, &flat);
    EXPECT_EQ(quire_count_shape_rects(shape), 2);
}

TEST_F(QuireShapeTest, NormalisingMergesAndSortsByTop)
{
    // Built raw, because the merging add would already have joined the last two rects. Normalising
    // joins them at row 10 into {0, 0, 20, 10}, and the tops then run 0, 20, 40.
    quire_shape shape = Raw({{40, 0, 50, 10}, {20, 30, 30, 40}, {0, 0, 10, 10}, {10, 0, 20, 10}});
    quire_shape_cursor cursor;
    quire_open_shape_cursor(shape, &cursor);
    quire_normalize_shape(&cursor);
    quire_close_shape_cursor(&cursor);
    EXPECT_EQ(RectsOf(shape), (RectList{{0, 0, 20, 10}, {20, 30, 30, 40}, {40, 0, 50, 10}}));
    EXPECT_EQ(Bounds(shape), (quire_rect{0, 0, 50, 40}));
    // Shows that closing the cursor gave back the lock taken while it was open.
    EXPECT_EQ(quire_get_lock_count(shape), 0);
}

TEST_F(QuireShapeTest, InsettingKeepsInnerSeams)
{
    quire_shape stacked = Raw({{0, 0, 10, 100}, {10, 0, 20, 100}});
    // The horizontal amount comes first: left moves from 0 to 2 and top from 0 to 3. Row 10, where
    // the rects meet, stays put, because insetting there would open a gap inside the shape.
    quire_inset_shape(stacked, 2, 3);
    EXPECT_EQ(RectsOf(stacked), (RectList{{3, 2, 10, 98}, {10, 2, 17, 98}}));
    EXPECT_EQ(Bounds(stacked), (quire_rect{0, 0, 20, 100})); // not touched

    quire_shape grown = Raw({{10, 10, 20, 20}});
    // Negative amounts grow the rect on all four sides.
    quire_inset_shape(grown, -5, -5);
    EXPECT_EQ(RectsOf(grown), (RectList{{5, 5, 25, 25}}));
}

// The first shape is taken away from the second, so each expected area is b less a. In the fifth
// case {2, 2, 4, 4} vanishes, while {10, 10, 12, 30} sticks out past column 20 and leaves {10, 20,
// 12, 30}.
TEST_F(QuireShapeTest, DifferencesCoverExactlyWhatIsLeft)
{
    struct Case
    {
        RectList a;
        RectList b;
    };
    const Case cases[] = {
        {{{0, 0, 10, 10}}, {{5, 5, 15, 15}}},
        {{{2, 2, 4, 4}}, {{0, 0, 10, 10}}},
        {{{0, 0, 10, 10}, {10, 0, 20, 5}}, {{5, 2, 18, 12}, {0, 12, 6, 16}}},
        {{{3, 0, 5, 20}, {0, 8, 20, 10}}, {{0, 0, 20, 20}}},
        {{{0, 0, 20, 20}}, {{2, 2, 4, 4}, {10, 10, 12, 30}}},
        {{{0, 0, 4, 4}, {6, 6, 9, 9}}, {{1, 1, 8, 8}, {12, 0, 14, 3}}},
        // Nothing left, with a covering the origin, where the cleared record lies.
        {{{-10, -10, 10, 10}}, {{-5, -5, 5, 5}, {-2, -2, 2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.a.size()) + " less " +
                     ::testing::PrintToString(c.b.size()));
        quire_shape a = Raw(c.a);
        quire_shape b = Raw(c.b);
        quire_shape out = quire_new_shape(&mGlobals, nullptr);
        quire_diff_shapes(a, b, out);
        const RectList result = RectsOf(out);
        EXPECT_EQ(Raster(result), Minus(Raster(c.b), Raster(c.a)));
        // The zero rect of an empty shape paints no cells, so the raster has to be empty as well.
        // Otherwise the stored bounds must fit the remaining rects tightly.
        if (quire_is_empty_shape(out))
            EXPECT_TRUE(Raster(result).empty());
        else
            EXPECT_EQ(Bounds(out), BoundsOf(result));
        EXPECT_EQ(quire_get_lock_count(a) + quire_get_lock_count(b) + quire_get_lock_count(out), 0);
    }
}

// The same output shape is used three times, so each call must replace what the last one left.
// Taking away an empty or a distant shape has to keep the records in their order, since equality
// compares them one by one.
TEST_F(QuireShapeTest, DifferenceWithItselfIsEmptyAndWithNothingACopy)
{
    quire_shape a = Make({{0, 0, 10, 10}, {20, 0, 30, 5}});
    quire_shape out = quire_new_shape(&mGlobals, nullptr);
    quire_diff_shapes(a, a, out);
    EXPECT_TRUE(quire_is_empty_shape(out));
    EXPECT_TRUE(Raster(RectsOf(out)).empty());

    quire_shape empty = quire_new_shape(&mGlobals, nullptr);
    quire_diff_shapes(empty, a, out);
    EXPECT_TRUE(quire_equal_shapes(out, a));

    quire_shape distant = Make({{100, 100, 110, 110}});
    quire_diff_shapes(distant, a, out);
    EXPECT_TRUE(quire_equal_shapes(out, a));
}

TEST_F(QuireShapeTest, Intersections)
{
    quire_shape a = Make({{0, 0, 10, 10}, {20, 0, 30, 10}});
    quire_shape b = Make({{5, 5, 25, 8}});
    quire_shape out = quire_new_shape(&mGlobals, nullptr);
    // The bar b crosses both rects of a, which leaves {5, 5, 10, 8} and {20, 5, 25, 8}.
    EXPECT_TRUE(quire_sect_shapes(a, b, out));
    EXPECT_EQ(Raster(RectsOf(out)), Both(Raster(RectsOf(a)), Raster(RectsOf(b))));
    // Without an output shape the call just answers whether the shapes meet.
    EXPECT_TRUE(quire_sect_shapes(a, b, nullptr));

    // Bounds that only share an edge.
    quire_shape edge = Make({{30, 0, 40, 10}});
    EXPECT_FALSE(quire_sect_shapes(a, edge, out));
    // The output still held the earlier intersection, so a call that answers false must clear it.
    EXPECT_TRUE(quire_is_empty_shape(out));
    EXPECT_FALSE(quire_sect_shapes(a, edge, nullptr));

    // Bounds that meet while no rects do.
    quire_shape between = Make({{12, 0, 18, 10}});
    // Rows 12 to 17 lie inside the bounds of a but in the gap between its rects, so comparing
    // bounds is not enough to answer this.
    EXPECT_FALSE(quire_sect_shapes(a, between, out));
}

// Shapes that cover the same area are unequal if their records stand in another order. Compare
// rasters where area is what counts.
TEST_F(QuireShapeTest, EqualityIsRecordByRecord)
{
    quire_shape a = Raw({{0, 0, 10, 10}, {20, 0, 30, 10}});
    quire_shape same = Raw({{0, 0, 10, 10}, {20, 0, 30, 10}});
    quire_shape swapped = Raw({{20, 0, 30, 10}, {0, 0, 10, 10}});
    quire_shape fewer = Raw({{0, 0, 10, 10}});
    EXPECT_TRUE(quire_equal_shapes(a, same));
    EXPECT_FALSE(quire_equal_shapes(a, swapped));
    EXPECT_FALSE(quire_equal_shapes(a, fewer));
}

TEST_F(QuireShapeTest, FindingPointsAndRects)
{
    quire_shape shape = Raw({{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 20, 20, 30}});
    struct Case
    {
        quire_point point;
        std::uint16_t found;
    };
    // Points are given as v, h and the answer is a rect number from 1, with 0 for none. Row 10
    // belongs to rect 2, because the bottom of rect 1 is exclusive, and column 10 at row 5 is
    // already outside rect 1.
    for (const Case c : {Case{{0, 0}, 1}, Case{{9, 9}, 1}, Case{{10, 5}, 2}, Case{{20, 5}, 0},
                         Case{{5, 10}, 0}, Case{{5, 30}, 0}, Case{{19, 29}, 3}})
        EXPECT_EQ(quire_find_point_rect(shape, &c.point, nullptr, nullptr, nullptr), c.found)
            << c.point.v << "," << c.point.h;
    const quire_point any{1, 1};
    EXPECT_EQ(quire_find_point_rect(nullptr, &any, nullptr, nullptr, nullptr), 0);

    const quire_point shift{100, 100};
    const quire_point shifted{105, 125};
    // The offset moves the shape: (105, 125) less (100, 100) is (5, 25), which lies in rect 3.
    EXPECT_EQ(quire_find_point_rect(shape, &shifted, &shift, nullptr, nullptr), 3);
    const quire_point inset{1, 1};
    const quire_point rim{0, 5};
    // The inset trims one unit from each side, so row 0 no longer belongs to rect 1.
    EXPECT_EQ(quire_find_point_rect(shape, &rim, nullptr, &inset, nullptr), 0);
    const quire_scaling doubled{0, 0, 0x00020001};
    const quire_point far{35, 45};
    // Doubled, rect 3 reads {0, 40, 40, 60} and holds the point (35, 45).
    EXPECT_EQ(quire_find_point_rect(shape, &far, nullptr, nullptr, &doubled), 3);

    const quire_rect probe{5, 5, 15, 25};
    quire_rect out;
    // The probe meets all three rects, but the search stops at the first and returns the overlap
    // with that one.
    EXPECT_EQ(quire_find_intersecting_rect(shape, &probe, &out), 1);
    EXPECT_EQ(out, (quire_rect{5, 5, 10, 10}));
    quire_shape_cursor cursor;
    quire_open_shape_cursor(shape, &cursor);
    std::uint16_t index = 0;
    std::vector<std::uint16_t> hits;
    // The cursor remembers its place, so repeated calls go on to the later hits until one returns
    // false.
    while (quire_next_intersecting_rect(&cursor, &probe, nullptr, &index))
        hits.push_back(index);
    quire_close_shape_cursor(&cursor);
    EXPECT_EQ(hits, (std::vector<std::uint16_t>{1, 2, 3}));

    const quire_rect away{50, 50, 60, 60};
    const quire_point back{-45, -45};
    EXPECT_FALSE(quire_shape_intersects_rect(shape, &away, nullptr, nullptr));
    // The offset is applied to the probe: {50, 50, 60, 60} becomes {5, 5, 15, 15}. The overlap
    // comes back in the shape's own coordinates, not the caller's.
    EXPECT_TRUE(quire_shape_intersects_rect(shape, &away, &back, &out));
    EXPECT_EQ(out, (quire_rect{5, 5, 10, 10}));

    // Begins at column 10, the exclusive right edge of rect 1. They share an edge but no cell, so
    // the touching search alone finds it, and the overlap it reports has no width.
    const quire_rect neighbour{2, 10, 8, 15};
    EXPECT_EQ(quire_find_intersecting_rect(shape, &neighbour, nullptr), 0);
    EXPECT_EQ(quire_find_touching_rect(shape, &neighbour, &out), 1);
    EXPECT_EQ(out, (quire_rect{2, 10, 8, 10}));
}

TEST_F(QuireShapeTest, LayoutFlags)
{
    struct Case
    {
        RectList rects;
        std::int32_t layout;
    };
    // As the cases show, 1 stands for more than one rect, 2 for differing widths, 4 for rects that
    // share rows, 8 for a real overlap and 0x10 for a shared edge. In the fifth case the left
    // edges differ while both widths are 10, so 2 stays off.
    const Case cases[] = {
        {{{0, 0, 10, 10}}, 0},
        {{{0, 0, 10, 10}, {20, 0, 30, 10}}, 1},
        {{{0, 0, 10, 10}, {20, 0, 30, 15}}, 1 | 2},
        {{{0, 0, 10, 10}, {10, 0, 20, 10}}, 1 | 0x10},
        {{{0, 0, 10, 10}, {5, 20, 15, 30}}, 1 | 4},
        {{{0, 0, 10, 10}, {5, 5, 15, 15}}, 1 | 4 | 8},
        {{{0, 0, 10, 10}, {0, 10, 10, 25}, {5, 5, 15, 15}}, 1 | 2 | 4 | 8 | 0x10},
    };
    for (const Case& c : cases) {
        quire_shape shape = Raw(c.rects);
        EXPECT_EQ(quire_get_shape_layout(shape), c.layout) << c.rects.size();
    }
}

TEST_F(QuireShapeTest, OffsettingAndScalingMoveEveryRecord)
{
    quire_shape shape = Raw({{0, 0, 10, 10}, {20, 5, 30, 15}});
    // The horizontal shift comes first: left grows by 3 and top by 4, in the bounds record as
    // well.
    quire_offset_shape(shape, 3, 4);
    EXPECT_EQ(RectsOf(shape), (RectList{{4, 3, 14, 13}, {24, 8, 34, 18}}));
    EXPECT_EQ(Bounds(shape), (quire_rect{4, 3, 34, 18}));
    const quire_scaling doubled{0, 0, 0x00020001};
    // Positions scale along with sizes, so the gap between the rects doubles from 10 rows to 20.
    quire_scale_shape(shape, &doubled);
    EXPECT_EQ(RectsOf(shape), (RectList{{8, 6, 28, 26}, {48, 16, 68, 36}}));
    EXPECT_EQ(Bounds(shape), (quire_rect{8, 6, 68, 36}));
}

TEST_F(QuireShapeTest, SubtractingOneRectFromAnother)
{
    const quire_rect a{0, 0, 10, 10};
    quire_rect pieces[4];
    const quire_rect cover{-1, -1, 11, 11};
    // Nothing is left here, which is reported as -1. A result of 0 means that the rects do not
    // meet and the first stays whole, so the two must not be treated alike.
    EXPECT_EQ(quire_subtract_rect(&a, &cover, pieces), -1);
    const quire_rect away{20, 20, 30, 30};
    EXPECT_EQ(quire_subtract_rect(&a, &away, pieces), 0);
    const quire_rect middle{4, 4, 6, 6};
    // A hole in the middle gives the most pieces, four: full-width bands above and below, with the
    // left and right parts of rows 4 and 5 between them. The array must have room for all four.
    ASSERT_EQ(quire_subtract_rect(&a, &middle, pieces), 4);
    EXPECT_EQ(pieces[0], (quire_rect{0, 0, 4, 10}));
    EXPECT_EQ(pieces[1], (quire_rect{4, 0, 6, 4}));
    EXPECT_EQ(pieces[2], (quire_rect{4, 6, 6, 10}));
    EXPECT_EQ(pieces[3], (quire_rect{6, 0, 10, 10}));
    const quire_rect right_half{-5, 5, 15, 15};
    ASSERT_EQ(quire_subtract_rect(&a, &right_half, pieces), 1);
    EXPECT_EQ(pieces[0], (quire_rect{0, 0, 10, 5}));
}

// Whatever rects the union leaves, they cover old and new exactly, and no
// two of them overlap or stand side by side on a shared edge.
TEST_F(QuireShapeTest, UnionsCoverBothAndLeaveNoTouchingRects)
{
    struct Case
    {
        RectList old;
        quire_rect added;
    };
    const Case cases[] = {
        {{}, {0, 0, 10, 10}},
        {{{0, 0, 10, 10}}, {20, 20, 30, 30}},
        {{{0, 0, 10, 10}}, {2, 2, 5, 5}},
        {{{2, 2, 5, 5}}, {0, 0, 10, 10}},
        {{{0, 0, 10, 10}}, {5, 5, 15, 15}},
        {{{0, 0, 10, 10}}, {5, 10, 15, 20}},
        {{{0, 0, 10, 10}}, {10, 0, 20, 10}},
        {{{0, 0, 10, 10}}, {0, 10, 10, 20}},
        {{{0, 0, 10, 10}, {0, 20, 10, 30}}, {5, 5, 8, 25}},
        {{{0, 0, 4, 30}, {10, 0, 14, 30}}, {2, 5, 12, 10}},
        {{{0, 0, 10, 10}, {12, 12, 20, 20}}, {8, 8, 14, 14}},
        {{{0, 0, 30, 5}, {0, 10, 30, 15}, {0, 20, 30, 25}}, {10, 0, 20, 25}},
        {{{5, 5, 10, 10}}, {-5, -5, 5, 5}},
        {{{0, 0, 10, 10}, {10, 10, 20, 20}}, {5, 5, 15, 15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.old.size()) + " rects, adding " +
                     ::testing::PrintToString(c.added.top) + "," +
                     ::testing::PrintToString(c.added.left));
        quire_shape shape = quire_new_shape(&mGlobals, nullptr);
        // The old rects go in through the same union, so the last rect is added to a shape already
        // in the form that unions leave.
        for (const auto& rect : c.old)
            quire_union_rect_into_shape(shape, &rect);
        quire_union_rect_into_shape(shape, &c.added);

        // Old and added rects may overlap in this list. That does no harm, because the raster is a
        // set of cells.
        RectList expected_area = c.old;
        expected_area.push_back(c.added);
        const RectList result = RectsOf(shape);
        EXPECT_EQ(Raster(result), Raster(expected_area));
        EXPECT_EQ(Bounds(shape), BoundsOf(expected_area));
        for (std::size_t i = 0; i < result.size(); ++i) {
            for (std::size_t j = i + 1; j < result.size(); ++j) {
                // Rects stacked one above the other may still share an edge: a stepped area cannot
                // be split without that.
                EXPECT_FALSE(quire_touch_rect(&result[i], &result[j], nullptr))
                    << "rects " << i << " and " << j;
            }
        }
        // Tops must not decrease, though equal ones are allowed. Writing i + 1 on the left keeps
        // the unsigned size from wrapping round when there are no rects.
        for (std::size_t i = 0; i + 1 < result.size(); ++i)
            EXPECT_LE(result[i].top, result[i + 1].top);
        EXPECT_EQ(quire_get_lock_count(shape), 0);
    }
}

TEST_F(QuireShapeTest, UnionIntoAShapeThatGrowsPastItsReserve)
{
    quire_shape shape = quire_new_shape(&mGlobals, nullptr);
    RectList all;
    for (int i = 0; i < 30; ++i) {
        // Spreads thirty rects, 6 high and 9 wide, over a small area so that some overlap. For
        // example, i = 1 gives {7, 11, 13, 20} and i = 6 gives {2, 16, 8, 25}.
        const quire_rect rect{i * 7 % 40, i * 11 % 50, i * 7 % 40 + 6, i * 11 % 50 + 9};
        all.push_back(rect);
        quire_union_rect_into_shape(shape, &rect);
    }
    const RectList result = RectsOf(shape);
    EXPECT_EQ(Raster(result), Raster(all));
    for (std::size_t i = 0; i < result.size(); ++i) {
        for (std::size_t j = i + 1; j < result.size(); ++j)
            EXPECT_FALSE(quire_touch_rect(&result[i], &result[j], nullptr));
    }
}

TEST_F(QuireShapeTest, AGrowthRefusedMidUnionLeavesTheShapeUnlockedAndRaises)
{
    quire_shape shape = Make({{0, 0, 10, 10}, {20, 0, 30, 10}});
    quire_compact_memory(shape); // no room left: the three rects of the union must grow it
    const RectList before = RectsOf(shape);
    // Set up after the compaction, so the first resize it sees and refuses is the growth needed by
    // the union.
    StRefusingAllocator allocator;
    allocator.RefuseResizesFrom(1);
    const quire_rect crossing{5, 5, 25, 8};
    const auto failed =
        quire_run_in_frame(&mGlobals, [&] { quire_union_rect_into_shape(shape, &crossing); });
    // A run that raised nothing would give 0 here and fail the check.
    EXPECT_EQ(failed.value_or(0), -108);
    EXPECT_EQ(mGlobals.failed_ref, shape);
    EXPECT_EQ(quire_get_lock_count(shape), 0);
    // The records must match those copied before the attempt, so a refused union may not leave
    // half its work behind.
    EXPECT_EQ(RectsOf(shape), before);
}

} // namespace
