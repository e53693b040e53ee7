/*
 * Turns selection records into the shape that is highlighted, and draws or erases it. Drawing goes
 * through quire_update_hilite_shape, which rebuilds the document's highlight only when needed by
 * calling the highlight_region hook; the default hook treats each pair of records as one range and
 * adds its first line, the bands between and its last line. Positions computed on the way are
 * written back to the records, so a later call can reuse them. Erasing redraws the text under the
 * old shape, so it has to come before the records change.
 */
#include "QuireHighlight.h"

#include "QuireCaret.h"
#include "QuireDevices.h"
#include "QuireDrawing.h"
#include "QuireGlobals.h"
#include "QuireLineBuilder.h"
#include "QuireLineBuilding.h"
#include "QuireMemory.h"
#include "QuirePageAreas.h"
#include "QuireQueries.h"
#include "QuireRightToLeft.h"
#include "QuireRuns.h"
#include "QuireSelection.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Tested against style_flags of a style.
constexpr std::uint32_t kNeverHighlighted = 0x1;
// With this doc-info flag, highlight bands span the bounds of the vis area instead of the
// page-area rectangle.
constexpr std::int32_t kHighlightVisBoundsInfo = 0x80;

// What one end of a range contributes to the highlight. The members are copies, so they stay
// usable after the text blocks are unlocked or moved by line building.
struct EndInfo
{
    std::int32_t block_index = 0;
    quire_text_block block{};
    quire_rect line{};
    quire_line_piece piece{};
};

// The record has to be computed first, because its piece_index is used as an index into the
// block's lines. For a block without lines the piece stays zeroed, which puts the end in area 0.
EndInfo Describe(quire_document* d, const quire_selection_record& record)
{
    EndInfo info;
    quire_text_block* block = quire_find_text_block(d, std::clamp(record.offset, 0, d->text_size),
                                                    &info.block_index, false);
    info.block = *block;
    quire_caret_position(d, block, &record, &info.line, nullptr);
    if (block->lines)
        info.piece = quire_records_of<quire_line_piece>(block->lines)[record.piece_index];
    quire_unlock_memory(d->text_blocks);
    return info;
}

// Leaves text_blocks locked: each call has to be matched by one unlock, and the pointer must not
// be used after it.
quire_text_block* BlockAt(quire_document* d, std::int32_t index)
{
    return static_cast<quire_text_block*>(quire_lock_memory(d->text_blocks)) + index;
}

quire_rect AreaRect(quire_document* d, std::int32_t area)
{
    if (d->doc_info.flags & kHighlightVisBoundsInfo) {
        quire_rect vis{};
        quire_get_shape_bounds(d->vis_area, &vis);
        return vis;
    }
    quire_rect rect{};
    quire_area_page_rect(quire_records_of<quire_rect>(d->page_area) + 1, d, area, &rect);
    return rect;
}

// Drops empty and inverted rectangles, so callers can pass a band without checking it. Between two
// adjacent lines, for example, the band has its top equal to its bottom and adds nothing.
void Add(quire_shape shape, const quire_rect& rect)
{
    if (rect.top < rect.bottom && rect.left < rect.right)
        quire_add_rect_to_shape(shape, &rect);
}

bool IsLaidOut(quire_document* d, std::int32_t index)
{
    const quire_text_block* block = BlockAt(d, index);
    const bool built = !(block->flags & 0x0801) && block->lines;
    quire_unlock_memory(d->text_blocks);
    return built;
}

