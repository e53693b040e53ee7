/*
 * Turns mouse points into text offsets and selection changes. quire_drag_select maps the window
 * point to document coordinates, asks the hit_test hook for a selection record and passes it to
 * quire_track_selection, or first to quire_track_embed when it lies on an embedded item.
 * Selections are pairs of records, and a selection_count of 0 means a caret held in record 0.
 * During a drag a pair may run backwards, with the fixed end first; the mouse-up event puts it in
 * order. A drag must begin with a mouse-down event, which sets the anchors that later events read.
 */
#include "QuireMouse.h"

#include "QuireAutoScrollPacing.h"
#include "QuireBoundaries.h"
#include "QuireCaret.h"
#include "QuireDeletion.h"
#include "QuireDevices.h"
#include "QuireHighlight.h"
#include "QuireInsertion.h"
#include "QuireLineBuilder.h"
#include "QuireLineBuilding.h"
#include "QuireLinks.h"
#include "QuireMemory.h"
#include "QuirePageAreas.h"
#include "QuirePagination.h"
#include "QuirePositions.h"
#include "QuireQueries.h"
#include "QuireRecords.h"
#include "QuireRuns.h"
#include "QuireScrolling.h"
#include "QuireSelection.h"
#include "QuireTextBlock.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr std::int32_t kGrowStep = 8;
constexpr std::uint16_t kBlockNotHit = 0x0121;
constexpr std::uint16_t kPieceBreakFlags = 0x600C;
constexpr std::uint16_t kPieceForcedBreak = 0x0100;
constexpr std::uint32_t kStyleRunUnit = 0x0008; // style flag: select by run
constexpr std::uint32_t kStyleEmbedded = 0x0004;
constexpr std::uint32_t kStyleProtectedRun = 0x0040;
constexpr std::uint32_t kMouseDoubleCrLf = 0x00000002; // attribute bit 1
constexpr std::int32_t kMouseUnitBits = 0x00CE;
constexpr std::int32_t kPastMarkSlack = 5;

quire_text_block* MouseTextBlocks(quire_document* d)
{
    return quire_records_of<quire_text_block>(d->text_blocks);
}

std::int32_t MouseBlockCount(quire_document* d)
{
    return quire_get_memory_count(d->text_blocks);
}

// How many rounds of growing by 8 a rectangle needs to take the point in
// (half-open).
std::int64_t GrowRounds(const quire_rect& rect, const quire_point& p)
{
    // The right and bottom edges lie outside the rectangle, hence the + 1: with right at 100, a
    // point at h 100 is 1 unit away. The 64-bit sums keep far coordinates from overflowing.
    const std::int64_t dx = p.h < rect.left     ? std::int64_t{rect.left} - p.h
                            : p.h >= rect.right ? std::int64_t{p.h} - rect.right + 1
                                                : 0;
    const std::int64_t dy = p.v < rect.top       ? std::int64_t{rect.top} - p.v
                            : p.v >= rect.bottom ? std::int64_t{p.v} - rect.bottom + 1
                                                 : 0;
    // Rounds up: a point inside needs 0 rounds, one 1 to 8 units off needs 1, one 9 units off
    // needs 2. Unequal distances can therefore tie, and the searches below, which compare with <,
    // keep the earlier candidate.
    return (std::max(dx, dy) + kGrowStep - 1) / kGrowStep;
}

quire_rect MousePageRect(quire_document* d, std::int32_t area)
{
    const std::int32_t count = quire_count_shape_rects(d->page_area);
    quire_rect rect{};
    if (count == 0)
        return rect;
    // The rectangles of the shape start at record 1. An empty page area has none, which is why the
    // count is tested first and a zero rectangle answered.
    const quire_rect* rects = quire_records_of<quire_rect>(d->page_area) + 1;
    quire_area_page_rect(rects, d, area, &rect);
    return rect;
}

std::uint32_t StyleFlagsAt(quire_document* d, std::int32_t offset)
{
    // The look-up answers with the style runs locked, so the index is read out before the matching
    // unlock.
    const std::uint16_t index = quire_find_style_run(d, offset, nullptr)->index;
    quire_unlock_memory(d->style_runs);
    quire_style_info style{};
    quire_get_record(d->style_table, index, &style);
    return style.style_flags;
}

// A line of a built block as a stretch of its pieces, both ends included.
struct MouseLine
{
    std::int32_t first; // piece indexes
    std::int32_t last;
    quire_rect rect;
};

// The lines of a built block: vertically the union of their pieces,
// horizontally their page rectangle.
std::vector<MouseLine> LinesOf(quire_document* d, const quire_text_block& block)
{
    std::vector<MouseLine> lines;
    if (!block.lines)
        return lines;
    const auto* pieces = quire_records_of<quire_line_piece>(block.lines);
    for (std::int32_t i = 0; pieces[i].flags != kQuirePieceTerminator; ++i) {
        // A line opens at the first piece and after each piece that bears the line-end flag.
        // Testing for an empty list first keeps pieces[i - 1] from being read at index 0.
        if (lines.empty() || (pieces[i - 1].flags & kQuirePieceLineEnd)) {
            const quire_rect page = MousePageRect(d, pieces[i].area);
            lines.push_back(
                {i, i, {pieces[i].rect.top, page.left, pieces[i].rect.bottom, page.right}});
        }
        MouseLine& line = lines.back();
        line.last = i;
        line.rect.top = std::min(line.rect.top, pieces[i].rect.top);
        line.rect.bottom = std::max(line.rect.bottom, pieces[i].rect.bottom);
    }
    return lines;
}

