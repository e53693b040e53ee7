/*
 * Maps between a document's page areas and the coordinates of its repeated pages, fits lines
 * around area edges and exclusions, and turns shapes into text ranges or drawing calls. The shapes
 * are arrays of rectangles whose record 0 is the bounds, so the areas start at record 1 while the
 * area numbers passed in and out start at 0. For repeating documents a page number becomes a
 * shift, a multiple of page size plus gap, which is added to first-page coordinates or subtracted
 * to get back to them. Pointers into these arrays are fetched again after calls that can resize or
 * move the memory.
 */
#include "QuirePageAreas.h"

#include "QuireExclusions.h"
#include "QuireGeometry.h"
#include "QuireLineBuilding.h"
#include "QuireMemory.h"

#include <algorithm>
#include <atomic>
#include <limits>

namespace {

constexpr std::int32_t kFar = 0x7FFFFFFF;

// Counted for the tests of what finding pages costs; relaxed, as nothing
// orders by it.
std::atomic<std::int64_t> gPageLookups{0};

const quire_rect* Rects(quire_shape shape)
{
    return reinterpret_cast<const quire_rect*>(quire_memory_data(shape));
}

// Record 0 is the bounds and is not counted. Memory with no records gives -1, which is why callers
// raise the result to 1 before dividing by it, and why loops from 1 up to it do nothing.
std::int32_t RectCount(quire_shape shape)
{
    return quire_get_memory_count(shape) - 1;
}

bool Intersects(const quire_rect& a, const quire_rect& b, quire_rect* out)
{
    return quire_sect_rect(&a, &b, out);
}

// Both ends are exclusive: with distance 5, values 10 and 14 match but 10 and 15 do not, and a
// distance of 0 matches nothing.
bool Within(std::int32_t a, std::int32_t b, std::int32_t distance)
{
    return a > b - distance && a < b + distance;
}

} // namespace

std::int32_t quire_doc_extra_height(const quire_document* d)
{
    return d->doc_info.f7;
}

// Splits a running area number into the area within a page, which is returned, and the shift of
// that page. With 3 areas per page, area 7 is index 1 on page 2, so the shift is two page steps.
// Without repeat flags the number comes back unchanged with a zero shift.
std::int32_t quire_area_offset(quire_document* d, std::int32_t area, quire_point* offset)
{
    quire_point shift{};
    std::int32_t index = area;
    const std::int32_t flags = d->doc_info.flags;
    if (flags & kQuireRepeats) {
        const std::int32_t count = std::max(RectCount(d->page_area), 1);
        const quire_rect& bounds = Rects(d->page_area)[0];
        index = area % count;
        const std::int32_t page = area / count;
        if (page != 0) {
            if (flags & kQuireRepeatDown)
                shift.v = (bounds.bottom + d->doc_info.f10 - bounds.top) * page;
            if (flags & kQuireRepeatAcross)
                shift.h = (bounds.right + d->doc_info.f11 - bounds.left) * page;
        }
    }
    if (offset)
        *offset = shift;
    return index;
}

// first_rect is indexed from 0, so it has to point at the first area's rectangle and not at the
// bounds record of a shape.
void quire_area_page_rect(const quire_rect* first_rect, quire_document* d, std::int32_t area,
                          quire_rect* out)
{
    quire_point shift{};
    const std::int32_t index = quire_area_offset(d, area, &shift);
    *out = first_rect[index];
    quire_offset_rect(out, shift.h, shift.v);
}

