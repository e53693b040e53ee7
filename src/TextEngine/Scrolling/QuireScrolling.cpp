/*
 * Moves a document's view over its text and works out how far it may go. Entry points lock the
 * document and turn verbs, bar values, text offsets or plain distances into one distance per axis.
 * quire_scroll_by limits these, records scroll_position and previous_scroll, and calls
 * quire_redraw_scrolled to run the hooks and draw. A positive distance takes the position back
 * towards the start, a negative one towards the end. The limits come from quire_get_max_scroll and
 * can change while text blocks are being built, so code that builds lines reads them again
 * afterwards.
 */
#include "QuireScrolling.h"

#include "QuireDevices.h"
#include "QuireDocuments.h"
#include "QuireDrawing.h"
#include "QuireLineBuilding.h"
#include "QuireLinePiece.h"
#include "QuireMemory.h"
#include "QuirePageAreas.h"
#include "QuirePagination.h"
#include "QuireSelection.h"
#include "QuireSelectionRecord.h"
#include "QuireTextBlock.h"

#include "OVRegion.h"

#include <algorithm>
#include <limits>

namespace {

// Stands in for the line distance when the edge of the view cuts no line, so that a line scroll
// still moves.
constexpr std::int32_t kDefaultUnit = 16;
constexpr std::int32_t kDeviceScrolled = 0x10;
constexpr std::int16_t kScrollMode = 9;
constexpr std::int16_t kStripMode = 3;
constexpr std::int16_t kScrollCaretShow = 8;
constexpr std::int16_t kScrollCaretHide = 4;
// A request to the caret hook, like the two values above. kScrollMode has the same number but is a
// draw mode, so the two are not interchangeable.
constexpr std::int16_t kCaretWindowPosition = 9;

// Text laid out on pages scrolls over the whole of its last page, however
// little text that page holds.
bool ScrollsOverPages(const quire_document* d)
{
    constexpr std::int32_t kOnPages = kQuireRepeatDown | kQuireLastAreaKeepsSize;
    return (d->doc_info.flags & kQuireScrollOverPageArea) ||
           (d->doc_info.flags & kOnPages) == kOnPages;
}

// Translates mode 1 alone. Other values pass through, among them 0, which quire_redraw_scrolled
// takes as a request to draw nothing.
std::int16_t ScrollMode(std::int16_t mode)
{
    return mode == 1 ? kScrollMode : mode;
}

std::int16_t StripMode(std::int16_t mode)
{
    return mode == 1 ? kStripMode : mode;
}

// Opens drawing through the optional device hook with selector 0; EndScrollDrawing closes it with
// 1. Every path that opens must close: quire_scroll_by ends its own pair before
// quire_redraw_scrolled starts another.
void BeginScrollDrawing(quire_document* d)
{
    if (d->hooks.device_proc)
        d->hooks.device_proc(d->self, 0, &d->device);
}

void EndScrollDrawing(quire_document* d)
{
    if (d->hooks.device_proc)
        d->hooks.device_proc(d->self, 1, &d->device);
}

// Negating the factor turns the scaling round, from device units back to document units, while the
// origins stay as they are.
quire_scaling Inverse(const quire_document* d)
{
    quire_scaling inverse = d->scaling;
    inverse.factor = -inverse.factor;
    return inverse;
}

// A factor of 0 means no scaling, and the value comes back unchanged. Coordinates need the origin
// of their axis; lengths are passed with origin 0.
std::int32_t Unscaled(const quire_document* d, std::int32_t value, std::int32_t origin)
{
    if (d->scaling.factor)
        quire_scale_value(-d->scaling.factor, origin, &value);
    return value;
}

quire_rect VisBounds(const quire_document* d)
{
    quire_rect vis{};
    quire_get_shape_bounds(d->vis_area, &vis);
    return vis;
}

// The vis bounds in document units: unscaled unless the vis area is given
// scaled already.
quire_rect UnscaledVis(const quire_document* d)
{
    quire_rect vis = VisBounds(d);
    if (!(d->attributes & kQuireVisScaled) && d->scaling.factor) {
        const quire_scaling inverse = Inverse(d);
        quire_scale_rect(&inverse, nullptr, &vis);
    }
    return vis;
}

quire_text_block* ScrollTextBlocks(quire_document* d)
{
    return quire_records_of<quire_text_block>(d->text_blocks);
}

bool HasRange(const quire_document* d)
{
    return d->selection_count > 0;
}

bool ScrollDocumentIsActive(const quire_document* d)
{
    return !(d->attributes & kQuireInactiveBits);
}

// The distance rounded up to the alignment, keeping its sign.
std::int32_t Aligned(std::int32_t distance, std::int32_t mask)
{
    // A mask of -1 has all bits set, which stands for a step of 1, so there is nothing to round.
    if (mask == -1 || distance == 0)
        return distance;
    // The mask is the negated step: -8 means steps of 8, so 13 becomes 16 and -13 becomes -16. The
    // work is done in 64 bits because neither the magnitude of the lowest 32-bit value nor the
    // rounded result need fit in 32.
    const std::int64_t step = -static_cast<std::int64_t>(mask);
    const std::int64_t magnitude = std::abs(static_cast<std::int64_t>(distance));
    const std::int64_t rounded = (magnitude + step - 1) / step * step;
    const auto clamped = static_cast<std::int32_t>(
        std::min<std::int64_t>(rounded, std::numeric_limits<std::int32_t>::max()));
    return distance < 0 ? -clamped : clamped;
}

// A position at or past the maximum reads as the end of the bar, so a text that has become shorter
// cannot push the value beyond its range.
std::int32_t BarValue(std::int32_t position, std::int32_t max, std::int32_t divisor,
                      std::int32_t max_value)
{
    return position >= max ? max_value : position / divisor;
}

// Finds the smallest power of two that brings the extent within the bar's range. An extent of
// three times kQuireMaxBarValue gives 4, since halving it still leaves one and a half times the
// limit. The cap keeps the doubling finite.
std::int32_t Divisor(std::int32_t extent)
{
    std::int32_t divisor = 1;
    while (divisor < (1 << 24) && extent / divisor > kQuireMaxBarValue)
        divisor *= 2;
    return divisor;
}

// Where a line cut by an edge of the vis rectangle lies from that edge. The
// lines are those of each block under the band around the edge.
struct EdgeProbe
{
    // In document units, the same as the line rectangles, not relative to the view.
    std::int32_t edge;
    bool bottom;
    bool line_mode;
    // An eighth of the view height. A line reaching further than this into the view is passed
    // over, so a very tall line does not decide the distance.
    std::int32_t eighth;
    // Top of the first text block; for the top edge, lines starting more than 2 above it are
    // ignored.
    std::int32_t first_top;
    // The smallest distance kept so far; 0 means that no line has qualified, which works because
    // kept distances are at least 1.
    std::int32_t best = 0;

