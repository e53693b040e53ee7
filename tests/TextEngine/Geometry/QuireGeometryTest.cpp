/*
 * Checks coordinate arithmetic against worked values: scaling by packed factors, clamping,
 * intersections and unions, the rect of a line, hit testing, text offsets and word arrays. The
 * functions work on the values handed to them, so the tests share no state and can run in any
 * order. Many tests run a table of cases through one function and print the failing inputs. Rect
 * initialisers read top, left, bottom, right, and points read v, h.
 */
#include "QuireGeometry.h"
#include "QuireLinePiece.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(QuireGeometryTest, PackedFactorsScaleAboutTheOrigin)
{
    struct Case
    {
        // Numerator in the upper 16 bits, denominator in the lower: 0x00020001 doubles and
        // 0x00010002 halves. A negated factor applies the inverse, so -0x00030002 takes 9 to 6.
        std::int32_t factor;
        // The origin is mirrored for a negative value: 10 about 4 doubles to 4 + 6 * 2 = 16, and
        // -10 to -4 - 6 * 2 = -16.
        std::int32_t origin;
        std::int32_t value;
        std::int32_t scaled;
    };
    // Halves round up here: 7 at 3 over 2 is 10.5 and gives 11.
    const Case cases[] = {
        {0x00020001, 0, 10, 20}, {0x00010002, 0, 10, 5},    {-0x00020001, 0, 10, 5},
        {0x00020001, 4, 10, 16}, {0x00020001, 4, -10, -16}, {0x00010002, 4, -10, -7},
        {0x00030002, 0, 7, 11},  {-0x00030002, 0, 9, 6},    {0x00010001, 9, 123, 123},
        {0x00020000, 0, 6, 12}, // a zero denominator counts as 1
    };
    for (const Case c : cases) {
        std::int32_t value = c.value;
        // The result is both returned and written back through the pointer, so both are checked.
        EXPECT_EQ(quire_scale_value(c.factor, c.origin, &value), c.scaled)
            << std::hex << c.factor << std::dec << " of " << c.value << " about " << c.origin;
        EXPECT_EQ(value, c.scaled);
    }
    std::int32_t untouched = 10;
    // A factor of 0 means no scaling: the answer is 0, and the stored value is left as it was.
    EXPECT_EQ(quire_scale_value(0, 4, &untouched), 0);
    EXPECT_EQ(untouched, 10);
    std::int16_t narrow = -300;
    EXPECT_EQ(quire_scale_short(0x00020001, 0, &narrow), -600);
    EXPECT_EQ(narrow, -600);
}

TEST(QuireGeometryTest, ScalingExtremeStoredValuesSaturatesInsteadOfWrapping)
{
    constexpr std::int32_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kHigh = std::numeric_limits<std::int32_t>::max();
    struct Case
    {
        std::int32_t factor;
        std::int32_t origin;
        std::int32_t value;
        std::int32_t scaled;
    };
    // Results beyond 32 bits stop at the nearer limit. With origin kLow and value -1, the mirrored
    // origin is 2147483648, and 72 times the distance falls far below kLow. The last row fits a
    // ratio kept in 16.16 fixed point: 1 over 72 becomes 910 / 65536, which takes the distance
    // 4294967295 to 59637760, and adding kLow gives -2087845888.
    const Case cases[] = {
        // An origin of the lowest value, mirrored for a negative value.
        {0x00010001, kLow, 0, 0},
        {0x00480001, kLow, -1, kLow},
        {0x00480001, 0, kHigh, kHigh},
        {0x00480001, 0, kLow, kLow},
        {0x00480001, 100, kLow, kLow},
        {-0x00010048, 0, kHigh, kHigh},
        {-0x00010048, kHigh, kLow, kLow},
        // A zero ratio saturates by the sign of the distance.
        {-0x00000001, 0, -5, kLow},
        {0x00010048, kLow, kHigh, -2087845888},
    };
    for (const Case c : cases) {
        std::int32_t value = c.value;
        EXPECT_EQ(quire_scale_value(c.factor, c.origin, &value), c.scaled)
            << std::hex << c.factor << std::dec << " of " << c.value << " about " << c.origin;
    }
}