// The hit inside one piece: the nearest character boundary.
void HitInPiece(quire_document* d, std::int32_t block_index, std::int32_t k, const quire_point& p,
                bool round_down, quire_selection_record* out)
{
    quire_text_block* block = MouseTextBlocks(d) + block_index;
    const auto* pieces = quire_records_of<quire_line_piece>(block->lines);
    // Copied out, so the work below does not lean on the piece list while positions are fetched.
    // The start of the next entry serves as this piece's end; for the last piece that entry is the
    // terminator.
    const quire_line_piece piece = pieces[k];
    const std::int32_t piece_end = pieces[k + 1].start;
    out->piece_index = static_cast<std::uint16_t>(k);
    out->piece_start = block->start + piece.start;
    // A piece that begins at the end of the text has no character to measure, so the caret goes to
    // its start.
    if (block->start + piece.start >= d->text_size) {
        out->offset = d->text_size;
        out->caret_distance = 0;
        return;
    }
    // Counts the break characters at the piece's end that a hit may not land behind: two for a
    // double break when the document attribute asks for it, otherwise one.
    std::int32_t excluded = 0;
    if ((d->attributes & kMouseDoubleCrLf) && (piece.flags & kQuirePieceSoftEnd) &&
        (piece.flags & kQuirePieceParEnd))
        excluded = 2;
    else if (piece.flags & kPieceBreakFlags)
        excluded = 1;
    // A piece from 10 to 18 with 2 excluded allows hits up to 16. One holding nothing but its
    // break, 10 to 11, would allow 10; the maximum keeps the limit from falling before the start.
    const std::int32_t last = std::max<std::int32_t>(piece.start, piece_end - excluded);
    const bool rtl = piece.flags & kQuirePieceRightToLeft;
    quire_memory_ref positions_ref = nullptr;
    quire_memory_ref types_ref = nullptr;
    const std::int32_t* positions = quire_get_block_positions(d, block, &positions_ref, &types_ref);
    const bool to_edge =
        ((piece.flags & kQuirePieceSpecialEnd) && !(piece.flags & kPieceForcedBreak)) ||
        (piece.flags & kQuirePieceTabEnd);
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    std::int32_t chosen = piece.start;
    std::int32_t chosen_distance = 0;
    for (std::int32_t at = piece.start; at <= last; ++at) {
        std::int32_t distance = positions[at] - positions[piece.start];
        // Pieces that end in a tab or a special end have their last boundary at the edge of the
        // piece rectangle rather than at the measured position.
        if (at == last && at > piece.start && to_edge)
            distance = piece.rect.right - piece.rect.left;
        const std::int32_t x = rtl ? piece.rect.right - distance : piece.rect.left + distance;
        // Rounding down passes over boundaries right of the point. With boundaries at 0, 10 and 20
        // in a left-to-right piece, a point at 18 gives 10 instead of 20. The piece's start is
        // exempt, so there is a candidate even when the point lies left of the piece.
        if (round_down && x > p.h && at > piece.start)
            continue;
        const std::int64_t gap = std::abs(std::int64_t{x} - p.h);
        // The <= gives a tie to the later boundary: a point at 15 between 10 and 20 chooses 20.
        if (gap <= best) {
            best = gap;
            chosen = at;
            chosen_distance = distance;
        }
    }
    quire_unlock_memory(positions_ref);
    if (types_ref)
        quire_unlock_memory(types_ref);
    quire_release_positions(d, positions_ref);
    out->offset = block->start + chosen;
    out->caret_distance = chosen_distance;
    // The end of a wrapped line and the start of the next share an offset. The flag records that
    // the caret belongs to the end of this line.
    if (chosen == last && (piece.flags & kQuirePieceLineEnd) && chosen > piece.start)
        out->flags |= kQuireSelectionLineEnd;
}

} // namespace

// Takes off the scaling first and then applies the display offset and device origin; the other
// order would scale those as well. Without scaling, window h 50 with a display offset of 100 and
// an origin of 20 becomes 130. The shift is optional, and the result is written last, so out may
// be the same point as window.
void quire_window_to_document(quire_document* d, const quire_point* window,
                              const quire_point* shift, quire_point* out)
{
    quire_point at = *window;
    if (d->scaling.factor) {
        quire_scaling inverse = d->scaling;
        // A negated factor makes quire_scale_point undo the scaling; a factor of 0 means there is
        // none to undo.
        inverse.factor = -inverse.factor;
        quire_scale_point(&inverse, nullptr, &at);
    }
    at.v += d->display_offset.v - d->device.origin.v;
    at.h += d->display_offset.h - d->device.origin.h;
    if (shift) {
        at.v += shift->v;
        at.h += shift->h;
    }
    *out = at;
}

// Answers 0 when the point lies on no rectangle of the page area. The flags are optional and gain
// 0x10 when the point lies inside the page bounds but between two repeats of the page, whatever
// the answer is.
std::int32_t quire_point_to_page(quire_document* d, const quire_point* window,
                                 const quire_point* shift, std::int32_t* flags)
{
    quire_point p{};
    quire_window_to_document(d, window, shift, &p);
    quire_point repeat{};
    if (d->doc_info.flags & 0x3) {
        std::int32_t h_step = 0;
        std::int32_t v_step = 0;
        std::int32_t limit = 0;
        quire_page_of_point(d, &p, &repeat, &h_step, &v_step, &limit, false);
        if (flags && p.v >= d->page_bounds.top && p.v < d->page_bounds.bottom) {
            quire_rect page{};
            quire_get_shape_bounds(d->page_area, &page);
            // Moves the page bounds to the repeat that the point was assigned to. With a page from
            // 0 to 700 and repeat.v at 750 it spans 750 to 1450, so a point at v 1460 lies in the
            // gap. Bit 0 of the document flags selects the vertical test, otherwise the horizontal
            // one is made.
            quire_offset_rect(&page, repeat.h, repeat.v);
            const bool gap = (d->doc_info.flags & 0x1) ? (p.v < page.top || p.v >= page.bottom)
                                                       : (p.h < page.left || p.h >= page.right);
            if (gap)
                *flags |= 0x10;
        }
    }
    // Carries the point back from its repeat to the one page the page area describes. A
    // quire_point holds v before h.
    const quire_point within{p.v - repeat.v, p.h - repeat.h};
    return quire_find_point_rect(d->page_area, &within, nullptr, nullptr, nullptr);
}

