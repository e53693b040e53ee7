/*
 * Does the integer arithmetic for rectangles, points and text offsets: overlap, union,
 * containment, clamping, and scaling by a packed ratio. The functions keep no state and hand
 * results back through the pointers they are given or as return values. Scaling runs down one
 * chain: quire_offset_scale_rect calls quire_scale_rect, which scales two corners with
 * quire_scale_point, which puts each coordinate through quire_scale_value. Rounding and saturation
 * are settled in that last function.
 */
#include "QuireGeometry.h"

#include "QuireFixed.h"
#include "QuireLinePiece.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// Tests for inequality, so an inverted rect with its bottom above its top still counts as having
// height.
bool HasHeight(const quire_rect& rect)
{
    return rect.bottom != rect.top;
}

bool HasWidth(const quire_rect& rect)
{
    return rect.right != rect.left;
}

quire_rect Bounding(const quire_rect& a, const quire_rect& b)
{
    return {std::min(a.top, b.top), std::min(a.left, b.left), std::max(a.bottom, b.bottom),
            std::max(a.right, b.right)};
}

std::int32_t SaturatedInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Each half is cast to 16 bits so that it keeps its own sign: 0x0003FFFE is 3 over -2.
quire_fixed PackedRatio(std::uint32_t factor)
{
    return quire_fixed_ratio(static_cast<std::int16_t>(factor >> 16),
                             static_cast<std::int16_t>(factor & 0xFFFF));
}

} // namespace

bool quire_rect_is_empty(const quire_rect* rect)
{
    return !HasHeight(*rect) || !HasWidth(*rect);
}

bool quire_rect_is_point(const quire_rect* rect)
{
    return !HasHeight(*rect) && !HasWidth(*rect);
}

void quire_offset_rect(quire_rect* rect, std::int32_t h, std::int32_t v)
{
    if (h) {
        rect->left += h;
        rect->right += h;
    }
    if (v) {
        rect->top += v;
        rect->bottom += v;
    }
}

// Negative amounts widen the rect. Nothing stops the sides from crossing: 0 to 10 inset by 6
// becomes 6 to 4, and quire_point_in_rect then finds no point inside.
void quire_inset_rect(quire_rect* rect, std::int32_t h, std::int32_t v)
{
    rect->left += h;
    rect->right -= h;
    rect->top += v;
    rect->bottom -= v;
}

bool quire_sect_rect(const quire_rect* a, const quire_rect* b, quire_rect* out)
{
    // With both operands null the answer is still true, but out is not written.
    if (!a || !b) {
        if (out && (a || b))
            *out = a ? *a : *b;
        return true;
    }
    // The comparisons are strict: rects that only share an edge do not overlap, while an empty
    // rect strictly inside the other does.
    if (!(a->top < b->bottom && b->top < a->bottom && a->left < b->right && b->left < a->right))
        return false;
    if (out)
        *out = {std::max(a->top, b->top), std::max(a->left, b->left),
                std::min(a->bottom, b->bottom), std::min(a->right, b->right)};
    return true;
}

bool quire_touch_rect(const quire_rect* a, const quire_rect* b, quire_rect* out)
{
    if (!(a->top < b->bottom && b->top < a->bottom && b->left <= a->right && a->left <= b->right))
        return false;
    if (!out)
        return true;
    // The band is built apart from out, so out may be a or b itself.
    quire_rect band{std::max(a->top, b->top), 0, std::min(a->bottom, b->bottom), 0};
    if (a->left < b->right && b->left < a->right) {
        band.left = std::max(a->left, b->left);
        band.right = std::min(a->right, b->right);
    } else {
        // They only meet: the band is the common edge, whichever side b is on.
        band.left = band.right = a->left == b->right ? a->left : a->right;
    }
    *out = band;
    return true;
}

std::int32_t quire_union_rect(const quire_rect* r, const quire_rect* acc, quire_rect* out)
{
    // Only a point is ignored; an r with height but no width still counts. An accumulator lacking
    // either extent is replaced, not extended: with equal heights, acc from 5 to 5 and r from 8 to
    // 20 give 8 to 20 here, but 5 to 20 in quire_union_rect_any.
    if (quire_rect_is_point(r))
        *out = *acc;
    else if (HasHeight(*acc) && HasWidth(*acc))
        *out = Bounding(*r, *acc);
    else
        *out = *r;
    return out->right;
}