// Finds the repeat a point falls in by dividing its distance from the first page by the page step.
// With top 0, bottom 700 and a gap of 20 the step is 720, so v 1500 gives page 2 and a shift of
// 1440. Points before the first page give page 0. Only one axis is used, with downward repetition
// taking precedence, so the step of the other axis is reported as 0.
std::int32_t quire_page_of_point(quire_document* d, const quire_point* point, quire_point* offset,
                                 std::int32_t* h_step, std::int32_t* v_step, std::int32_t* limit,
                                 bool remove_display_offset)
{
    gPageLookups.fetch_add(1, std::memory_order_relaxed);
    quire_rect bounds = Rects(d->page_area)[0];
    if (remove_display_offset)
        quire_offset_rect(&bounds, -d->display_offset.h, -d->display_offset.v);
    // Derived after the display offset has been removed, so it is in the same coordinates as the
    // point. It caps v below, which keeps a point far under the document from yielding ever higher
    // page numbers; h has no such cap.
    const std::int32_t last = bounds.top + (d->page_bounds.bottom - d->page_bounds.top) +
                              d->doc_info.f10 + quire_doc_extra_height(d) - 1;
    std::int32_t index = 0;
    quire_point shift{};
    std::int32_t hs = 0, vs = 0;
    if (d->doc_info.flags & kQuireRepeatDown) {
        vs = bounds.bottom + d->doc_info.f10 - bounds.top;
        // A page without extent would otherwise cause a division by zero.
        if (vs == 0)
            vs = 1;
        index = std::max((std::min(last, point->v) - bounds.top) / vs, 0);
        shift.v = index * vs;
    } else {
        hs = bounds.right + d->doc_info.f11 - bounds.left;
        if (hs == 0)
            hs = 1;
        index = std::max((point->h - bounds.left) / hs, 0);
        shift.h = index * hs;
    }
    if (offset)
        *offset = shift;
    if (h_step)
        *h_step = hs;
    if (v_step)
        *v_step = vs;
    if (limit)
        *limit = last;
    return index;
}

std::int64_t quire_page_lookups()
{
    return gPageLookups.load(std::memory_order_relaxed);
}

std::int32_t quire_area_of_rect(quire_document* d, const quire_rect* rect, std::int32_t* area,
                                quire_point* offset)
{
    const std::int32_t count = std::max(RectCount(d->page_area), 1);
    if (d->doc_info.flags & kQuireRepeats) {
        // Points are initialised with v first, so this is the top left corner; the rest of the
        // rectangle plays no part when pages repeat.
        const quire_point corner{rect->top, rect->left};
        quire_point shift{};
        const std::int32_t page =
            quire_page_of_point(d, &corner, &shift, nullptr, nullptr, nullptr, false);
        if (area)
            *area = page;
        if (offset)
            *offset = shift;
        return page % count;
    }
    if (offset)
        *offset = {};
    const quire_rect* rects = Rects(d->page_area);
    // The first area that meets the rectangle wins. A rectangle that meets none also gives 0, so
    // the caller can't tell that case from a hit in the first area.
    std::int32_t index = 0;
    for (std::int32_t i = 1; i <= RectCount(d->page_area); ++i) {
        quire_rect meet{};
        if (Intersects(rects[i], *rect, &meet)) {
            index = i - 1;
            break;
        }
    }
    if (area)
        *area = index;
    return index;
}

// Tries to place a line at its current top, letting it run on through areas that touch one another
// vertically. The line's left and right are replaced by the width common to the areas it crosses.
// On return *index is the last area reached, also when the answer is false.
bool quire_fit_in_areas(quire_shape page_area, quire_rect* line, std::int32_t min_width,
                        std::int32_t* index, const quire_point* offset)
{
    const quire_rect* rects = Rects(page_area);
    const std::int32_t count = RectCount(page_area);
    // Compares in first-page coordinates, since the areas are stored only once; the same offset is
    // added back before returning.
    quire_offset_rect(line, -offset->h, -offset->v);
    std::int32_t i = std::clamp(*index, 0, std::max(count - 1, 0)) + 1;
    const std::int32_t height = line->bottom - line->top;
    line->left = rects[i].left;
    line->right = rects[i].right;
    std::int32_t available = rects[i].bottom - line->top;
    // A line with top 90 and height 30 in an area ending at 100 has 10 available. If the next area
    // starts exactly at 100 and is 50 high, that becomes 60 and the line fits. A gap between the
    // areas ends the search.
    while (i < count && available < height) {
        const quire_rect& next = rects[i + 1];
        if (next.top != rects[i].bottom)
            break;
        line->left = std::max(line->left, next.left);
        line->right = std::min(line->right, next.right);
        available += next.bottom - next.top;
        ++i;
        if (line->right - line->left < min_width)
            break;
    }
    *index = i - 1;
    quire_offset_rect(line, offset->h, offset->v);
    return available >= height && line->right - line->left >= min_width;
}