    // In line mode the distance is the part of the line inside the view, kept if it is more than
    // half the line's height. Otherwise it is the part hidden beyond the edge. With the bottom
    // edge at 500, a line from 490 to 506 gives 10 in line mode, as 10 exceeds 8, and 6 otherwise.
    void Measure(const quire_rect& line)
    {
        if (line.bottom < edge - 2 || line.top > edge + 1)
            return;
        const std::int32_t half = (line.bottom - line.top) / 2;
        std::int32_t distance = 0;
        bool kept = false;
        if (bottom) {
            if (line.top < edge - eighth)
                return;
            distance = line_mode ? edge - line.top : line.bottom - edge;
            kept = line_mode ? distance > half : distance >= 1;
        } else {
            if (line.top < first_top - 2 || line.bottom > edge + eighth)
                return;
            distance = line_mode ? line.bottom - edge : edge - line.top;
            kept = line_mode ? distance > half : distance >= 1;
        }
        if (kept && (best == 0 || distance < best))
            best = distance;
    }
};

// Lays out the block, then joins its pieces into lines and measures them. The block is looked up
// again after the build, so that its lines are read as the build left them.
void ProbeBlock(quire_document* d, std::int32_t index, EdgeProbe* probe)
{
    quire_build_block_lines(d, ScrollTextBlocks(d) + index, nullptr, false);
    const quire_text_block& block = ScrollTextBlocks(d)[index];
    if (!block.lines)
        return;
    const auto* piece = quire_records_of<quire_line_piece>(block.lines);
    bool open = false;
    quire_rect line{};
    for (; piece->flags != kQuirePieceTerminator; ++piece) {
        if (!open) {
            line = piece->rect;
            open = true;
        } else {
            // Pieces on a line can differ in height, so the line spans from the highest top to the
            // lowest bottom among them.
            line.top = std::min(line.top, piece->rect.top);
            line.bottom = std::max(line.bottom, piece->rect.bottom);
        }
        if (piece->flags & kQuirePieceLineEnd) {
            probe->Measure(line);
            open = false;
        }
    }
    // The last line may reach the terminator without a line end flag and would otherwise go
    // unmeasured.
    if (open)
        probe->Measure(line);
}

// The display offset follows the scroll position unless the document fixes it; with it fixed,
// callers must account for the movement themselves, as quire_default_auto_scroll does for its
// point.
void StoreDisplayOffset(quire_document* d)
{
    if (!(d->attributes & kQuireFixedDisplayOffset))
        d->display_offset = d->scroll_position;
}

// The vis area's top-left corner moves to the cached corner plus the given
// point.
void MoveVisTo(quire_document* d, const quire_point& at)
{
    // The shape is shifted by the difference between its present corner and the wanted one, so
    // asking twice for the same point moves it once.
    const quire_rect vis = VisBounds(d);
    quire_offset_shape(d->vis_area, d->vis_corner.h + at.h - vis.left,
                       d->vis_corner.v + at.v - vis.top);
    d->device.change_flags |= kQuireVisAreaChanged;
}

} // namespace

void quire_get_scroll_position(quire_document_ref document, quire_point* out)
{
    StLockedDocument d(document);
    *out = d->scroll_position;
}

// Uses the sign of the scroll distances: going from 100 to 140 reports -40. Code that may end up
// not moving sets previous_scroll to the current position first, so that an older change is not
// reported again.
void quire_get_scroll_change(quire_document_ref document, std::int32_t* h, std::int32_t* v)
{
    StLockedDocument d(document);
    *h = d->previous_scroll.h - d->scroll_position.h;
    *v = d->previous_scroll.v - d->scroll_position.v;
}

void quire_get_scroll_extent(quire_document* d, quire_rect* out)
{
    if (!ScrollsOverPages(d)) {
        *out = d->page_bounds;
        return;
    }
    quire_get_shape_bounds(d->page_area, out);
    if (d->doc_info.flags & kQuireRepeatDown) {
        // To the foot of the page that holds the text's last line: the extra
        // the caller may scroll past it is added to the maximum, not here,
        // where it would reach into a page after the last.
        const quire_point point{std::max(d->page_bounds.bottom - 1, out->top),
                                d->page_bounds.right};
        // The lookup point uses the last row inside the text, bottom - 1, because the bottom
        // itself could already belong to the next page. It is held at or below the top of the page
        // area for an empty text.
        std::int32_t h_step = 0;
        std::int32_t v_step = 0;
        std::int32_t limit = 0;
        quire_point offset{};
        const std::int32_t n =
            quire_page_of_point(d, &point, &offset, &h_step, &v_step, &limit, false);
        // The step holds the page height and the gap below it.
        const std::int32_t gap = v_step - (out->bottom - out->top);
        // The gap is taken off once because none is wanted below the last page. With a page area
        // from 0 to 800, a step of 820 and n = 2, the bottom is 3 * 820 - 20 = 2440, the foot of
        // the third page.
        out->bottom = out->top + (n + 1) * v_step - gap;
    }
}