std::int32_t quire_union_rect_any(const quire_rect* r, const quire_rect* acc, quire_rect* out)
{
    if (quire_rect_is_point(r))
        *out = *acc;
    else if (HasHeight(*acc) || HasWidth(*acc))
        *out = Bounding(*r, *acc);
    else
        *out = *r;
    return out->right;
}

void quire_line_rect_from_piece(const quire_line_piece* piece, quire_rect* out)
{
    *out = quire_rect{};
    // The block's terminator carries every flag but is no piece of a line.
    for (; piece->flags != kQuirePieceTerminator; ++piece) {
        // out is accumulator and result at once, which works because Bounding returns a new rect
        // before out is assigned. The cleared rect has no extent, so the first piece that is not a
        // point replaces it instead of being joined to 0, 0.
        quire_union_rect(&piece->rect, out, out);
        if (piece->flags & kQuirePieceLineEnd)
            return;
    }
}

bool quire_point_in_rect(const quire_point* point, const quire_rect* rect)
{
    return rect->left <= point->h && point->h < rect->right && rect->top <= point->v &&
           point->v < rect->bottom;
}

// Edges may coincide, so a rect contains itself.
bool quire_rect_in_rect(const quire_rect* outer, const quire_rect* inner)
{
    return inner->left >= outer->left && inner->top >= outer->top && inner->right <= outer->right &&
           inner->bottom <= outer->bottom;
}

bool quire_point_in_scaled_rect(const quire_point* point, const quire_rect* rect,
                                const quire_point* inset, const quire_scaling* scaling)
{
    if (!inset && !scaling)
        return quire_point_in_rect(point, rect);
    quire_rect area = *rect;
    if (scaling)
        quire_scale_rect(scaling, nullptr, &area);
    // The inset follows the scaling, so it is measured in scaled units and is not scaled itself.
    if (inset)
        quire_inset_rect(&area, inset->h, inset->v);
    return quire_point_in_rect(point, &area);
}

void quire_edge_distance(const quire_point* point, const quire_rect* rect, quire_point* out)
{
    // Each axis takes the nearer side on its own, without a sign: for sides 0 and 10, both h = 7
    // and h = 13 give 3.
    out->h = std::min(quire_abs(rect->left - point->h), quire_abs(rect->right - point->h));
    out->v = std::min(quire_abs(rect->top - point->v), quire_abs(rect->bottom - point->v));
}

void quire_order_pair(std::int32_t* first, std::int32_t* second)
{
    if (*second < *first)
        std::swap(*first, *second);
}

std::int32_t quire_abs(std::int32_t value)
{
    // The lowest value has no positive counterpart in 32 bits, and negating it would overflow.
    if (value == std::numeric_limits<std::int32_t>::min())
        return std::numeric_limits<std::int32_t>::max();
    return value < 0 ? -value : value;
}

std::int16_t quire_clamp_coordinate(std::int32_t value)
{
    // Clamping comes before the cast, which could otherwise wrap. Two clamped values differ by at
    // most 32760, which still fits 16 bits.
    return static_cast<std::int16_t>(std::clamp(value, -16380, 16380));
}

std::int32_t quire_clamp_stored_coordinate(std::int32_t value)
{
    return std::clamp(value, -kQuireStoredCoordinateLimit, kQuireStoredCoordinateLimit);
}

void quire_clamp_stored_rect(quire_rect* rect)
{
    // Top and left go first, because the other two sides are held against their clamped values:
    // top 50 with bottom 20 ends with both at 50.
    rect->top = quire_clamp_stored_coordinate(rect->top);
    rect->left = quire_clamp_stored_coordinate(rect->left);
    rect->bottom = std::max(quire_clamp_stored_coordinate(rect->bottom), rect->top);
    rect->right = std::max(quire_clamp_stored_coordinate(rect->right), rect->left);
}