// A long selection whose later end lies in blocks not laid out yet: only
// what can be seen is built.
bool AddLongSelection(quire_document* d, quire_selection_record* earlier,
                      quire_selection_record* later, quire_shape out)
{
    // Each false answer in this function comes before anything is added to the shape, so the
    // caller can go on with the ordinary path. A later end that is already computed needs no
    // shortcut, and with two or more page-area rectangles a single band per block would not do.
    if (!(later->flags & kQuireSelectionStale) || quire_count_shape_rects(d->page_area) >= 2)
        return false;
    std::int32_t first_index = 0;
    std::int32_t last_index = 0;
    quire_find_text_block(d, std::clamp(earlier->offset, 0, d->text_size), &first_index, false);
    quire_unlock_memory(d->text_blocks);
    quire_find_text_block(d, std::clamp(later->offset, 0, d->text_size), &last_index, false);
    quire_unlock_memory(d->text_blocks);
    // From block 3 to block 4 the ordinary path is taken; from 3 to 5 this one is, provided block
    // 5 has no usable lines yet.
    if (last_index - first_index < 2 || IsLaidOut(d, last_index))
        return false;
    if (earlier->flags & kQuireSelectionStale)
        quire_compute_selection_point(d, earlier);
    const EndInfo e = Describe(d, *earlier);
    {
        quire_text_block* block = BlockAt(d, e.block_index);
        // The null end makes the highlight run from the earlier record to the end of its line.
        quire_add_line_highlight(d, block, out, earlier, nullptr, e.line.top, nullptr,
                                 earlier->offset);
        quire_unlock_memory(d->text_blocks);
    }
    const quire_rect area = AreaRect(d, e.piece.area);
    Add(out, {e.line.bottom, area.left, e.block.bounds.bottom, area.right});
    quire_rect vis{};
    quire_get_shape_bounds(d->vis_area, &vis);
    // The vis area is in view coordinates and block bounds are in text coordinates; adding the
    // display offset makes the two comparable.
    const std::int32_t vis_bottom = vis.bottom + d->display_offset.v;
    std::int32_t bottom = e.block.bounds.bottom;
    std::int32_t index = e.block_index;
    const std::int32_t count = quire_get_memory_count(d->text_blocks);
    // Each pass builds one more block and extends the highlight to its bottom. It ends at the
    // visible bottom, so a selection of thousands of blocks costs only those down to the edge of
    // the view.
    while (bottom < vis_bottom && index + 1 < count) {
        ++index;
        const std::int32_t start = BlockAt(d, index)->start;
        quire_unlock_memory(d->text_blocks);
        std::int32_t found = 0;
        // Looks the block up again by its start with building asked for, so that the bounds read
        // below are those of finished lines.
        quire_find_text_block(d, start, &found, true, true);
        quire_unlock_memory(d->text_blocks);
        // The later end has come into view after all: its record is computed now, the gap above
        // its line is filled, and its line is highlighted up to the record.
        if (index == last_index) {
            quire_compute_selection_point(d, later);
            const EndInfo l = Describe(d, *later);
            Add(out, {bottom, area.left, l.line.top, area.right});
            quire_text_block* block = BlockAt(d, index);
            quire_add_line_highlight(d, block, out, nullptr, later, l.line.top, nullptr,
                                     later->offset);
            quire_unlock_memory(d->text_blocks);
            return true;
        }
        const quire_text_block block = *BlockAt(d, index);
        quire_unlock_memory(d->text_blocks);
        Add(out, {block.bounds.top, area.left, block.bounds.bottom, area.right});
        bottom = block.bounds.bottom;
    }
    // The later record keeps its stale flag here. quire_update_hilite_shape therefore rebuilds at
    // its next call, which lets the highlight reach further down once the view has scrolled.
    return true;
}

void AddPair(quire_document* d, quire_selection_record* a, quire_selection_record* b,
             quire_shape out)
{
    // A column range is marked on the first record of the pair; the flag of the second is not
    // looked at.
    const bool column = (a->flags & kQuireSelectionColumnRange) != 0;
    if (column && ((a->flags | b->flags) & kQuireSelectionStale)) {
        if (a->flags & kQuireSelectionStale)
            quire_compute_selection_point(d, a);
        if (b->flags & kQuireSelectionStale)
            quire_compute_selection_point(d, b);
        quire_rect ra{};
        quire_rect rb{};
        quire_get_char_rect(d->self, a->offset, false, false, &ra);
        quire_get_char_rect(d->self, b->offset, false, false, &rb);
        // A column is bounded by the left edges of its two characters, in whichever order they
        // lie.
        std::int32_t left = std::min(ra.left, rb.left);
        std::int32_t right = std::max(ra.left, rb.left);
        // Two ends at the same place, say 100 and 100, become 99 and 101, so the column keeps a
        // width and Add does not drop it.
        if (left == right) {
            --left;
            ++right;
        }
        // The first record takes the left edge and the second the right, whatever the order of
        // their offsets; the column rectangle below relies on this.
        a->hit_h = left;
        b->hit_h = right;
    }
    quire_selection_record* earlier = a->offset <= b->offset ? a : b;
    quire_selection_record* later = earlier == a ? b : a;
    // An empty range adds nothing, but a column may have equal offsets and still needs its narrow
    // rectangle.
    if (earlier->offset == later->offset && !column)
        return;
    if (!column && AddLongSelection(d, earlier, later, out))
        return;
    if (earlier->flags & kQuireSelectionStale)
        quire_compute_selection_point(d, earlier);
    if (later->flags & kQuireSelectionStale)
        quire_compute_selection_point(d, later);
    const EndInfo e = Describe(d, *earlier);
    const EndInfo l = Describe(d, *later);
    if (column) {
        Add(out, {e.line.top, a->hit_h, l.line.bottom, b->hit_h});
        return;
    }
    // On a single line both ends go into one call; the separate calls below would highlight from
    // the start to the line's end and from the line's beginning to the end.
    if (e.block_index == l.block_index && e.line == l.line) {
        quire_text_block* block = BlockAt(d, e.block_index);
        quire_add_line_highlight(d, block, out, earlier, later, e.line.top, nullptr,
                                 earlier->offset);
        quire_unlock_memory(d->text_blocks);
        return;
    }
    {
        quire_text_block* block = BlockAt(d, e.block_index);
        quire_add_line_highlight(d, block, out, earlier, nullptr, e.line.top, nullptr,
                                 earlier->offset);
        quire_unlock_memory(d->text_blocks);
    }
    // Full-width bands over the page-area rectangles between the two lines.
    const std::int32_t first_area = e.piece.area;
    // The maximum guarantees at least one pass even if the later piece reports a smaller area
    // number.
    const std::int32_t last_area = std::max(l.piece.area, first_area);
    for (std::int32_t area = first_area; area <= last_area; ++area) {
        const quire_rect r = AreaRect(d, area);
        // With areas 0 to 2, area 0 is filled from below the first line to its bottom, area 1
        // entirely, and area 2 from its top to the last line. With one area both conditions hold
        // and a single band joins the two lines.
        const std::int32_t top = area == first_area ? e.line.bottom : r.top;
        const std::int32_t bottom = area == last_area ? l.line.top : r.bottom;
        Add(out, {top, r.left, bottom, r.right});
    }
    quire_text_block* block = BlockAt(d, l.block_index);
    quire_add_line_highlight(d, block, out, nullptr, later, l.line.top, nullptr, later->offset);
    quire_unlock_memory(d->text_blocks);
}