// Collects the exclusions that cut a line into spans sorted by left edge, and returns their
// number. Exclusions close to an end of the line shorten the line itself. When the line misses the
// exclusion bounds, the early return leaves spans and *lowest_bottom untouched, so they mean
// nothing after an answer of 0 from there.
std::int32_t quire_exclusion_spans(quire_document* d, quire_rect* line, std::int32_t min_width,
                                   std::int32_t* lowest_bottom, std::int32_t anchor_offset,
                                   quire_shape spans)
{
    if (quire_is_empty_shape(d->exclude_area))
        return 0;
    quire_rect bounds{};
    quire_get_shape_bounds(d->exclude_area, &bounds);
    quire_rect meet{};
    if (!Intersects(bounds, *line, &meet))
        return 0;
    // Far below and right of the line, without passing the largest coordinate.
    const std::int32_t far_top =
        static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{kFar} - line->top, kFar));
    const std::int32_t far_left = line->right < kFar ? line->right + 1 : kFar;
    const quire_rect placeholder{far_top, far_left, far_top, far_left};
    // The spans always end with one placeholder record after the real ones, so the memory holds
    // count + 1 records.
    quire_set_memory_count(spans, 1);
    auto* out = reinterpret_cast<quire_rect*>(quire_memory_data(spans));
    out[0] = placeholder;
    *lowest_bottom = far_top;
    std::int32_t count = 0;
    const std::int32_t rects = RectCount(d->exclude_area);
    for (std::int32_t n = 1; n <= rects; ++n) {
        const quire_rect rect = Rects(d->exclude_area)[n];
        quire_rect x{};
        if (!Intersects(rect, *line, &x))
            continue;
        // An exclusion anchored later in the text than anchor_offset does not affect this line.
        const std::int32_t anchor = quire_find_exclusion_anchor(d->self, n);
        if (anchor > anchor_offset)
            continue;
        *lowest_bottom = std::min(*lowest_bottom, rect.bottom);
        // Space too narrow for text is given up. On a line from 0 to 500 with min_width 40, an
        // exclusion from 10 to 120 moves the left edge to 120. Later exclusions are then
        // intersected with the shortened line.
        if (x.left - line->left < min_width)
            line->left = x.right;
        if (line->right - x.right < min_width)
            line->right = x.left;
        out = reinterpret_cast<quire_rect*>(quire_memory_data(spans));
        bool joined = false;
        for (std::int32_t s = 0; s < count && !joined; ++s) {
            quire_rect& span = out[s];
            // Spans with edges nearer than min_width are merged, because no text would fit between
            // them: 100 to 200 and 230 to 300 become 100 to 300 when min_width is 40.
            if (Within(span.left, x.left, min_width) || Within(span.left, x.right, min_width) ||
                Within(span.right, x.left, min_width) || Within(span.right, x.right, min_width)) {
                span.top = std::min(span.top, x.top);
                span.left = std::min(span.left, x.left);
                span.bottom = std::max(span.bottom, x.bottom);
                span.right = std::max(span.right, x.right);
                joined = true;
            }
        }
        if (joined)
            continue;
        // Overwrites the old placeholder, then grows the memory by one record for a new one; the
        // pointer is fetched again because resizing may move the data.
        out[count] = x;
        quire_set_memory_count(spans, count + 2);
        out = reinterpret_cast<quire_rect*>(quire_memory_data(spans));
        out[count + 1] = placeholder;
        ++count;
    }
    out = reinterpret_cast<quire_rect*>(quire_memory_data(spans));
    // Starts over after each swap until the lefts are in order. The bound keeps the placeholder
    // out of the sort, so it stays last.
    for (std::int32_t s = 0; s + 1 < count;) {
        if (out[s + 1].left < out[s].left) {
            std::swap(out[s], out[s + 1]);
            s = 0;
        } else
            ++s;
    }
    return count;
}