std::int32_t quire_scale_value(std::int32_t factor, std::int32_t origin, std::int32_t* value)
{
    // The 0 means that there was no factor; *value keeps its number.
    if (factor == 0)
        return 0;
    // Negative values scale about the mirrored origin. The value and origin
    // may be any stored numbers: the sums are worked in 64 bits (the product
    // of a 33-bit difference and a 32-bit ratio still fits) and the result
    // saturates to 32 bits.
    const std::int64_t about = *value >= 0 ? std::int64_t{origin} : -std::int64_t{origin};
    // With a ratio of 2/1 and origin 4, the value 10 lies 6 from the origin and becomes 12 + 4 =
    // 16; -10 is measured from -4 and becomes -16.
    const std::int64_t from = std::int64_t{*value} - about;
    std::int64_t scaled = 0;
    if (factor > 0) {
        // The engine's rounded fixed multiply.
        scaled = (from * PackedRatio(factor) + 0x8000) >> 16;
    } else {
        // The factor is widened before it is negated, since the lowest 32-bit value has no 32-bit
        // negation. The packing of -2/1 turns 16 about origin 4 back into 10.
        const quire_fixed ratio = PackedRatio(static_cast<std::uint32_t>(-std::int64_t{factor}));
        // The engine's fixed divide; a zero ratio saturates by the sign.
        if (ratio == 0)
            scaled = from < 0 ? std::numeric_limits<std::int32_t>::min()
                              : std::numeric_limits<std::int32_t>::max();
        else
            scaled = (from * 65536 + (ratio >> 1)) / ratio;
    }
    *value = SaturatedInt32(scaled + about);
    return *value;
}

std::int16_t quire_scale_short(std::int32_t factor, std::int32_t origin, std::int16_t* value)
{
    // Without a factor the wide copy comes back unchanged, so *value is stored as it was although
    // the answer is 0.
    std::int32_t wide = *value;
    quire_scale_value(factor, origin, &wide);
    *value = static_cast<std::int16_t>(wide);
    return factor ? *value : 0;
}

void quire_scale_point(const quire_scaling* scaling, const quire_point* offset, quire_point* point)
{
    if (!scaling || !scaling->factor)
        return;
    // The point is scaled without the offset, and the offset is scaled about 0 and added back.
    // With 2/1, origin 4 and offset 3, h = 10 goes to 7, to 10, and then gains 6 to end at 16.
    if (offset) {
        point->v -= offset->v;
        point->h -= offset->h;
    }
    quire_scale_value(scaling->factor, scaling->origin_h, &point->h);
    quire_scale_value(scaling->factor, scaling->origin_v, &point->v);
    if (offset) {
        quire_point moved = *offset;
        quire_scale_value(scaling->factor, 0, &moved.h);
        quire_scale_value(scaling->factor, 0, &moved.v);
        point->v += moved.v;
        point->h += moved.h;
    }
}

void quire_scale_rect(const quire_scaling* scaling, const quire_point* offset, quire_rect* rect)
{
    if (!scaling || !scaling->factor)
        return;
    // quire_point takes the vertical value first, hence top before left.
    quire_point top_left{rect->top, rect->left};
    quire_point bottom_right{rect->bottom, rect->right};
    quire_scale_point(scaling, offset, &top_left);
    quire_scale_point(scaling, offset, &bottom_right);
    *rect = {top_left.v, top_left.h, bottom_right.v, bottom_right.h};
}

void quire_offset_scale_rect(const quire_scaling* scaling, const quire_rect* source,
                             quire_rect* out, const quire_point* offset)
{
    *out = *source;
    // The offset goes on first because quire_scale_point takes it off again before scaling. With
    // 2/1, origin 0 and offset 3, left 10 becomes 13, is scaled as 10 to 20, and ends at 26.
    if (offset)
        quire_offset_rect(out, offset->h, offset->v);
    if (scaling)
        quire_scale_rect(scaling, offset, out);
}

std::int32_t quire_clamp_offset(std::int32_t offset, std::int32_t text_size,
                                std::int32_t first_selection_point)
{
    // This test must precede the one for negative values. The selection point is returned as
    // given, not limited to text_size.
    if (offset == -1)
        return first_selection_point;
    if (offset < 0)
        return 0;
    return std::min(offset, text_size);
}

bool quire_equal_words(const std::uint16_t* a, const std::uint16_t* b, std::int32_t byte_length)
{
    // An odd last byte is ignored, so 5 bytes compare 2 units. A zero or negative length compares
    // nothing and answers true.
    return std::equal(a, a + std::max(byte_length / 2, 0), b);
}

bool quire_words_are_zero(const std::uint16_t* words, std::int32_t byte_length)
{
    return std::all_of(words, words + std::max(byte_length / 2, 0),
                       [](std::uint16_t word) { return word == 0; });
}