void EmptyShape(quire_shape shape)
{
    const quire_rect none{};
    quire_set_shape_rect(shape, &none);
}

} // namespace

void quire_default_hilite_region(quire_document_ref ref, quire_memory_ref pairs, std::int32_t count,
                                 quire_shape out)
{
    StLockedDocument document(ref);
    quire_document* d = document.Get();
    EmptyShape(out);
    // The caller's count is capped by the whole pairs the list really holds, so a count too large
    // reads nothing past its end.
    const std::int32_t available = quire_get_memory_count(pairs) / 2;
    for (std::int32_t k = 0; k < std::min(count, available); ++k) {
        // Records are copied out: building lines may move the pair list.
        quire_selection_record a = quire_records_of<quire_selection_record>(pairs)[2 * k];
        quire_selection_record b = quire_records_of<quire_selection_record>(pairs)[2 * k + 1];
        AddPair(d, &a, &b, out);
        // The computed positions and column edges are stored back through a freshly fetched
        // pointer, so the records need no second computation while they stay current.
        quire_records_of<quire_selection_record>(pairs)[2 * k] = a;
        quire_records_of<quire_selection_record>(pairs)[2 * k + 1] = b;
    }
    quire_compact_memory(out);
}

void quire_build_hilite_shape(quire_document* d, quire_memory_ref pairs, std::int32_t count,
                              quire_shape out)
{
    if (!d->hooks.highlight_region) {
        EmptyShape(out);
        return;
    }
    d->hooks.highlight_region(d->self, pairs, count, out);
    // Text of styles that are never highlighted is taken out again.
    std::vector<std::pair<std::int32_t, std::int32_t>> ranges;
    // The two records of a pair may stand in either order, so each range is stored low offset
    // first.
    for (std::int32_t k = 0; k < count; ++k) {
        const auto* r = quire_records_of<quire_selection_record>(pairs) + 2 * k;
        ranges.emplace_back(std::min(r[0].offset, r[1].offset), std::max(r[0].offset, r[1].offset));
    }
    std::vector<std::int32_t> excluded;
    const std::int32_t runs = quire_get_memory_count(d->style_runs);
    for (std::int32_t i = 0; i + 1 < runs; ++i) {
        const quire_run run = quire_records_of<quire_run>(d->style_runs)[i];
        if (run.offset >= d->text_size)
            break;
        const std::int32_t end =
            std::min(quire_records_of<quire_run>(d->style_runs)[i + 1].offset, d->text_size);
        quire_style_info style{};
        quire_get_record(d->style_table, run.index, &style);
        if (!(style.style_flags & kNeverHighlighted))
            continue;
        for (const auto& range : ranges) {
            if (run.offset <= range.second && end >= range.first) {
                // The whole run is listed, not just its overlap with the range: taking away
                // highlight that was never added changes nothing. One match is enough, hence the
                // break.
                excluded.push_back(run.offset);
                excluded.push_back(end);
                break;
            }
        }
    }
    if (excluded.empty())
        return;
    const std::int32_t n = static_cast<std::int32_t>(excluded.size());
    quire_memory_ref points =
        quire_new_memory(d->globals->memory_globals, sizeof(quire_selection_record), n, 0, true);
    // The excluded runs are dressed up as stale selection pairs, so the same hook that made the
    // highlight also works out the shape to remove, with matching line geometry.
    for (std::int32_t i = 0; i < n; ++i) {
        quire_selection_record& r = quire_records_of<quire_selection_record>(points)[i];
        r = {};
        r.offset = excluded[i];
        r.flags = kQuireSelectionStale;
    }
    quire_shape cut = quire_new_shape(d->globals->memory_globals, nullptr);
    d->hooks.highlight_region(d->self, points, n / 2, cut);
    quire_diff_shapes(cut, out, out);
    quire_dispose_shape(cut);
    quire_dispose_memory(points);
}