TEST(QuireGeometryTest, StoredRectsAreBroughtWithinTheLimitAndNeverTurnInsideOut)
{
    constexpr std::int32_t kLow = std::numeric_limits<std::int32_t>::min();
    constexpr std::int32_t kHigh = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kLimit = kQuireStoredCoordinateLimit;
    struct Case
    {
        quire_rect stored;
        quire_rect kept;
    };
    // In the inside-out rows the bottom and right give way to the top and left: {500, 300, 100,
    // 200} keeps 500 and 300 and takes them for its other two edges.
    const Case cases[] = {
        {{0, 0, 792, 612}, {0, 0, 792, 612}},
        {{kLow, kLow, kHigh, kHigh}, {-kLimit, -kLimit, kLimit, kLimit}},
        // A bottom above its top, a right left of its left: empty, at the top
        // and left.
        {{1914720114, 10, -1986095949, 5}, {kLimit, 10, kLimit, 10}},
        {{500, 300, 100, 200}, {500, 300, 500, 300}},
        {{kHigh, 0, kLow, 0}, {kLimit, 0, kLimit, 0}},
    };
    for (const Case& c : cases) {
        quire_rect rect = c.stored;
        quire_clamp_stored_rect(&rect);
        EXPECT_EQ(rect, c.kept) << c.stored.top << " " << c.stored.left << " " << c.stored.bottom
                                << " " << c.stored.right;
    }
    // The limit is the same on both sides of zero, and a negative coordinate within it passes
    // unchanged.
    EXPECT_EQ(quire_clamp_stored_coordinate(kLow), -kLimit);
    EXPECT_EQ(quire_clamp_stored_coordinate(-72), -72);
}

TEST(QuireGeometryTest, ScalingPointsAndRectsWithAnOffset)
{
    const quire_scaling doubled{10, 20, 0x00020001};
    quire_point point{15, 30};
    // Doubling about v 10 and h 20 gives 10 + 5 * 2 = 20 and 20 + 10 * 2 = 40.
    quire_scale_point(&doubled, nullptr, &point);
    EXPECT_EQ(point, (quire_point{20, 40}));

    // The offset is taken off, the rest scaled about the origin, the offset scaled about 0 and
    // added back.
    quire_point shifted{15, 30};
    const quire_point offset{5, 5};
    quire_scale_point(&doubled, &offset, &shifted);
    // Less the offset the point is {10, 25}, which scales to {10, 30}; the offset itself doubles
    // to {10, 10}.
    EXPECT_EQ(shifted, (quire_point{10 + 10, 30 + 10}));

    quire_rect rect{10, 20, 30, 50};
    quire_scale_rect(&doubled, nullptr, &rect);
    // The corner at the origin stays put, while the bottom goes to 10 + 20 * 2 = 50 and the right
    // to 20 + 30 * 2 = 80.
    EXPECT_EQ(rect, (quire_rect{10, 20, 50, 80}));
    const quire_scaling none{10, 20, 0};
    // A zero factor must leave the rect alone and not collapse it onto the origin.
    quire_scale_rect(&none, nullptr, &rect);
    EXPECT_EQ(rect, (quire_rect{10, 20, 50, 80}));

    quire_rect out;
    const quire_rect source{0, 0, 10, 10};
    const quire_point by{2, 3};
    // A null scaling leaves only the shift, and the source is not written to.
    quire_offset_scale_rect(nullptr, &source, &out, &by);
    EXPECT_EQ(out, (quire_rect{2, 3, 12, 13}));
    const quire_scaling at_zero{0, 0, 0x00020001};
    quire_offset_scale_rect(&at_zero, &source, &out, &by);
    // The shift comes before the scaling: (10 + 2) * 2 = 24 and (10 + 3) * 2 = 26. Shifting last
    // would give 22 and 23.
    EXPECT_EQ(out, (quire_rect{4, 6, 24, 26}));
}