// The greatest position per axis is the extent plus the extra, less the far edge of the view in
// document units. Either output may be null.
void quire_get_max_scroll(quire_document* d, std::int32_t* h_max, std::int32_t* v_max)
{
    quire_rect extent{};
    quire_get_scroll_extent(d, &extent);
    quire_rect vis = VisBounds(d);
    if (!(d->attributes & kQuireVisScaled)) {
        vis.bottom = Unscaled(d, vis.bottom, d->scaling.origin_v);
        vis.right = Unscaled(d, vis.right, d->scaling.origin_h);
    }
    // Pages repeated downwards end at the last page's foot and the gap the
    // view keeps below every page: the caller's extra past the end, there
    // for a text that ends where its last line does, would show a blank
    // sheet after the last page.
    const bool onPages = ScrollsOverPages(d) && (d->doc_info.flags & kQuireRepeatDown);
    const std::int32_t v_extra = onPages ? d->doc_info.f10 : d->scroll_params[3];
    // Sums are made in 64 bits and then fitted to 0 and above, so a text shorter than the view
    // gives 0 rather than a negative maximum.
    const std::int64_t v = std::int64_t{extent.bottom} + v_extra - vis.bottom;
    const std::int64_t h = std::int64_t{extent.right} + d->scroll_params[2] - vis.right;
    const auto fit = [](std::int64_t value) {
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::int32_t>::max()));
    };
    // The mask rounds down to a whole alignment step: with -8, a maximum of 1003 becomes 1000, a
    // position that aligned scrolling can land on.
    if (v_max)
        *v_max = fit(v) & d->scroll_masks[1];
    if (h_max)
        *h_max = fit(h) & d->scroll_masks[0];
}

// Bar values are positions divided by a power of two that depends on the whole extent. The maxima
// are divided by the same number, so position and range stay comparable.
void quire_get_scroll_divisors(quire_document* d, quire_scroll_divisors* out)
{
    quire_rect extent{};
    quire_get_scroll_extent(d, &extent);
    quire_get_max_scroll(d, &out->h_max, &out->v_max);
    out->h_divisor = Divisor(extent.right);
    out->v_divisor = Divisor(extent.bottom);
    out->h_max_value = out->h_max / out->h_divisor;
    out->v_max_value = out->v_max / out->v_divisor;
}

// Returns whether a requested value differs from the one last handed out, which lets a caller
// leave its bars alone. A null output is skipped and its remembered value kept, so a change there
// is still reported when it is next asked for.
bool quire_get_scroll_values(quire_document_ref document, std::int16_t* h_value,
                             std::int16_t* v_value, std::int16_t* h_max, std::int16_t* v_max)
{
    StLockedDocument d(document);
    quire_scroll_divisors s{};
    quire_get_scroll_divisors(d.Get(), &s);
    const std::int32_t values[4] = {
        BarValue(d->scroll_position.h, s.h_max, s.h_divisor, s.h_max_value),
        BarValue(d->scroll_position.v, s.v_max, s.v_divisor, s.v_max_value), s.h_max_value,
        s.v_max_value};
    std::int16_t* outs[4] = {h_value, v_value, h_max, v_max};
    bool changed = false;
    for (int i = 0; i < 4; ++i) {
        if (!outs[i])
            continue;
        const auto value = static_cast<std::int16_t>(std::min(values[i], kQuireMaxBarValue));
        *outs[i] = value;
        changed = changed || d->scroll_bar_values[i] != value;
        d->scroll_bar_values[i] = value;
    }
    return changed;
}

void quire_get_scroll_params(quire_document_ref document, std::int16_t* h_unit,
                             std::int16_t* v_unit, std::int16_t* h_extra, std::int16_t* v_extra)
{
    StLockedDocument d(document);
    std::int16_t* outs[4] = {h_unit, v_unit, h_extra, v_extra};
    for (int i = 0; i < 4; ++i)
        if (outs[i])
            *outs[i] = d->scroll_params[i];
}

// A unit of 0 asks the scroll amount functions to work out a line step themselves. The extras
// extend the maximum past the end of the text, though repeated pages use their own value
// vertically.
void quire_set_scroll_params(quire_document_ref document, std::int16_t h_unit, std::int16_t v_unit,
                             std::int16_t h_extra, std::int16_t v_extra)
{
    StLockedDocument d(document);
    d->scroll_params[0] = h_unit;
    d->scroll_params[1] = v_unit;
    d->scroll_params[2] = h_extra;
    d->scroll_params[3] = v_extra;
}

void quire_get_scroll_align(quire_document_ref document, std::int16_t* h, std::int16_t* v)
{
    StLockedDocument d(document);
    // Counts the zero bits at the low end, plus one: -1 gives 1, and -8, which has three, gives 4.
    // This is the inverse of quire_set_scroll_align.
    const auto exponent = [](std::int32_t mask) {
        std::int16_t n = 1;
        for (auto bits = static_cast<std::uint32_t>(mask); bits && !(bits & 1); bits >>= 1)
            ++n;
        return n;
    };
    if (h)
        *h = exponent(d->scroll_masks[0]);
    if (v)
        *v = exponent(d->scroll_masks[1]);
}

// An exponent e sets a step of 2 to the power e - 1, so 4 gives a mask of -8. Values outside 2 to
// 31 leave the axis as it is, so one axis can be changed alone.
void quire_set_scroll_align(quire_document_ref document, std::int16_t h, std::int16_t v)
{
    StLockedDocument d(document);
    const std::int16_t exponents[2] = {h, v};
    for (int i = 0; i < 2; ++i)
        if (exponents[i] >= 2 && exponents[i] <= 31)
            d->scroll_masks[i] = static_cast<std::int32_t>(~0u << (exponents[i] - 1));
}