void quire_update_hilite_shape(quire_document* d)
{
    if (d->selection_count <= 0) {
        EmptyShape(d->highlight);
        return;
    }
    // An empty shape counts as stale too, which covers a range selected after an insertion point.
    bool stale = quire_is_empty_shape(d->highlight);
    const quire_selection_record* records = quire_selection_records(d);
    const std::int32_t count = quire_selection_record_count(d);
    for (std::int32_t i = 0; i < count && !stale; ++i)
        stale = records[i].flags & kQuireSelectionStale;
    if (stale)
        quire_build_hilite_shape(d, d->selections, d->selection_count, d->highlight);
}

void quire_draw_selection(quire_document* d, std::int16_t verb)
{
    if (d->selection_count > 0) {
        quire_update_hilite_shape(d);
        if (d->hooks.draw_highlight)
            d->hooks.draw_highlight(d->self, d->highlight, verb);
        // A drawn range needs no caret, except that deactivation also goes on to the caret hook.
        if (verb != kQuireCaretDeactivate)
            return;
    }
    if (!d->hooks.caret)
        return;
    // The default caret hook ignores a redraw while the shown bit is clear. Forcing the caret to
    // show first sets that bit.
    if (d->selection_count == 0 && verb == kQuireCaretRedraw)
        d->hooks.caret(d->self, kQuireCaretForceShow);
    d->hooks.caret(d->self, verb);
}

// Pass bracket as false when the caller has already opened the device, as quire_set_selection
// does. The records and the highlight shape are unchanged afterwards; bringing them up to date is
// left to the caller.
void quire_erase_hilite(quire_document* d, bool bracket)
{
    if (bracket && d->hooks.device_proc)
        d->hooks.device_proc(d->self, 0, &d->device);
    if (d->selection_count > 0) {
        quire_update_hilite_shape(d);
        quire_shape area = quire_duplicate_memory(d->highlight);
        // The steps keep this order: the copy is moved from text to device coordinates, grown by
        // one row above and below, scaled, and only then cut to the vis area.
        quire_offset_shape(area, d->device.origin.h - d->display_offset.h,
                           d->device.origin.v - d->display_offset.v);
        quire_inset_shape(area, 0, -1);
        if (d->scaling.factor)
            quire_scale_shape(area, &d->scaling);
        quire_shape visible = quire_new_shape(d->globals->memory_globals, nullptr);
        quire_sect_shapes(area, d->vis_area, visible);
        quire_dispose_shape(area);
        area = visible;
        // Drawn as if nothing were selected, and with no caret: the redraw
        // would otherwise show one at the range's start.
        const std::int16_t count = d->selection_count;
        const auto caret = d->hooks.caret;
        quire_shape empty = quire_new_shape(d->globals->memory_globals, nullptr);
        // Count, hook and shape are shared state that the display call reads, so all three are put
        // back right after it. Leaving early in between would lose the selection.
        std::swap(d->highlight, empty);
        d->selection_count = 0;
        d->hooks.caret = nullptr;
        quire_display_area(d->self, nullptr, area, nullptr, nullptr, kQuireDrawErase);
        d->hooks.caret = caret;
        d->selection_count = count;
        std::swap(d->highlight, empty);
        quire_dispose_shape(empty);
        quire_dispose_shape(area);
    } else if (d->hooks.caret) {
        d->hooks.caret(d->self, kQuireCaretHide);
    }
    if (bracket && d->hooks.device_proc)
        d->hooks.device_proc(d->self, 1, &d->device);
}

void quire_hide_hilite(quire_document* d, bool draw)
{
    if (draw && (d->selection_count > 0 || (d->attributes & kQuireCaretShown)))
        quire_erase_hilite(d, true);
}