TEST(QuireGeometryTest, SideBySideRectsTouchOnTheirSharedEdgeWithoutIntersecting)
{
    const quire_rect left{0, 0, 20, 10};
    const quire_rect right{5, 10, 30, 25};
    // Values no result here could have, to show that a failed intersection leaves the output
    // unwritten.
    quire_rect out{-1, -1, -1, -1};
    EXPECT_FALSE(quire_sect_rect(&left, &right, &out));
    EXPECT_EQ(out, (quire_rect{-1, -1, -1, -1}));

    EXPECT_TRUE(quire_touch_rect(&left, &right, &out));
    // The shared part has no width, as its left and right are both 10, yet it keeps the vertical
    // overlap from 5 to 20.
    EXPECT_EQ(out, (quire_rect{5, 10, 20, 10}));
    // Whichever side the other one lies on.
    EXPECT_TRUE(quire_touch_rect(&right, &left, &out));
    EXPECT_EQ(out, (quire_rect{5, 10, 20, 10}));

    // For a real overlap both functions agree: the larger top and left, the smaller bottom and
    // right.
    const quire_rect overlapping{10, 5, 40, 15};
    EXPECT_TRUE(quire_touch_rect(&left, &overlapping, &out));
    EXPECT_EQ(out, (quire_rect{10, 5, 20, 10}));
    EXPECT_TRUE(quire_sect_rect(&left, &overlapping, &out));
    EXPECT_EQ(out, (quire_rect{10, 5, 20, 10}));

    // Stacked rects share an edge but do not overlap vertically: no touch.
    const quire_rect below{20, 0, 30, 10};
    // A null output asks only for the yes or no.
    EXPECT_FALSE(quire_touch_rect(&left, &below, nullptr));
    // Starts at 11, one past the right edge at 10, so even the edges do not meet.
    const quire_rect apart{0, 11, 20, 12};
    EXPECT_FALSE(quire_touch_rect(&left, &apart, nullptr));
}

TEST(QuireGeometryTest, ANullOperandCoversEverything)
{
    const quire_rect rect{1, 2, 3, 4};
    quire_rect out{};
    EXPECT_TRUE(quire_sect_rect(nullptr, &rect, &out));
    EXPECT_EQ(out, rect);
    // Cleared so that the first result cannot satisfy the second check.
    out = {};
    EXPECT_TRUE(quire_sect_rect(&rect, nullptr, &out));
    EXPECT_EQ(out, rect);
}

TEST(QuireGeometryTest, Unions)
{
    const quire_rect acc{0, 0, 10, 10};
    const quire_rect point{50, 50, 50, 50};
    const quire_rect far{20, 30, 25, 40};
    const quire_rect flat{0, 0, 0, 10};
    quire_rect out;
    // The second argument is the accumulator. A rect that is a single point adds nothing to it.
    EXPECT_EQ(quire_union_rect(&point, &acc, &out), 10);
    EXPECT_EQ(out, acc);
    EXPECT_EQ(quire_union_rect(&far, &acc, &out), 40);
    EXPECT_EQ(out, (quire_rect{0, 0, 25, 40}));
    // The answer is the right edge of the result, not its width: far is 10 wide and gives 40.
    EXPECT_EQ(quire_union_rect(&far, &flat, &out), 40);
    EXPECT_EQ(out, far);                // a zero-height accumulator is replaced
    const quire_rect line{5, 5, 5, 30}; // zero height but not a point: it takes part
    EXPECT_EQ(quire_union_rect(&line, &acc, &out), 30);
    EXPECT_EQ(out, (quire_rect{0, 0, 10, 30}));

    // This variant passes over points only. A flat rect that has width still counts, where
    // quire_union_rect above replaced it.
    EXPECT_EQ(quire_union_rect_any(&far, &flat, &out), 40);
    EXPECT_EQ(out, (quire_rect{0, 0, 25, 40})); // it has width, so it stays
    EXPECT_EQ(quire_union_rect_any(&point, &flat, &out), 10);
    EXPECT_EQ(out, flat);
    // All zeros is a point at the origin, so as an accumulator it is replaced and does not stretch
    // the union to 0, 0.
    const quire_rect origin{};
    EXPECT_EQ(quire_union_rect_any(&far, &origin, &out), 40);
    EXPECT_EQ(out, far);
}