// Collects independent bits about one window point. The visible area is tested against the window
// point itself, while everything else uses the document point, so the two kinds of coordinates
// must not be mixed here.
std::int16_t quire_classify_point(quire_document_ref document, const quire_point* window,
                                  const quire_point* shift)
{
    StLockedDocument locked(document);
    quire_document* d = locked.Get();
    std::int32_t bits = 0;
    quire_rect vis{};
    quire_get_shape_bounds(d->vis_area, &vis);
    if (d->attributes & kQuireVisScaled)
        quire_scale_rect(&d->scaling, nullptr, &vis);
    if (quire_point_in_rect(window, &vis))
        bits |= 0x0001;
    quire_point p{};
    quire_window_to_document(d, window, shift, &p);
    // This call may also set the gap bit in bits, even when it answers 0.
    if (quire_point_to_page(d, window, shift, &bits)) {
        bits |= 0x0002;
        if (p.v < d->page_bounds.bottom) {
            bits |= 0x0008;
            // The hit test is made just to learn which offset the point falls on, for the two link
            // checks; the hit record is dropped.
            if (d->hooks.hit_test) {
                quire_selection_record hit{};
                const std::int32_t offset = d->hooks.hit_test(document, &p, 0, &hit);
                if (quire_is_source_link_at(document, offset))
                    bits |= 0x0200;
                if (quire_is_target_link_at(document, offset))
                    bits |= 0x0400;
            }
        }
    }
    if (quire_find_point_rect(d->exclude_area, &p, nullptr, nullptr, nullptr))
        bits |= 0x0004;
    // More than one side can apply: a point above and left of the bounds gives 0x0080 and 0x0020,
    // together 0x00A0.
    if (p.v < d->page_bounds.top)
        bits |= 0x0080;
    if (p.v >= d->page_bounds.bottom)
        bits |= 0x0100;
    if (p.h < d->page_bounds.left)
        bits |= 0x0020;
    if (p.h >= d->page_bounds.right)
        bits |= 0x0040;
    return static_cast<std::int16_t>(bits);
}

// Finds the nearest block, then its nearest line, piece and character boundary, and last snaps the
// offset. Blocks are laid out on the way, so block records are fetched through MouseTextBlocks
// after each build instead of being kept. The out record may be null. When no block can be hit the
// answer is offset 0, with the point still recorded.
std::int32_t quire_default_point_to_offset(quire_document_ref document, const quire_point* point,
                                           std::int32_t hit_flags, quire_selection_record* out)
{
    StLockedDocument locked(document);
    quire_document* d = locked.Get();
    quire_selection_record record{};
    quire_point p = *point;

    // Lay out the blocks down to the first one below the point. A block
    // still to lay out whose lines all stand lower than the last line of the
    // block before, further from the point than a block already laid out,
    // cannot be the nearest: it is left to the layout's steps.
    const std::int32_t count = MouseBlockCount(d);
    // One past the last block laid out here; the search for the nearest block goes no further than
    // this.
    std::int32_t laid_out = 0;
    bool any_shown = false;
    std::int64_t nearest = std::numeric_limits<std::int64_t>::max();
    for (std::int32_t i = 0; i < count; ++i) {
        const quire_text_block& block = MouseTextBlocks(d)[i];
        if (block.flags & kQuireBlockShowsNothing)
            continue;
        if (any_shown && (block.flags & kQuireBlockNeedsWork)) {
            // Once a block has been shown, laid_out is at least 1, so this index is valid. The
            // test rectangle stands in the point's own column to measure height alone: a last line
            // with its top at 400 is 300 units, or 38 rounds, from a point at v 100.
            const quire_line_piece& last = MouseTextBlocks(d)[laid_out - 1].last_line;
            if (quire_later_lines_lie_lower(d, last) && last.rect.top > p.v &&
                GrowRounds({last.rect.top, p.h, last.rect.top + 1, p.h + 1}, p) >= nearest)
                break;
        }
        quire_build_block_lines(d, MouseTextBlocks(d) + i, nullptr, false);
        laid_out = i + 1;
        any_shown = true;
        // Fetched again, because building the lines may have changed the block record or moved the
        // list.
        const quire_text_block& built = MouseTextBlocks(d)[i];
        if (!(built.flags & kBlockNotHit) && built.lines)
            nearest = std::min(nearest, GrowRounds(built.bounds, p));
        // The first block below the point is laid out too, since it may still be nearer than the
        // block above.
        if (built.bounds.top > p.v)
            break;
    }
    if (any_shown && quire_count_shape_rects(d->page_area) > 0) {
        quire_rect clamp{};
        quire_get_shape_bounds(d->page_area, &clamp);
        // With a single page rectangle or repeating pages, the page bounds supply the bottom; the
        // shape's own bounds would cut off the later repeats.
        if (quire_count_shape_rects(d->page_area) == 1 || (d->doc_info.flags & 0x3))
            clamp.bottom = d->page_bounds.bottom;
        // A point below the pages goes to their last row and column, and one above goes just
        // inside the top left corner, so such hits tend to the end and the start of the text.
        if (p.v >= clamp.bottom)
            p = {clamp.bottom - 1, clamp.right - 1};
        else if (p.v < clamp.top)
            p = {clamp.top + 1, clamp.left + 1};
        // The inner maximum keeps the upper limit from falling below the lower one in a page of no
        // width, which std::clamp does not allow.
        p.h = std::clamp(p.h, clamp.left, std::max(clamp.left, clamp.right - 1));
    }
    record.hit_v = p.v;
    record.hit_h = p.h;

    // The block, then the line, then the piece nearest the point.
    std::int32_t found = -1;
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (std::int32_t i = 0; i < laid_out; ++i) {
        const quire_text_block& block = MouseTextBlocks(d)[i];
        if ((block.flags & kBlockNotHit) || !block.lines)
            continue;
        // The clamped point is measured here, so these distances can differ from those used to
        // stop the layout.
        const std::int64_t rounds = GrowRounds(block.bounds, p);
        if (rounds < best) {
            best = rounds;
            found = i;
        }
    }
    if (found < 0) {
        if (out)
            *out = record;
        return record.offset;
    }
    const std::vector<MouseLine> lines = LinesOf(d, MouseTextBlocks(d)[found]);
    const MouseLine* line = nullptr;
    best = std::numeric_limits<std::int64_t>::max();
    for (const MouseLine& candidate : lines) {
        const std::int64_t rounds = GrowRounds(candidate.rect, p);
        if (rounds < best) {
            best = rounds;
            line = &candidate;
        }
    }
    std::int32_t k = 0;
    bool round_down = false;
    if (line) {
        const auto* pieces = quire_records_of<quire_line_piece>(MouseTextBlocks(d)[found].lines);
        best = std::numeric_limits<std::int64_t>::max();
        for (std::int32_t i = line->first; i <= line->last; ++i) {
            quire_rect rect = pieces[i].rect;
            // Stretched to the height of the line, so that a short piece beside a tall one is not
            // judged further away for its height.
            rect.top = line->rect.top;
            rect.bottom = line->rect.bottom;
            const std::int64_t rounds = GrowRounds(rect, p);
            if (rounds < best) {
                best = rounds;
                k = i;
            }
        }
        const std::int32_t at = MouseTextBlocks(d)[found].start + pieces[k].start;
        round_down = hit_flags & kQuireHitRoundDown;
        // A hit on an embedded item is rounded down, so both halves of the item give the offset
        // before it. The flag is what quire_drag_select uses to send the event to the item.
        if (at < d->text_size && (StyleFlagsAt(d, at) & kStyleEmbedded)) {
            record.flags |= kQuireSelectionOnItem;
            round_down = true;
        }
        HitInPiece(d, found, k, p, round_down, &record);
    }
    const quire_text_block& block = MouseTextBlocks(d)[found];
    // The end of a block is carried over to the start of the next one, with the piece and distance
    // reset to match. At the end of the text, or in the last block, the offset stays.
    if (record.offset == block.end && record.offset != d->text_size && found + 1 < count) {
        record.offset = MouseTextBlocks(d)[found + 1].start;
        record.piece_index = 0;
        record.piece_start = record.offset;
        record.caret_distance = 0;
        record.flags &= static_cast<std::uint16_t>(~kQuireSelectionLineEnd);
    }
    record.remembered_distance = record.caret_distance;
    const std::int32_t unsnapped = record.offset;
    if (!(hit_flags & kQuireHitNoSnap) && quire_snap_offset(d, &record)) {
        // Rounding down keeps the character under the point: a snap forward
        // would carry a click on an item's right half onto whatever follows
        // the item.
        if (round_down && record.offset > unsnapped) {
            record.offset = unsnapped;
            while (record.offset > 0 &&
                   quire_char_info_at(d->self, record.offset, kQuireClassCharTail))
                --record.offset;
        }
        // The snap may have changed the offset, so the distances measured for the old one no
        // longer hold.
        quire_compute_selection_point(d, &record);
    }
    if (out)
        *out = record;
    return record.offset;
}