// Takes the wanted distances and hands back those really moved. They are aligned first and limited
// second, so the limit wins over the alignment. If neither axis can move, it returns before
// calling a hook or changing the document, previous_scroll included.
void quire_scroll_by(std::int32_t* h, quire_document* d, std::int32_t* v, bool skip_h_align,
                     bool skip_v_align, bool notify, std::int16_t draw_mode)
{
    std::int32_t h_max = 0;
    std::int32_t v_max = 0;
    quire_get_max_scroll(d, &h_max, &v_max);
    if (!skip_h_align)
        *h = Aligned(*h, d->scroll_masks[0]);
    if (!skip_v_align)
        *v = Aligned(*v, d->scroll_masks[1]);
    const quire_point old = d->scroll_position;
    const auto moved = [](std::int32_t from, std::int32_t distance, std::int32_t max) {
        return static_cast<std::int32_t>(
            std::clamp<std::int64_t>(std::int64_t{from} - distance, 0, max));
    };
    // The distance is subtracted: from 100 with a distance of -50 and a maximum of 120 the
    // position becomes 120, and the caller gets back -20.
    const quire_point now{moved(old.v, *v, v_max), moved(old.h, *h, h_max)};
    *h = old.h - now.h;
    *v = old.v - now.v;
    if (*h == 0 && *v == 0)
        return;

    // The caret is dealt with before scroll_position changes, while the document still describes
    // what is on the screen. A selected range or an inactive document has no caret to hide.
    if (!HasRange(d) && ScrollDocumentIsActive(d) && d->hooks.caret) {
        BeginScrollDrawing(d);
        if (d->doc_info.flags & kQuireCaretKeepsWindowPlace) {
            // A zero point means that the place is not known, so the hook is asked for it. It is
            // then kept relative to the view, for quire_restore_caret_after_scroll to find again.
            if (d->caret_window_position == quire_point{})
                d->hooks.caret(d->self, kCaretWindowPosition);
            const quire_rect vis = VisBounds(d);
            d->caret_vis_position = {d->caret_window_position.v - vis.top,
                                     d->caret_window_position.h - vis.left};
        }
        if (d->attributes & kQuireCaretShown)
            d->hooks.caret(d->self, kScrollCaretHide);
        EndScrollDrawing(d);
    }
    d->attributes |= kQuireLayoutChanged;
    // Both positions must be in place before the redraw, which takes the distance to move from
    // their difference.
    d->previous_scroll = old;
    d->scroll_position = now;
    StoreDisplayOffset(d);
    quire_redraw_scrolled(d, notify, draw_mode);
}

void quire_scroll(quire_document_ref document, std::int32_t h, std::int32_t v,
                  std::int16_t draw_mode)
{
    StLockedDocument d(document);
    quire_scroll_by(&h, d.Get(), &v, false, false, true, ScrollMode(draw_mode));
}

namespace {

// Both verb amounts, with alignment skipped on an axis that would reach its
// maximum.
void ScrollByVerbs(quire_document* d, std::int16_t h_verb, std::int16_t v_verb, bool notify,
                   std::int16_t draw_mode)
{
    std::int32_t h = quire_get_h_scroll_amount(d, h_verb);
    std::int32_t v = quire_get_v_scroll_amount(d, v_verb);
    std::int32_t h_max = 0;
    std::int32_t v_max = 0;
    quire_get_max_scroll(d, &h_max, &v_max);
    // The position minus the distance is where the scroll would land; 64 bits keep the subtraction
    // from overflowing.
    const bool h_reaches = std::int64_t{d->scroll_position.h} - h >= h_max;
    const bool v_reaches = std::int64_t{d->scroll_position.v} - v >= v_max;
    quire_scroll_by(&h, d, &v, h_reaches, v_reaches, notify, draw_mode);
}

} // namespace

void quire_scroll_by_verbs(quire_document_ref document, std::int16_t h_verb, std::int16_t v_verb,
                           std::int16_t draw_mode)
{
    StLockedDocument d(document);
    // quire_scroll_by leaves previous_scroll alone when nothing moves; setting it here makes the
    // reported change zero in that case.
    d->previous_scroll = d->scroll_position;
    ScrollByVerbs(d.Get(), h_verb, v_verb, true, ScrollMode(draw_mode));
}

// The verb's size picks the kind of distance and its sign the direction. An unknown verb, or 0,
// gives 0 and so no movement.
std::int32_t quire_get_h_scroll_amount(quire_document* d, std::int16_t verb)
{
    std::int32_t amount = 0;
    switch (std::abs(verb)) {
    case 1:
        amount = d->scroll_params[0];
        // With no unit set, a step is an eighth of the view's width, and at least 1 so that a very
        // narrow view still moves.
        if (amount == 0) {
            const quire_rect vis = VisBounds(d);
            amount = (vis.right - vis.left) / 8;
            if (amount == 0)
                amount = 1;
        }
        break;
    case 2: {
        const quire_rect vis = VisBounds(d);
        amount = Unscaled(d, vis.right - vis.left, 0);
        break;
    }
    case 3:
        // Subtracting the whole position from itself lands on 0, the start.
        amount = d->scroll_position.h;
        break;
    case 4:
        quire_get_max_scroll(d, &amount, nullptr);
        break;
    default:
        break;
    }
    return verb < 0 ? -amount : amount;
}