TEST(QuireGeometryTest, ALinesRectRunsFromItsPieceToTheOneThatEndsIt)
{
    // Builds a zeroed piece with only its flags and rect filled in.
    auto piece = [](std::uint16_t flags, quire_rect rect) {
        quire_line_piece p{};
        p.flags = flags;
        p.rect = rect;
        return p;
    };
    // The terminator has to close the array, since the line before it has no end flag to stop the
    // walk. Its oversized rect would show at once in a result that took it in.
    const quire_line_piece pieces[] = {
        piece(kQuirePieceLineStart, {0, 10, 12, 40}),
        piece(0, {2, 40, 14, 90}),
        piece(kQuirePieceLineEnd, {0, 90, 12, 120}),
        // The next line: never part of the first.
        piece(kQuirePieceLineStart | kQuirePieceLineEnd, {12, 10, 24, 200}),
        // A line the block ends without its end flag.
        piece(kQuirePieceLineStart, {24, 10, 36, 50}),
        piece(kQuirePieceTerminator, {-100, -100, 100, 1000}),
    };
    quire_rect out{1, 2, 3, 4}; // cleared first, not unioned with
    quire_line_rect_from_piece(&pieces[0], &out);
    // The middle piece supplies the bottom of 14 and the last one the right edge of 120.
    EXPECT_EQ(out, (quire_rect{0, 10, 14, 120}));
    // The walk only goes forward, so the left edge is 40 and the first piece's 10 is not seen.
    quire_line_rect_from_piece(&pieces[1], &out);
    EXPECT_EQ(out, (quire_rect{0, 40, 14, 120})) << "from a piece inside the line";
    quire_line_rect_from_piece(&pieces[3], &out);
    EXPECT_EQ(out, (quire_rect{12, 10, 24, 200}));
    quire_line_rect_from_piece(&pieces[4], &out);
    EXPECT_EQ(out, (quire_rect{24, 10, 36, 50})) << "the terminator is no piece";
    // Starting on the terminator takes in no piece, which leaves the cleared rect.
    quire_line_rect_from_piece(&pieces[5], &out);
    EXPECT_EQ(out, quire_rect{});
}

TEST(QuireGeometryTest, RectPrimitives)
{
    quire_rect rect{10, 20, 30, 40};
    EXPECT_FALSE(quire_rect_is_empty(&rect));
    // The horizontal amount comes first: 5 moves left and right, -10 moves top and bottom.
    quire_offset_rect(&rect, 5, -10);
    EXPECT_EQ(rect, (quire_rect{0, 25, 20, 45}));
    // Horizontal first again: the sides come in by 5 each, the top and bottom by 2 each.
    quire_inset_rect(&rect, 5, 2);
    EXPECT_EQ(rect, (quire_rect{2, 30, 18, 40}));
    // No height but a width of 10: empty, and still not a point, which needs both to be zero.
    const quire_rect flat{5, 0, 5, 10};
    const quire_rect dot{5, 5, 5, 5};
    EXPECT_TRUE(quire_rect_is_empty(&flat));
    EXPECT_FALSE(quire_rect_is_point(&flat));
    EXPECT_TRUE(quire_rect_is_point(&dot));

    const quire_rect outer{0, 0, 10, 10};
    // Shares the outer rect's top and bottom, so containment has to allow touching edges. The
    // container is the first argument.
    const quire_rect inner{0, 2, 10, 8};
    EXPECT_TRUE(quire_rect_in_rect(&outer, &inner));
    EXPECT_FALSE(quire_rect_in_rect(&inner, &outer));

    quire_point distance;
    const quire_point at{3, 12};
    quire_edge_distance(&at, &outer, &distance);
    // Distances are unsigned and go to the nearer edge: v 3 is 3 from the top, and h 12 is 2
    // beyond the right edge at 10.
    EXPECT_EQ(distance, (quire_point{3, 2}));

    std::int32_t first = 9;
    std::int32_t second = 4;
    quire_order_pair(&first, &second);
    EXPECT_EQ(first, 4);
    EXPECT_EQ(second, 9);
    // A pair already in order is left alone, so a second call does not swap it back.
    quire_order_pair(&first, &second);
    EXPECT_EQ(first, 4);

    EXPECT_EQ(quire_abs(-7), 7);
    // The lowest value has no positive counterpart in 32 bits, so the answer stops at the highest.
    EXPECT_EQ(quire_abs(INT32_MIN), INT32_MAX);
    EXPECT_EQ(quire_clamp_coordinate(20000), 16380);
    EXPECT_EQ(quire_clamp_coordinate(-20000), -16380);
    EXPECT_EQ(quire_clamp_coordinate(1234), 1234);
}