// With no range this answers record 0, the caret. The pointer leads into the selection list and
// must be fetched again after the list is resized.
quire_selection_record* quire_last_pair(quire_document* d)
{
    quire_selection_record* records = quire_selection_records(d);
    return d->selection_count > 0 ? records + 2 * (d->selection_count - 1) : records;
}

// Swaps whole records, so that flags, units and caret distances stay with their offsets.
void quire_swap_pair(quire_selection_record* pair)
{
    if (pair[0].offset > pair[1].offset)
        std::swap(pair[0], pair[1]);
}

namespace {

// Room for pairs ranges and two spare records, the list always holding two.
void SizeSelectionList(quire_document* d, std::int32_t pairs)
{
    // No pairs or one pair give 4 records, three pairs give 8. Resizing can move the list, so
    // record pointers taken before this call are stale.
    quire_set_memory_count(d->selections, 2 * std::max(pairs, 1) + 2);
}

void DrawHighlightChange(quire_document* d)
{
    if (!d->hooks.draw_highlight)
        return;
    const bool had = !quire_is_empty_shape(d->previous_highlight);
    const bool has = !quire_is_empty_shape(d->highlight);
    if (has && !had) {
        d->hooks.draw_highlight(d->self, d->highlight, 0);
    } else if (had && !has) {
        d->hooks.draw_highlight(d->self, d->previous_highlight, 0);
    } else if (has && had && !quire_equal_shapes(d->highlight, d->previous_highlight)) {
        // The hook gets the same kind of call for a part that gains its highlight and for one that
        // loses it, so just the differences are passed. Growing a highlight makes the first
        // difference the added part and leaves the second empty.
        quire_shape part = quire_new_shape(d->globals->memory_globals, nullptr);
        quire_diff_shapes(d->highlight, d->previous_highlight, part);
        if (!quire_is_empty_shape(part))
            d->hooks.draw_highlight(d->self, part, 0);
        quire_diff_shapes(d->previous_highlight, d->highlight, part);
        if (!quire_is_empty_shape(part))
            d->hooks.draw_highlight(d->self, part, 0);
        quire_dispose_shape(part);
    }
}

// Extends a range by whole units, with pair[0] as the fixed end and pair[1] as the moving one.
// With an anchor unit of 10 to 15, dragging to a unit at 20 to 26 gives 10 to 26; going on to one
// at 2 to 6 gives the backward pair 15, 2. It relies on drag_anchor and drag_range from the start
// of the drag.
void ContinueUnits(quire_document* d, quire_selection_record* pair,
                   const quire_selection_record* hit, std::int32_t modifiers)
{
    const bool backward_pair = pair[1].offset < pair[0].offset;
    std::int32_t us = hit->offset;
    std::int32_t ue = hit->offset;
    quire_find_unit(modifiers, d, hit->offset, &us, &ue,
                    backward_pair && (modifiers & (kQuireModStyleRun | kQuireModWord)));
    pair[1].unit_start = us;
    pair[1].unit_end = ue;
    // The point is still in the unit handled last, so the offsets already stand.
    if (us == d->drag_range[0] && ue == d->drag_range[1])
        return;
    d->drag_range[0] = us;
    d->drag_range[1] = ue;
    const std::int32_t anchor_start = d->drag_anchor[0];
    const std::int32_t anchor_end = d->drag_anchor[1];
    if (backward_pair)
        pair[1].offset = anchor_start >= ue ? us : ue;
    else
        pair[1].offset = us < anchor_end ? us : ue;
    // Both line-end flags are dropped, since either end may now be the later one; segment
    // selection sets the flag again on whichever end is later.
    pair[0].flags &= static_cast<std::uint16_t>(~kQuireSelectionLineEnd);
    pair[1].flags = static_cast<std::uint16_t>((pair[1].flags | kQuireSelectionStale) &
                                               ~kQuireSelectionLineEnd);
    // The anchor unit stays selected whichever way the drag goes from it.
    if (ue <= pair[0].offset) {
        if (modifiers & kQuireModSegment)
            pair[0].flags |= kQuireSelectionLineEnd;
        if (pair[0].offset < anchor_end) {
            pair[0].offset = anchor_end;
            pair[0].flags |= kQuireSelectionStale;
        }
        // The drag has come back into the anchor unit from before it: with anchor 10 to 15 and
        // pair 15, 2, the new unit end is 15, and the moving end becomes 10, leaving just the
        // anchor unit selected.
        if (anchor_start < ue)
            pair[1].offset = anchor_start;
    } else {
        if (modifiers & kQuireModSegment)
            pair[1].flags |= kQuireSelectionStale | kQuireSelectionLineEnd;
        if (anchor_start < pair[0].offset) {
            pair[0].offset = anchor_start;
            pair[0].flags |= kQuireSelectionStale;
        }
        // The same return from the other side: with pair 10, 26 and the point back in the anchor
        // unit, the moving end becomes 15.
        if (ue <= anchor_end)
            pair[1].offset = anchor_end;
    }
}

// A drag that started in a protected run stays inside the run and the
// protected runs around it.
void KeepInsideProtectedRun(quire_document* d, quire_point* at)
{
    // The fixed end of the last pair tells where the drag began.
    const std::int32_t first = quire_last_pair(d)[0].offset;
    if (first >= d->text_size || !(StyleFlagsAt(d, first) & kStyleProtectedRun))
        return;
    const quire_run* runs = quire_records_of<quire_run>(d->style_runs);
    const std::int32_t count = quire_get_memory_count(d->style_runs);
    // Neighbouring runs must have the protected flag and no other, while the starting run needs
    // just to include it.
    const auto exactly_protected = [&](std::int32_t i) {
        quire_style_info style{};
        quire_get_record(d->style_table, runs[i].index, &style);
        return style.style_flags == kStyleProtectedRun;
    };
    std::int32_t i = 0;
    while (i + 1 < count && runs[i + 1].offset <= first)
        ++i;
    std::int32_t low = i;
    while (low > 0 && exactly_protected(low - 1))
        --low;
    std::int32_t high = i;
    // The bound of high + 2 keeps runs[high + 1] inside the list, as its offset closes the range.
    // With runs at 0, 10, 20 and 30, the middle two protected and a start at 12, the range is 10
    // to 30.
    while (high + 2 < count && exactly_protected(high + 1))
        ++high;
    const quire_text_range range{runs[low].offset, std::min(runs[high + 1].offset, d->text_size)};
    quire_memory_ref list =
        quire_new_memory(d->globals->memory_globals, sizeof(quire_text_range), 1, 0, false);
    *quire_records_of<quire_text_range>(list) = range;
    quire_rect bounds{};
    quire_get_range_bounds(d->self, list, false, false, &bounds);
    quire_dispose_memory(list);
    // Pulls the point at least one unit inside the bounds: with the top at 50, a v of 50 or less
    // becomes 51.
    if (at->v <= bounds.top)
        at->v = bounds.top + 1;
    if (at->v >= bounds.bottom - 1)
        at->v = bounds.bottom - 1;
    if (at->h <= bounds.left)
        at->h = bounds.left + 1;
    if (at->h >= bounds.right - 1)
        at->h = bounds.right - 1;
}

} // namespace