// Works like the horizontal version, except that line and page steps depend on the lines cut by
// the view's edges and may therefore build text.
std::int32_t quire_get_v_scroll_amount(quire_document* d, std::int16_t verb)
{
    std::int32_t amount = 0;
    switch (std::abs(verb)) {
    case 1:
        amount = d->scroll_params[1];
        // A negative verb moves towards the end and brings in the rest of the line cut at the
        // bottom; a positive one does so for the line cut at the top.
        if (amount == 0)
            amount = verb < 0 ? quire_bottom_line_distance(d, true) : quire_top_line_distance(d);
        break;
    case 2: {
        const quire_rect vis = VisBounds(d);
        // A page is the view's height less the visible part of a line cut at the edge moved
        // towards, so that line is shown again whole. A view of 500 with 10 of such a line showing
        // moves by 490.
        amount = Unscaled(d, vis.bottom - vis.top, 0) -
                 quire_line_edge_distance(d, &vis, verb < 0, true);
        break;
    }
    case 3:
        amount = d->scroll_position.v;
        break;
    case 4: {
        std::int32_t v_max = 0;
        quire_get_max_scroll(d, nullptr, &v_max);
        // Negated so that verb 4 leads to the end: from position 0, subtracting -v_max gives
        // v_max.
        amount = -v_max;
        break;
    }
    default:
        break;
    }
    return verb < 0 ? -amount : amount;
}

// Returns how far the nearest line cut by the chosen edge lies from it, by the rules of EdgeProbe,
// or 0 if none qualifies. It may lay out blocks on the way.
std::int32_t quire_line_edge_distance(quire_document* d, const quire_rect* vis, bool bottom_edge,
                                      bool line_mode)
{
    quire_rect moved = *vis;
    // Block bounds do not move with scrolling, so the view is shifted into their coordinates
    // instead.
    quire_offset_rect(&moved, 0, d->display_offset.v);
    // This check must come before the probe is set up, which reads the first block.
    const std::int32_t count = quire_get_memory_count(d->text_blocks);
    if (count == 0)
        return 0;
    EdgeProbe probe{bottom_edge ? moved.bottom : moved.top, bottom_edge, line_mode,
                    (moved.bottom - moved.top) / 8, ScrollTextBlocks(d)[0].bounds.top};
    // Two units on either side of the edge allow for lines that just touch it. The width is left
    // practically unbounded, as the distance is purely vertical.
    const quire_rect band{probe.edge - 2, std::numeric_limits<std::int32_t>::min() / 2,
                          probe.edge + 2, std::numeric_limits<std::int32_t>::max() / 2};
    for (std::int32_t i = 0; i < count; ++i) {
        const quire_text_block block = ScrollTextBlocks(d)[i];
        const bool built = (block.flags & kQuireBlockBuilt) &&
                           !(block.flags & (kQuireBlockRebuild | kQuireBlockMove));
        // An unbuilt block's bounds are not known yet: build it to see.
        if (built && (block.bounds.bottom < band.top || block.bounds.top >= band.bottom))
            continue;
        ProbeBlock(d, i, &probe);
        // Once built, a block that starts below the band ends the walk, which spares the layout of
        // the rest of the text.
        if (ScrollTextBlocks(d)[i].bounds.top >= band.bottom)
            break;
    }
    return probe.best;
}

// Without default_unit, 0 tells the caller that no line is cut and nothing needs correcting; with
// it, the result is usable as a step.
std::int32_t quire_bottom_line_distance(quire_document* d, bool default_unit)
{
    const quire_rect vis = VisBounds(d);
    const std::int32_t distance = quire_line_edge_distance(d, &vis, true, false);
    return distance == 0 && default_unit ? kDefaultUnit : distance;
}

std::int32_t quire_top_line_distance(quire_document* d)
{
    const quire_rect vis = VisBounds(d);
    const std::int32_t distance = quire_line_edge_distance(d, &vis, false, false);
    return distance == 0 ? kDefaultUnit : distance;
}

// Scrolls just far enough to show the caret at the offset, with margins, and returns whether the
// position changed. An axis on which the caret is already in view stays put unless the alignment
// step adds to it.
bool quire_scroll_to_offset(quire_document_ref document, std::int32_t offset, std::int32_t h_margin,
                            std::int32_t v_margin, bool align, std::int16_t draw_mode)
{
    StLockedDocument locked(document);
    quire_document* d = locked.Get();
    const std::int32_t flags = d->doc_info.flags;
    // Cleared for the length of the call: otherwise the redraw would move the insertion point to
    // the text under its old window place, away from the offset being shown. The saved flags go
    // back at the end.
    d->doc_info.flags &= ~kQuireCaretKeepsWindowPlace;
    d->previous_scroll = d->scroll_position;
    quire_rect caret{};
    quire_get_offset_rect(document, offset, &caret);
    caret.left -= 1;
    caret.right += 1;
    const quire_rect vis = UnscaledVis(d);
    const std::int32_t vis_height = vis.bottom - vis.top;
    const std::int32_t vis_width = vis.right - vis.left;
    // A caret taller than the view cannot fit, so its middle is aimed at: one from 0 to 160 in a
    // view of 100 is treated as a point at 80.
    if (caret.bottom - caret.top > vis_height) {
        const std::int32_t middle = caret.top + (caret.bottom - caret.top) / 2;
        caret.top = caret.bottom = middle;
        v_margin = 0;
        align = false;
    } else if (caret.bottom - caret.top > vis_height / 4) {
        v_margin = 0;
        align = false;
    }
    // Margins must leave room for the caret. The horizontal one is held to half the width, while a
    // vertical one over a third of the height is dropped: 101 in a view of 300 becomes 0.
    h_margin = std::min(vis_width / 2, h_margin);
    if (v_margin > vis_height / 3)
        v_margin = 0;
    std::int32_t v = 0;
    std::int32_t h = 0;
    // With a view from 0 to 400, a caret ending at 430 and a margin of 20, the distance is -50,
    // which brings the caret's bottom to 380 if the maximum allows.
    if (!(d->extended_attributes & kQuirePinVertical)) {
        if (caret.bottom > vis.bottom)
            v = vis.bottom - v_margin - caret.bottom;
        else if (caret.top < vis.top)
            v = vis.top + v_margin - caret.top;
    }
    if (!(d->extended_attributes & kQuirePinHorizontal)) {
        if (caret.right > vis.right)
            h = vis.right - h_margin - caret.right;
        else if (caret.left < vis.left)
            h = vis.left + h_margin - caret.left;
    }
    const quire_point start = d->scroll_position;
    if (h != 0 || v != 0) {
        std::int32_t h_max = 0;
        std::int32_t v_max = 0;
        quire_get_max_scroll(d, &h_max, &v_max);
        const bool h_reaches = std::int64_t{d->scroll_position.h} - h >= h_max;
        const bool v_reaches = std::int64_t{d->scroll_position.v} - v >= v_max;
        quire_scroll_by(&h, d, &v, h_reaches, v_reaches, true, ScrollMode(draw_mode));
        // The remembered caret place belongs to the position before this scroll; zero makes the
        // next quire_scroll_by ask the hook again if it needs it.
        d->caret_window_position = {};
        d->previous_scroll = d->scroll_position;
        // By now v holds the distance really moved. A second scroll in the same direction brings
        // in the line left cut at the edge the text came from.
        if (v != 0 && align) {
            std::int32_t more =
                v < 0 ? -quire_bottom_line_distance(d, false) : quire_top_line_distance(d);
            std::int32_t none = 0;
            quire_scroll_by(&none, d, &more, false, false, true, ScrollMode(draw_mode));
        }
    }
    d->doc_info.flags = flags;
    // A caret widened past an edge it cannot scroll beyond (the text start)
    // asks for a distance but moves nothing: that is no change.
    return d->scroll_position != start;
}