TEST(QuireGeometryTest, PointsAreInsideHalfOpen)
{
    const quire_rect rect{10, 10, 20, 20};
    struct Case
    {
        quire_point point;
        bool inside;
    };
    // Top and left belong to the rect, bottom and right do not: 19 is inside and 20 is out. With
    // no inset and no scaling the scaled test must agree.
    for (const Case c : {Case{{10, 10}, true}, Case{{19, 19}, true}, Case{{20, 15}, false},
                         Case{{15, 20}, false}, Case{{9, 15}, false}}) {
        EXPECT_EQ(quire_point_in_rect(&c.point, &rect), c.inside) << c.point.v << "," << c.point.h;
        EXPECT_EQ(quire_point_in_scaled_rect(&c.point, &rect, nullptr, nullptr), c.inside);
    }
    const quire_point inset{2, 3};
    const quire_point near_edge{11, 15};
    // The inset's v of 2 puts the top at 12, and v 11 lies above that.
    EXPECT_FALSE(quire_point_in_scaled_rect(&near_edge, &rect, &inset, nullptr));
    const quire_scaling doubled{0, 0, 0x00020001};
    const quire_point far{35, 35};
    // Doubled about zero the rect runs from 20 to 40 and takes in 35; unscaled it ends at 20.
    EXPECT_TRUE(quire_point_in_scaled_rect(&far, &rect, nullptr, &doubled));
    EXPECT_FALSE(quire_point_in_scaled_rect(&far, &rect, nullptr, nullptr));
}

TEST(QuireGeometryTest, OffsetsAreClampedIntoTheText)
{
    struct Case
    {
        std::int32_t offset;
        std::int32_t clamped;
    };
    // Exactly -1 stands for the third argument, 42, so it has to be told apart before negative
    // offsets are raised to 0. Anything past the length of 100 comes down to 100.
    for (const Case c : {Case{-1, 42}, Case{-5, 0}, Case{0, 0}, Case{60, 60}, Case{100, 100},
                         Case{101, 100}, Case{INT32_MAX, 100}})
        EXPECT_EQ(quire_clamp_offset(c.offset, 100, 42), c.clamped) << c.offset;
}

TEST(QuireGeometryTest, WordArrays)
{
    const std::uint16_t a[] = {1, 2, 3, 4};
    const std::uint16_t b[] = {1, 2, 3, 5};
    // The length is in bytes: 6 covers three equal words, and 8 reaches the fourth, where 4 and 5
    // differ.
    EXPECT_TRUE(quire_equal_words(a, b, 6));
    EXPECT_TRUE(quire_equal_words(a, b, 7)); // an odd last byte is not a word
    EXPECT_FALSE(quire_equal_words(a, b, 8));
    const std::uint16_t zeros[] = {0, 0, 9};
    EXPECT_TRUE(quire_words_are_zero(zeros, 4));
    EXPECT_FALSE(quire_words_are_zero(zeros, 6));
    // With no words to look at, the answer is true.
    EXPECT_TRUE(quire_words_are_zero(zeros, 0));
}

} // namespace