// Applies a hit to the selection list, either starting a pair or, when continuing, moving the free
// end of the last pair. It then brings selection_count in line with the result and redraws what
// changed. The hit record itself is altered too: its unit fields and perhaps its unit flag are set
// before it is copied into the list.
void quire_track_selection(quire_document* d, quire_selection_record* hit, std::int32_t modifiers,
                           bool continuing)
{
    const std::int32_t units = modifiers & kMouseUnitBits;
    if (units)
        hit->flags |= kQuireSelectionUnits;
    hit->unit_start = hit->unit_end = hit->offset;
    if (d->selection_count == 0 && (quire_selection_records(d)[0].offset != hit->offset || units))
        quire_erase_hilite(d, false);
    // The highlight must be current and saved before the list changes, because DrawHighlightChange
    // compares the new shape with this copy.
    quire_update_hilite_shape(d);
    quire_copy_memory(d->highlight, d->previous_highlight);

    quire_selection_record* pair = nullptr;
    if (continuing) {
        pair = quire_last_pair(d);
        // A caret keeps its place in record 0, so the second record is made to match before the
        // range grows from it.
        if (d->selection_count == 0)
            pair[1] = pair[0];
        const bool by_units = hit->flags & kQuireSelectionUnits;
        if (d->selection_count > 0 && !by_units) {
            if ((modifiers & kQuireModStillDown) && (modifiers & kQuireModExtend)) {
                // Puts the anchor in front: with extend_anchor at 20 and the pair 12, 20, the
                // records swap, so 20 stays and 12 moves.
                if (pair[0].offset < d->extend_anchor)
                    std::swap(pair[0], pair[1]);
            } else if (!(modifiers & kQuireModStillDown)) {
                // A fresh extension moves the end nearer the hit. For a range of 10 to 30, a hit
                // at 12 swaps the ends and keeps 30 fixed, while a hit at 25 keeps 10 fixed.
                if (std::abs(hit->offset - pair[0].offset) < std::abs(hit->offset - pair[1].offset))
                    std::swap(pair[0], pair[1]);
            }
        }
        if (!units)
            pair[1] = *hit;
        else
            ContinueUnits(d, pair, hit, modifiers);
    } else {
        std::int32_t pairs = 1;
        if (modifiers & kQuireModAddRange) {
            // From a caret this makes pair 0 the new range; from two ranges it makes a third pair,
            // which starts at record 4.
            pairs = d->selection_count + 1;
            SizeSelectionList(d, pairs);
            d->selection_count = static_cast<std::int16_t>(pairs);
        } else {
            SizeSelectionList(d, 1);
            d->selection_count = 0;
        }
        pair = quire_selection_records(d) + 2 * (pairs - 1);
        pair[0] = pair[1] = *hit;
        if (units) {
            std::int32_t us = hit->offset;
            std::int32_t ue = hit->offset;
            quire_find_unit(modifiers, d, hit->offset, &us, &ue, false);
            pair[0].offset = us;
            pair[1].offset = ue;
            pair[0].flags |= kQuireSelectionStale;
            pair[1].flags |= kQuireSelectionStale;
            pair[1].flags &= static_cast<std::uint16_t>(~kQuireSelectionLineEnd);
            if (modifiers & kQuireModSegment)
                pair[1].flags |= kQuireSelectionLineEnd;
            // The anchor stays for the whole drag, while the drag range follows the unit last hit.
            // ContinueUnits needs both.
            d->drag_anchor[0] = d->drag_range[0] = us;
            d->drag_anchor[1] = d->drag_range[1] = ue;
        }
    }
    if (modifiers & kQuireModColumn) {
        const std::uint16_t column = (modifiers & kQuireModSegment) ? 0x000D : 0x0005;
        // Replaces the flags of both ends outright, so bits set in the steps above do not survive
        // a column selection.
        pair[0].flags = pair[1].flags = column;
    }
    // A lone pair with equal ends becomes a caret, and a caret whose ends have parted becomes a
    // range. With several ranges an empty one is left for the mouse-up event to merge away.
    if (pair[0].offset == pair[1].offset && d->selection_count == 1)
        d->selection_count = 0;
    else if (pair[0].offset != pair[1].offset && d->selection_count == 0)
        d->selection_count = 1;

    if (d->selection_count > 0) {
        quire_build_hilite_shape(d, d->selections, d->selection_count, d->highlight);
    } else {
        const quire_rect none{};
        quire_set_shape_rect(d->highlight, &none);
    }
    DrawHighlightChange(d);
    if (d->selection_count == 0 && d->hooks.caret)
        d->hooks.caret(d->self, kQuireCaretShow);
}