// Turns bar values into a position. Building text can change its height and with it the meaning of
// a bar value, so the vertical position is worked out again as blocks are laid out down to the
// target.
void quire_set_scroll_values(quire_document_ref document, std::int16_t h_value,
                             std::int16_t v_value, bool align, std::int16_t draw_mode)
{
    StLockedDocument locked(document);
    quire_document* d = locked.Get();
    const quire_point start = d->scroll_position;
    quire_scroll_divisors s{};
    quire_get_scroll_divisors(d, &s);

    std::int32_t v_position = 0;
    if (v_value != 0) {
        // 16.16 fraction of the way down.
        const std::int64_t fraction =
            s.v_max_value == 0 ? 0 : (std::int64_t{v_value} << 16) / s.v_max_value;
        // If the range has changed, the value is scaled to keep its fraction, rounded to the
        // nearest. A value of 50 out of 100 is 32768 in 16.16; with a new maximum of 120 it
        // becomes 60.
        const auto position_from_fraction = [&] {
            quire_scroll_divisors now{};
            quire_get_scroll_divisors(d, &now);
            std::int32_t value = v_value;
            if (now.v_max_value != s.v_max_value)
                value = static_cast<std::int32_t>((now.v_max_value * fraction + 0x8000) >> 16);
            return value >= now.v_max_value ? now.v_max : value * now.v_divisor;
        };
        const quire_rect vis = UnscaledVis(d);
        const std::int32_t count = quire_get_memory_count(d->text_blocks);
        bool reporting = false;
        std::int32_t i = 0;
        for (; i < count; ++i) {
            const std::uint16_t flags = ScrollTextBlocks(d)[i].flags;
            // Progress is reported from the first block that needs work, unless it is the last
            // one, and then for each block that follows.
            if ((flags & (kQuireBlockRebuild | kQuireBlockMove)) && count - i > 1 && !reporting)
                reporting = true;
            if (reporting)
                d->hooks.progress(document, 0, i, count);
            quire_build_block_lines(d, ScrollTextBlocks(d) + i, nullptr, false);
            v_position = position_from_fraction();
            quire_rect bounds = ScrollTextBlocks(d)[i].bounds;
            // Brings the block into view coordinates at the estimated position; the first block
            // that overlaps the view is the target.
            quire_offset_rect(&bounds, 0, -v_position);
            if (bounds.bottom > vis.top && bounds.top < vis.bottom)
                break;
        }
        // A target block that ends above the view's bottom leaves room for the next one, which is
        // built too so that the position rests on what will be shown.
        if (i < count && ScrollTextBlocks(d)[i].bounds.bottom - v_position < vis.bottom &&
            i + 1 < count) {
            if (reporting)
                d->hooks.progress(document, 0, i + 1, count);
            quire_build_block_lines(d, ScrollTextBlocks(d) + i + 1, nullptr, false);
        }
        v_position = position_from_fraction();
        if (reporting)
            d->hooks.progress(document, 0, count, count);
    }
    // Read again because the blocks built above may have changed the maxima and divisors.
    quire_get_scroll_divisors(d, &s);
    const std::int32_t h_position =
        h_value >= s.h_max_value ? s.h_max : std::min(h_value * s.h_divisor, s.h_max);
    v_position = std::min(v_position, s.v_max);

    std::int32_t h = d->scroll_position.h - h_position;
    std::int32_t v = d->scroll_position.v - v_position;
    // Both this step and the alignment below run without drawing or scroll_notice, so the view
    // does not visibly move twice.
    quire_scroll_by(&h, d, &v, h_position == s.h_max, v_position == s.v_max, false, 0);
    if (align && v != 0 && d->scroll_position.v < s.v_max) {
        std::int32_t more =
            v < 0 ? -quire_bottom_line_distance(d, false) : quire_top_line_distance(d);
        std::int32_t none = 0;
        quire_scroll_by(&none, d, &more, false, false, false, 0);
    }
    if (d->scroll_position != start && draw_mode != 0) {
        // Sets the starting point back to where the call began, so that a single redraw covers
        // both steps.
        d->previous_scroll = start;
        quire_redraw_scrolled(d, true, draw_mode);
    }
}