// Builds a list of start and end offset pairs for the text under a shape, one pair per record.
// Earlier contents of ranges are dropped.
void quire_text_ranges_in_shape(quire_document_ref document, quire_shape shape,
                                quire_memory_ref ranges)
{
    quire_set_memory_count(ranges, 0);
    StLockedDocument d(document);
    quire_rect bounds{};
    quire_get_shape_bounds(shape, &bounds);
    const std::int32_t count = quire_get_memory_count(d->text_blocks);
    for (std::int32_t b = 0; b < count; ++b) {
        auto* block = reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks)) + b;
        quire_rect meet{};
        // Blocks waiting for a rebuild or move are visited even when their bounds miss the shape,
        // as those bounds can't be relied on until the lines are built.
        if (!Intersects(block->bounds, bounds, &meet) &&
            !(block->flags & (kQuireBlockRebuild | kQuireBlockMove)))
            continue;
        quire_build_block_lines(d.Get(), block, nullptr, true);
        // Building lines may move the block array, so the pointer is taken again.
        block = reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks)) + b;
        const auto* pieces =
            reinterpret_cast<const quire_line_piece*>(quire_lock_memory(block->lines));
        for (const quire_line_piece* piece = pieces; piece->flags != kQuirePieceTerminator;
             ++piece) {
            quire_rect x{};
            if (!quire_shape_intersects_rect(shape, &piece->rect, nullptr, &x))
                continue;
            // Pulls the two probe points below inside the line, so that hit testing does not land
            // on a neighbouring one.
            ++x.top;
            --x.bottom;
            const quire_rect& r = piece->rect;
            std::int32_t start = block->start + piece->start;
            // A piece ends where the next begins; for the last piece the terminator supplies that
            // start.
            std::int32_t end = block->start + piece[1].start;
            // The hit test is needed only where the shape cuts through a piece; an uncut side
            // keeps the piece's own offset.
            if (x.left != r.left && d->hooks.hit_test) {
                const quire_point at{x.top, x.left};
                start = d->hooks.hit_test(document, &at, 0, nullptr);
            }
            if (x.right != r.right && d->hooks.hit_test) {
                const quire_point at{x.bottom, x.right};
                end = d->hooks.hit_test(document, &at, 0, nullptr);
            }
            if (start >= end)
                continue;
            const std::int32_t used = quire_get_memory_count(ranges);
            auto* pairs = reinterpret_cast<std::int32_t*>(quire_memory_data(ranges));
            // Text that continues the previous range extends it: 10 to 20 followed by 20 to 35 is
            // stored as 10 to 35.
            if (used > 0 && pairs[used * 2 - 1] == start) {
                pairs[used * 2 - 1] = end;
                continue;
            }
            quire_set_memory_count(ranges, used + 1);
            pairs = reinterpret_cast<std::int32_t*>(quire_memory_data(ranges));
            pairs[used * 2] = start;
            pairs[used * 2 + 1] = end;
        }
        quire_unlock_memory(block->lines);
    }
}

// Brackets the drawing of a shape with an opening and a closing erase call, themselves enclosed by
// the device calls when that hook is set. Without a clip the whole bounds are used; nothing is
// called when the clip misses the shape or there is no erase hook.
void quire_draw_area_pages(quire_document_ref document, quire_shape shape,
                           const quire_scaling* first, const quire_point* second,
                           const quire_rect* clip)
{
    if (quire_is_empty_shape(shape))
        return;
    StLockedDocument d(document);
    quire_rect bounds{};
    quire_get_shape_bounds(shape, &bounds);
    const quire_rect area = clip ? *clip : bounds;
    quire_rect x{};
    if (!Intersects(bounds, area, &x) || !d->hooks.erase)
        return;
    if (d->hooks.device_proc)
        d->hooks.device_proc(document, 0, &d->device);
    // Filled in by the opening erase call and handed back in the closing one, so the two must stay
    // paired.
    void* state = nullptr;
    d->hooks.erase(document, 1, &x, first, second, 0, &state);
    const std::int32_t count = RectCount(shape);
    // A shape of one rectangle is covered by the opening and closing calls alone.
    if (count > 1) {
        // Every rectangle is announced, the last included.
        for (std::int32_t n = 1; n <= count; ++n) {
            quire_rect part{};
            if (Intersects(Rects(shape)[n], area, &part))
                d->hooks.erase(document, n, &part, first, second, 2, nullptr);
        }
    }
    d->hooks.erase(document, 1, &bounds, first, second, 1, state);
    if (d->hooks.device_proc)
        d->hooks.device_proc(document, 1, &d->device);
}