// Moves a hit on a character of class 0x100 to the offset behind it when the point is more than 5
// units right of its left edge and within its height. With the left edge at 40, h 46 moves the hit
// and h 45 does not.
void quire_click_past_mark(quire_document* d, const quire_point* window,
                           quire_selection_record* hit)
{
    if (hit->offset >= d->text_size || !quire_char_info_at(d->self, hit->offset, 0x100))
        return;
    quire_rect rect{};
    quire_get_char_rect(d->self, hit->offset, true, true, &rect);
    const quire_point p{window->v - d->device.origin.v, window->h - d->device.origin.h};
    if (p.h > rect.left + kPastMarkSlack && p.v >= rect.top && p.v <= rect.bottom) {
        hit->offset += 1;
        // Assigned rather than added, so the line-end flag and the distance measured for the old
        // offset do not count for the new one.
        hit->flags = kQuireSelectionStale;
    }
}

// Calls the procedure of the link at the start of the selection, so the selection must already be
// updated. The answer is the complement of the link's start, which tells a link at 0 (-1) from no
// link (0); a link at 12 gives -13.
std::int32_t quire_click_link(quire_document* d, std::int16_t event, std::int32_t modifiers,
                              quire_memory_ref table)
{
    if (!table || quire_get_memory_count(table) == 0)
        return 0;
    std::int32_t low = 0;
    std::int32_t high = 0;
    quire_get_selection(d->self, &low, &high);
    quire_link* link = quire_find_link_index(table, low, nullptr);
    // The look-up may answer a link that does not contain the offset. The end is exclusive, and a
    // link without a procedure counts as no link.
    if (low < link->start || low >= link->end || !link->procedure) {
        quire_unlock_memory(table);
        return 0;
    }
    const std::int16_t verb = event == kQuireMouseUp        ? kQuireLinkMouseUp
                              : (modifiers & kQuireModWord) ? kQuireLinkDoubleClick
                                                            : kQuireLinkMouseDown;
    // The link is copied and the table unlocked before the call, so the procedure works from a
    // record that does not depend on the table staying in place.
    quire_link copy = *link;
    quire_unlock_memory(table);
    copy.procedure(d->self, &copy, verb, low, quire_link_name(&copy));
    return ~copy.start;
}