// Pulls the position back when the text has become too short for it, and returns whether it did.
// With draw mode 0 just the stored positions change.
bool quire_pin_scroll(quire_document_ref document, std::int16_t draw_mode)
{
    StLockedDocument locked(document);
    quire_document* d = locked.Get();
    d->previous_scroll = d->scroll_position;
    // Must come before the maxima are read, since they are derived from the document's bounds.
    quire_update_doc_bounds(d, false);
    std::int32_t h_max = 0;
    std::int32_t v_max = 0;
    quire_get_max_scroll(d, &h_max, &v_max);
    bool lowered = false;
    const auto pin = [&](std::int32_t quire_point::*axis, std::int32_t max) {
        if (d->scroll_position.*axis <= max)
            return;
        d->scroll_position.*axis = max;
        if (!(d->attributes & kQuireFixedDisplayOffset))
            d->display_offset.*axis = max;
        lowered = true;
        if (draw_mode != 0)
            quire_redraw_scrolled(d, true, ScrollMode(draw_mode));
        // Each axis is redrawn on its own; without this, the horizontal redraw would include the
        // vertical movement a second time.
        d->previous_scroll = d->scroll_position;
    };
    pin(&quire_point::v, v_max);
    pin(&quire_point::h, h_max);
    return lowered;
}

// Finds the distances a pair of verbs would move by carrying out the scroll without drawing and
// then undoing it. Hooks that quire_scroll_by reaches can still run.
void quire_compute_scroll(quire_document_ref document, std::int16_t h_verb, std::int16_t v_verb,
                          bool keep, bool update, std::int32_t* h, std::int32_t* v)
{
    StLockedDocument locked(document);
    quire_document* d = locked.Get();
    const std::uint32_t attributes = d->attributes;
    const quire_point position = d->scroll_position;
    const quire_point previous = d->previous_scroll;
    const quire_point display = d->display_offset;
    std::int32_t dh = quire_get_h_scroll_amount(d, h_verb);
    std::int32_t dv = quire_get_v_scroll_amount(d, v_verb);
    quire_scroll_by(&dh, d, &dv, false, false, false, 0);
    *h = dh;
    *v = dv;
    // Must happen before the restore below, while scroll_position still holds the new place. The
    // view's area stays moved even if the position is put back.
    if (update)
        MoveVisTo(d, d->scroll_position);
    if (!keep) {
        d->attributes = attributes;
        d->scroll_position = position;
        d->previous_scroll = previous;
    }
    // Put back even when the new position is kept, so here the display offset does not follow the
    // scroll.
    d->display_offset = display;
}

// Takes the movement from previous_scroll to scroll_position, so both must be set first. Draw mode
// 0 skips the drawing and the caret, but scroll_redraw_notice is still called around the step.
void quire_redraw_scrolled(quire_document* d, bool notify, std::int16_t draw_mode)
{
    d->device.change_flags |= kDeviceScrolled;
    BeginScrollDrawing(d);
    quire_set_clip(d, 1, nullptr);
    quire_point previous = d->previous_scroll;
    quire_point current = d->scroll_position;
    // The two positions are scaled before they are subtracted, so the device distances of
    // successive scrolls add up to the whole movement; scaling each difference would let rounding
    // build up.
    quire_scale_point(&d->scaling, nullptr, &previous);
    quire_scale_point(&d->scaling, nullptr, &current);
    const std::int32_t dv = previous.v - current.v;
    const std::int32_t dh = previous.h - current.h;
    if (dv != 0 || dh != 0) {
        // This platform moves no pixels and uncovers nothing: the caller
        // repaints its view.
        const quire_rect uncovered{};
        // The notice comes once with the distances before the move and once with zeros after it,
        // so a host can tell the two apart.
        const auto scroll_axis = [&](std::int32_t h, std::int32_t v) {
            if (notify)
                d->hooks.scroll_notice(d->self, h, v, draw_mode);
            if (draw_mode != 0) {
                // The device owns the update region, so the old one is freed before it is
                // replaced. It lasts until the end of this function, which clears the pointer.
                delete d->device.update_region;
                d->device.update_region = quire_platform_scroll_bits(d, h, v);
            }
            if (notify)
                d->hooks.scroll_notice(d->self, 0, 0, draw_mode);
        };
        if (dv != 0)
            scroll_axis(0, dv);
        if (dh != 0)
            scroll_axis(dh, 0);
        quire_shape shape = quire_new_shape(d->globals->memory_globals, &uncovered);
        if (draw_mode != 0) {
            // With nothing uncovered the background is left alone: painting
            // it everywhere would wipe text that nothing redraws.
            if (!quire_is_empty_shape(shape))
                quire_draw_pages(d, nullptr, nullptr, nullptr, kQuireDrawErasePages);
            quire_set_clip(d, 1, nullptr);
            d->hooks.scroll_redraw_notice(d->self, shape, &d->scroll_position, 0);
            if (!quire_is_empty_shape(shape)) {
                quire_update_text(d, nullptr, 0, -1, shape, nullptr, StripMode(draw_mode), 0);
                quire_draw_pages(d, nullptr, nullptr, shape, draw_mode);
            }
        }
        quire_set_clip(d, 1, nullptr);
        d->hooks.scroll_redraw_notice(d->self, shape, &d->scroll_position, 1);
        quire_dispose_shape(shape);
    }
    // Runs even if the scaled distance is zero, as quire_scroll_by may already have hidden the
    // caret.
    if (!HasRange(d) && draw_mode != 0)
        quire_restore_caret_after_scroll(d);
    EndScrollDrawing(d);
    delete d->device.update_region;
    d->device.update_region = nullptr;
}

// Repaints the strips along the view's edges that a movement by h and v exposes, without changing
// scroll_position.
void quire_draw_scroll_strips(quire_document_ref document, std::int32_t h, std::int32_t v,
                              const quire_point* p, const quire_point* q, std::int16_t draw_mode)
{
    StLockedDocument locked(document);
    quire_document* d = locked.Get();
    // When q is given, the view first moves to q less p, with a missing p counting as zero, so the
    // strips below are cut from the new place.
    if (q) {
        const quire_point from = p ? *p : quire_point{};
        MoveVisTo(d, {q->v - from.v, q->h - from.h});
    }
    const quire_rect vis = VisBounds(d);
    quire_shape shape = quire_new_shape(d->globals->memory_globals, nullptr);
    if (h != 0) {
        quire_rect strip = vis;
        // Content moved right exposes the left edge, and content moved left the right edge.
        // Vertically, v = -40 in a view from 0 to 300 gives the strip from 260 to 300. A distance
        // larger than the view is limited to the whole of it.
        if (h > 0)
            strip.right = std::min(vis.right, vis.left + h);
        else
            strip.left = std::max(vis.left, vis.right + h);
        quire_add_rect_to_shape(shape, &strip);
    }
    if (v != 0) {
        quire_rect strip = vis;
        if (v > 0)
            strip.bottom = std::min(vis.bottom, vis.top + v);
        else
            strip.top = std::max(vis.top, vis.bottom + v);
        quire_add_rect_to_shape(shape, &strip);
    }
    BeginScrollDrawing(d);
    quire_set_clip(d, 1, nullptr);
    if (!std::equal(d->bg_color, d->bg_color + 3, d->globals->default_bg_color))
        quire_draw_pages(d, nullptr, nullptr, nullptr, kQuireDrawErasePages);
    quire_set_clip(d, 1, nullptr);
    d->hooks.scroll_redraw_notice(document, shape, &d->scroll_position, 0);
    if (!quire_is_empty_shape(shape)) {
        quire_update_text(d, nullptr, 0, -1, shape, nullptr, StripMode(draw_mode), 0);
        quire_draw_pages(d, nullptr, nullptr, shape, draw_mode);
    }
    quire_set_clip(d, 1, nullptr);
    d->hooks.scroll_redraw_notice(document, shape, &d->scroll_position, 1);
    quire_dispose_shape(shape);
    if (!HasRange(d))
        quire_restore_caret_after_scroll(d);
    EndScrollDrawing(d);
}

// Moves the bits without touching the stored position. The caller owns the returned region and
// must delete it.
OVRegion* quire_scroll_bits(quire_document_ref document, std::int32_t h, std::int32_t v)
{
    StLockedDocument locked(document);
    quire_document* d = locked.Get();
    BeginScrollDrawing(d);
    OVRegion* region = nullptr;
    if (v != 0)
        region = quire_platform_scroll_bits(d, 0, v);
    if (h != 0) {
        delete region;
        region = quire_platform_scroll_bits(d, h, 0);
    }
    EndScrollDrawing(d);
    // A new region is made when there is none to hand over, so callers need no null check.
    return region ? region : new OVRegion();
}

void quire_restore_caret_after_scroll(quire_document* d)
{
    if (HasRange(d) || !ScrollDocumentIsActive(d))
        return;
    if ((d->doc_info.flags & kQuireCaretKeepsWindowPlace) && d->hooks.hit_test) {
        // The caret stays where it was in the window: the insertion point
        // becomes the text now under it, moved until its line is in view.
        for (int attempt = 0; attempt < 3; ++attempt) {
            const quire_rect vis = VisBounds(d);
            // The kept place is relative to the view; adding the view's corner and the display
            // offset gives the document point to test.
            const quire_point at{d->caret_vis_position.v + vis.top + d->display_offset.v,
                                 d->caret_vis_position.h + vis.left + d->display_offset.h};
            quire_selection_record hit{};
            d->hooks.hit_test(d->self, &at, 0, &hit);
            // An insertion point is a pair of equal records, so there must be room for two before
            // they are written.
            quire_set_memory_count(d->selections,
                                   std::max(quire_get_memory_count(d->selections), 2));
            quire_selection_records(d)[0] = hit;
            quire_selection_records(d)[1] = hit;
            d->caret_window_position = {d->caret_vis_position.v + vis.top,
                                        d->caret_vis_position.h + vis.left};
            quire_rect caret{};
            quire_get_offset_rect(d->self, -1, &caret);
            // Two units of slack above and below make a line that just touches the edge count as
            // out of view.
            caret.top -= 2;
            caret.bottom += 2;
            // The place moves by the overshoot plus one: a caret ending at 407 in a view ending at
            // 400 shifts by -6. Three attempts at most, so a line too tall for the view cannot
            // keep this going.
            if (caret.top < vis.top)
                d->caret_vis_position.v += vis.top - caret.top + 1;
            else if (caret.bottom > vis.bottom)
                d->caret_vis_position.v += vis.bottom - caret.bottom + 1;
            else
                break;
        }
    }
    if (d->hooks.caret)
        d->hooks.caret(d->self, kScrollCaretShow);
}

void quire_default_auto_scroll(quire_document_ref document, std::int16_t h_verb,
                               std::int16_t v_verb, quire_point* point, std::int16_t draw_mode)
{
    StLockedDocument d(document);
    d->previous_scroll = d->scroll_position;
    ScrollByVerbs(d.Get(), h_verb, v_verb, true, ScrollMode(draw_mode));
    // With a fixed display offset the point does not follow the text by itself, so the movement is
    // added: a scroll from 100 to 140 adds 40. If nothing moved, the two positions are equal and
    // the point stays.
    if (point && (d->attributes & kQuireFixedDisplayOffset)) {
        point->v += d->scroll_position.v - d->previous_scroll.v;
        point->h += d->scroll_position.h - d->previous_scroll.h;
    }
}