std::int32_t quire_drag_select(quire_document_ref document, const quire_point* window,
                               std::int16_t event, std::int32_t modifiers, std::int32_t item_value,
                               bool auto_scroll)
{
    // Typed keys still waiting would change the text and its offsets, so they are flushed before
    // anything is measured.
    quire_flush_typed_keys(document);
    StLockedDocument locked(document);
    quire_document* d = locked.Get();
    if (event == kQuireMouseDown) {
        quire_reset_auto_scroll();
        d->extended_attributes |= kQuireDragging;
        // With no range, later extension starts from the caret; an existing range keeps the anchor
        // it has.
        if (d->selection_count == 0)
            d->extend_anchor = quire_selection_records(d)[0].offset;
    }
    if (d->hooks.device_proc)
        d->hooks.device_proc(document, 0, &d->device);
    quire_set_clip(d, 1, nullptr);
    std::int32_t result = 0;
    quire_selection_record tracked_copy = quire_selection_records(
        d)[d->selection_count > 0 ? quire_selection_record_count(d) - 1 : 0];
    // After the mouse-down event, whether an item is being dragged is read from the selection
    // list. quire_track_embed stores the hit there with its item flag, while ordinary tracking has
    // the flag removed first.
    bool item_drag = event != kQuireMouseDown && (tracked_copy.flags & kQuireSelectionOnItem);

    if (event == kQuireMouseUp) {
        if (item_drag)
            result = quire_track_embed(d, event, &tracked_copy, modifiers, item_value);
        std::int32_t index = 0;
        // Each call reports how many records vanished and where, and they are deleted before the
        // next call, until none are left to merge.
        while (std::int16_t vanished = quire_merge_empty_ranges(d, &index))
            quire_delete_records(d->selections, index, vanished);
        if (quire_get_memory_count(d->selections) < 2)
            SizeSelectionList(d, 1);
        if (d->selection_count > 0) {
            // The drag is over, so the order of fixed and moving end no longer matters and each
            // pair is put in ascending order.
            for (std::int32_t i = 0; i < d->selection_count; ++i)
                quire_swap_pair(quire_selection_records(d) + 2 * i);
        } else {
            quire_selection_records(d)[1] = quire_selection_records(d)[0];
            // A click puts the caret in the style of the text it lands in.
            quire_reset_insertion_style(d);
            d->caret_window_position = {};
        }
        d->extended_attributes &= ~kQuireDragging;
    } else {
        quire_point tracked = *window;
        if (event == kQuireMouseStillDown && auto_scroll && !item_drag) {
            quire_rect test{};
            quire_get_shape_bounds(d->vis_area, &test);
            quire_offset_rect(&test, d->device.origin.h, d->device.origin.v);
            if (d->attributes & kQuireVisScaled)
                quire_scale_rect(&d->scaling, nullptr, &test);
            // A pinned direction gets a coordinate just inside the area, so it causes no scrolling
            // that way.
            if (d->extended_attributes & kQuirePinHorizontal)
                tracked.h = test.left + 1;
            if (d->extended_attributes & kQuirePinVertical)
                tracked.v = test.top + 1;
            if (quire_point_in_rect(&tracked, &test)) {
                // Coming back inside restarts the pacing, so the next time the point leaves, the
                // first scroll is due at once.
                quire_reset_auto_scroll();
            } else if (quire_take_auto_scroll_step() && d->hooks.auto_scroll) {
                const std::int16_t h_verb = tracked.h < test.left    ? 1
                                            : tracked.h > test.right ? -1
                                                                     : 0;
                const std::int16_t v_verb = tracked.v < test.top      ? 1
                                            : tracked.v > test.bottom ? -1
                                                                      : 0;
                d->hooks.auto_scroll(document, h_verb, v_verb, &tracked, d->drag_draw_mode);
                if (d->hooks.device_proc) {
                    // Closes and reopens the device after the scroll, then sets the clip again, so
                    // the steps below see the device as it now stands.
                    d->hooks.device_proc(document, 1, &d->device);
                    d->hooks.device_proc(document, 0, &d->device);
                }
                quire_set_clip(d, 1, nullptr);
            }
        }
        quire_point at{};
        // Mapped after any scrolling, because the result depends on the display offset and device
        // origin.
        quire_window_to_document(d, &tracked, nullptr, &at);
        if (event == kQuireMouseStillDown)
            KeepInsideProtectedRun(d, &at);
        quire_selection_record hit{};
        const std::int32_t hit_flags =
            (modifiers & (kQuireModSegment | kQuireModRoundDown)) ? kQuireHitRoundDown : 0;
        if (d->hooks.hit_test)
            d->hooks.hit_test(document, &at, hit_flags, &hit);
        d->caret_window_position = {};
        if (hit.offset < d->text_size && (StyleFlagsAt(d, hit.offset) & kStyleRunUnit))
            modifiers |= kQuireModStyleRun;
        if (event == kQuireMouseStillDown)
            quire_click_past_mark(d, &tracked, &hit);
        if (event == kQuireMouseDown) {
            d->attributes |= kQuireLayoutChanged;
            item_drag = hit.flags & kQuireSelectionOnItem;
        }
        // The item gets the hit while its item flag is still set; the flag is stripped afterwards,
        // before ordinary tracking stores the record.
        if (item_drag)
            result = quire_track_embed(d, event, &hit, modifiers, item_value);
        hit.flags &= static_cast<std::uint16_t>(~kQuireSelectionOnItem);
        // An item that took the event keeps the selection as it left it.
        if (result == 0 && event == kQuireMouseDown && !(modifiers & kQuireModExtend)) {
            quire_track_selection(d, &hit, modifiers, false);
            d->extend_anchor = hit.offset;
        } else if (result == 0) {
            // Added this late so that items see the modifiers without it, while tracking and the
            // drag_end hook see it.
            if (event == kQuireMouseStillDown)
                modifiers |= kQuireModStillDown;
            quire_track_selection(d, &hit, modifiers, true);
        }
    }
    const quire_selection_record* pair = quire_last_pair(d);
    // For a caret both addresses are those of the same offset, so the hook sees an empty range.
    d->hooks.drag_end(document, event, modifiers, result, &pair[0].offset,
                      d->selection_count > 0 ? &pair[1].offset : &pair[0].offset);
    if (d->hooks.device_proc)
        d->hooks.device_proc(document, 1, &d->device);
    // Links are tried at the start and end of a click, and just when no item took the event.
    // Source links come before target links.
    if (event != kQuireMouseStillDown && result == 0) {
        result = quire_click_link(d, event, modifiers, d->source_links);
        if (result == 0)
            result = quire_click_link(d, event, modifiers, d->target_links);
    }
    return result;
}

// Hands a mouse event to the track hook of the style at the place where the drag began, and
// answers what the hook answers. Without a hook, or in an empty text, it answers 0, and the caller
// then tracks the selection as for plain text.
std::int32_t quire_track_embed(quire_document* d, std::int16_t event, quire_selection_record* hit,
                               std::int32_t modifiers, std::int32_t item_value)
{
    if (event == kQuireMouseDown && !(modifiers & kQuireModExtend)) {
        quire_erase_hilite(d, false);
        SizeSelectionList(d, 1);
        d->selection_count = 0;
        quire_selection_record* records = quire_selection_records(d);
        records[0] = records[1] = *hit;
    }
    quire_selection_record tracked = quire_last_pair(d)[0];
    // Keeps the offset on a character: at the end of a text of 50 it becomes 49. The maximum
    // avoids an upper limit of -1 in an empty text, which is left right after.
    const std::int32_t offset = std::clamp(tracked.offset, 0, std::max(d->text_size - 1, 0));
    if (d->text_size == 0)
        return 0;

    std::int32_t index = 0;
    quire_text_block* block = quire_find_text_block(d, offset, &index, true, true);
    // The start and the text ref are copied while the block list is locked, since block may not be
    // used after the unlock.
    const std::int32_t block_start = block->start;
    quire_memory_ref text_ref = block->text;
    quire_line_piece piece{};
    const auto* pieces = quire_records_of<quire_line_piece>(block->lines);
    const std::int32_t piece_count = quire_get_memory_count(block->lines);
    for (std::int32_t i = 0; i < piece_count && pieces[i].flags != kQuirePieceTerminator; ++i) {
        // Leaves the last piece that starts at or before the offset: with starts of 0, 12 and 30
        // and an offset 15 into the block, the piece at 12.
        if (block_start + pieces[i].start > offset)
            break;
        piece = pieces[i];
    }
    quire_unlock_memory(d->text_blocks);

    std::int32_t run_start = 0;
    quire_find_run(d->style_runs, offset, &run_start);
    quire_unlock_memory(d->style_runs);
    // A run may begin in an earlier block, but the text pointer counts from this one. A run
    // starting at 80 in a block starting at 100 is taken from 100, so the pointer never falls
    // before the block's text.
    run_start = std::max(run_start, block_start);

    quire_style_walker walker{};
    quire_prepare_style_walk(d, offset, &walker, false);
    const auto* text = static_cast<const std::uint8_t*>(quire_lock_memory(text_ref));
    const auto track = walker.style->procs.track_hook;
    const std::int32_t result =
        track ? track(d->self, event, &tracked, hit, &walker, text + (run_start - block_start),
                      &piece, modifiers, item_value)
              : 0;
    quire_unlock_memory(text_ref);
    quire_prepare_style_walk(d, 0, nullptr, false);
    return result;
}

// Moves one end of the selection by a distance, or grows a range from the caret. With tracking it
// makes up mouse events at the new offset, so the change goes through the same code as a drag;
// without, it sets the selection directly.
void quire_move_selection(quire_document_ref document, std::int32_t distance,
                          std::int32_t modifiers, bool use_tracking)
{
    std::int32_t moved = 0;
    std::int32_t fixed = 0;
    bool has_range = false;
    quire_point window{};
    {
        // This lock ends with the inner block, before quire_drag_select takes its own.
        StLockedDocument locked(document);
        quire_document* d = locked.Get();
        quire_selection_record* records = quire_selection_records(d);
        const std::int32_t count = quire_selection_record_count(d);
        has_range = d->selection_count > 0;
        // Extending a range by nothing keeps it (the ends would otherwise
        // collapse onto the moving one).
        if (distance == 0 && has_range)
            return;
        if (!has_range)
            d->extend_anchor = records[0].offset;
        std::int32_t moving = 0;
        // Moves the end away from the anchor: with the anchor at 20, a range of 20 to 30 moves its
        // second record and one of 12 to 20 its first. Without the still-down modifier, the sign
        // of the distance picks the last or the first record.
        if ((modifiers & kQuireModStillDown) && has_range)
            moving = std::min(records[0].offset, records[1].offset) >= d->extend_anchor ? 1 : 0;
        else if (has_range && distance > 0)
            moving = count - 1;
        moved = std::clamp(records[moving].offset + distance, 0, d->text_size);
        // The fixed end is the one opposite: moving 10 to 20 by -1 gives 9 as the moved end and
        // keeps 20.
        fixed = records[has_range && distance < 0 ? count - 1 : 0].offset;
        if ((modifiers & kQuireModStillDown) && has_range)
            fixed = records[moving == 1 ? 0 : 1].offset;
        if (!use_tracking) {
            quire_set_selection(document, std::min(fixed, moved), std::max(fixed, moved),
                                modifiers & ~kQuireModStillDown, false);
            return;
        }
        quire_rect rect{};
        quire_get_offset_rect(document, moved, &rect);
        // One unit below the top, so that the point falls inside the line and not on its edge.
        quire_point top_left{rect.top + 1, rect.left};
        quire_point about{-d->display_offset.v, -d->display_offset.h};
        quire_scale_point(&d->scaling, &about, &top_left);
        window = {top_left.v + d->device.origin.v, top_left.h + d->device.origin.h};
    }
    const std::int16_t event =
        (modifiers & 0x4E) && has_range ? kQuireMouseStillDown : kQuireMouseDown;
    // The extend modifier makes the event continue from the existing end instead of starting a new
    // selection.
    quire_drag_select(document, &window, event, modifiers | kQuireModExtend, 0, false);
    // The mouse-up event finishes the made-up drag: it puts the pair in order and clears the
    // dragging attribute.
    quire_drag_select(document, &window, kQuireMouseUp, modifiers, 0, false);
}
