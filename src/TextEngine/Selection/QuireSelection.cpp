/*
 * Holds the selection of a document as pairs of records and converts offsets to places on the
 * page. Setters write offsets and mark the records stale; quire_compute_selection_point later
 * finds the line piece and the caret distance, and geometry queries work from such computed
 * records. A selection_count of 0 means an insertion point, kept in the first record; a positive
 * count means that many pairs. Drawing is bracketed by device calls, with the old highlight erased
 * before records change and the new one drawn after.
 */
#include "QuireSelection.h"

#include "QuireBoundaries.h"
#include "QuireCaret.h"
#include "QuireDeletion.h"
#include "QuireDevices.h"
#include "QuireDocuments.h"
#include "QuireHighlight.h"
#include "QuireInsertion.h"
#include "QuireLineBuilder.h"
#include "QuireMemory.h"
#include "QuirePositions.h"
#include "QuireQueries.h"
#include "QuireRightToLeft.h"
#include "QuireRuns.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <vector>

namespace {

// Record flags that survive a recomputation; the others are dropped by
// quire_compute_selection_point.
constexpr std::uint16_t kKeptFlags = 0x003C;
// The modifier bits that choose a selection unit; other modifiers, such as extending or adding a
// range, are masked out before units are compared.
constexpr std::int32_t kSelectionUnitBits = 0xCE;

// Opens the device with verb 0. Each call needs a matching EndSelectionDrawing, which sends verb
// 1, on the same path through the caller.
void BeginSelectionDrawing(quire_document* d)
{
    if (d->hooks.device_proc)
        d->hooks.device_proc(d->self, 0, &d->device);
}

void EndSelectionDrawing(quire_document* d)
{
    if (d->hooks.device_proc)
        d->hooks.device_proc(d->self, 1, &d->device);
}

// Two independent bits can make a document inactive; it is active only while both are clear.
bool SelectionDocumentIsActive(const quire_document* d)
{
    return !(d->attributes & (kQuireInactive1 | kQuireInactive2));
}

struct SelectionPieceAt
{
    quire_line_piece piece;
    std::int32_t block_start;
};

// The piece a computed record stands in.
SelectionPieceAt RecordPiece(quire_document* d, const quire_selection_record& record)
{
    std::int32_t index = 0;
    quire_text_block* block =
        quire_find_text_block(d, std::clamp(record.offset, 0, d->text_size), &index, false);
    SelectionPieceAt at{};
    at.block_start = block->start;
    // A block without lines leaves the piece zeroed, so its rectangle and baseline come back as 0.
    // Otherwise piece_index must come from a computed record, as it is not checked here.
    if (block->lines) {
        const auto* pieces = quire_records_of<quire_line_piece>(block->lines);
        at.piece = pieces[record.piece_index];
    }
    quire_unlock_memory(d->text_blocks);
    return at;
}

// The rect of the line holding a computed record.
quire_rect LineRect(quire_document* d, const quire_selection_record& record)
{
    std::int32_t index = 0;
    quire_text_block* block =
        quire_find_text_block(d, std::clamp(record.offset, 0, d->text_size), &index, false);
    quire_rect line{};
    quire_caret_position(d, block, &record, &line, nullptr);
    quire_unlock_memory(d->text_blocks);
    return line;
}

} // namespace

quire_selection_record* quire_selection_records(quire_document* document)
{
    return quire_records_of<quire_selection_record>(document->selections);
}

std::int32_t quire_selection_record_count(const quire_document* document)
{
    // An insertion point counts as one record although quire_set_insertion stores two equal ones,
    // so loops over the records see the caret once.
    if (document->selection_count <= 0)
        return 1;
    // Two records a range, capped by what the list holds, so a loop up to this count stays within
    // the memory.
    return std::min<std::int32_t>(document->selection_count * 2,
                                  quire_get_memory_count(document->selections));
}

void quire_get_selection(quire_document_ref ref, std::int32_t* low, std::int32_t* high)
{
    StLockedDocument document(ref);
    quire_document* d = document.Get();
    const quire_selection_record* records = quire_selection_records(d);
    std::int32_t lo = records[0].offset;
    std::int32_t hi = records[0].offset;
    const std::int32_t count = quire_selection_record_count(d);
    // The lowest and highest offsets are searched for over all records, because neither the ends
    // of a pair nor the pairs themselves have to be in order.
    for (std::int32_t i = 1; i < count; ++i) {
        lo = std::min(lo, records[i].offset);
        hi = std::max(hi, records[i].offset);
    }
    if (low)
        *low = lo;
    if (high)
        *high = hi;
}

std::int16_t quire_get_selection_count(quire_document_ref document)
{
    return StLockedDocument(document)->selection_count;
}

void quire_get_active_state(quire_document_ref ref, std::int16_t* first, std::int16_t* second)
{
    StLockedDocument d(ref);
    // 1 stands for active and 2 for inactive, the same codes that quire_set_active_state takes.
    if (first)
        *first = (d->attributes & kQuireInactive1) ? 2 : 1;
    if (second)
        *second = (d->attributes & kQuireInactive2) ? 2 : 1;
}

// Answers whether the document was active before the call. Style procedures are told of a change
// only when the combined state changes: clearing one bit while the other stays set leaves the
// document inactive and calls none.
bool quire_set_active_state(quire_document_ref ref, std::int16_t first, std::int16_t second,
                            bool draw)
{
    StLockedDocument document(ref);
    quire_document* d = document.Get();
    const bool was_active = SelectionDocumentIsActive(d);
    auto apply = [d](std::int16_t state, std::uint32_t bit) {
        // A state other than 1 or 2 leaves its bit as it is, so a caller can change one of the two
        // alone.
        if (state == 1)
            d->attributes &= ~bit;
        else if (state == 2)
            d->attributes |= bit;
    };
    apply(first, kQuireInactive1);
    apply(second, kQuireInactive2);
    const bool active = SelectionDocumentIsActive(d);
    if (active == was_active) {
        // Nothing changed, but an active document with an insertion point gets its caret shown
        // again if it was blinked off.
        if (active && draw && d->selection_count == 0 && d->hooks.caret) {
            BeginSelectionDrawing(d);
            d->hooks.caret(ref, kQuireCaretForceShow);
            EndSelectionDrawing(d);
        }
        return was_active;
    }
    if (!draw) {
        quire_call_range_style_procs(d, nullptr, static_cast<std::int16_t>(active ? 1 : 2), 0,
                                     d->text_size, 2);
        return was_active;
    }
    BeginSelectionDrawing(d);
    // The order mirrors itself: on activation the styles are told first and the caret drawn after,
    // on deactivation the caret goes first and the styles follow.
    if (active)
        quire_call_range_style_procs(d, nullptr, static_cast<std::int16_t>(active ? 1 : 2), 0,
                                     d->text_size, 2);
    if (d->selection_count == 0)
        quire_draw_selection(d, active ? kQuireCaretActivate : kQuireCaretDeactivate);
    if (!active)
        quire_call_range_style_procs(d, nullptr, static_cast<std::int16_t>(active ? 1 : 2), 0,
                                     d->text_size, 2);
    EndSelectionDrawing(d);
    return was_active;
}

bool quire_is_caret_shown(quire_document_ref document)
{
    return (StLockedDocument(document)->attributes & kQuireCaretShown) != 0;
}

bool quire_has_visible_selection(quire_document* document)
{
    return document->selection_count > 0 || (document->attributes & kQuireCaretShown);
}

void quire_set_cursor_state(quire_document_ref ref, std::int16_t verb)
{
    StLockedDocument document(ref);
    quire_document* d = document.Get();
    if (d->selection_count > 0 || !SelectionDocumentIsActive(d) || !d->hooks.caret)
        return;
    BeginSelectionDrawing(d);
    // Clipping to the vis area comes before the hook, so a caret scrolled partly out of view does
    // not draw outside it.
    quire_set_clip(d, 0, d->vis_area);
    d->hooks.caret(ref, verb);
    EndSelectionDrawing(d);
}

// Widens an offset to the unit named by the modifier bits. When the bits match no case, both
// results equal the offset itself. Either out pointer may be null.
void quire_find_unit(std::int32_t modifiers, quire_document* d, std::int32_t offset,
                     std::int32_t* start, std::int32_t* end, bool backward)
{
    std::int32_t unit = modifiers & kSelectionUnitBits;
    // A style run is the weakest choice: it gives way as soon as one of the other unit bits is
    // set, so the switch can still match that unit.
    if (unit & 0x8E)
        unit &= ~kQuireModStyleRun;
    std::int32_t s = offset;
    std::int32_t e = offset;
    switch (unit) {
    case kQuireModWord:
        quire_find_word_bounds(d->self, offset, &s, &e, backward,
                               !(d->attributes & kQuireWordsWithoutBlanks));
        break;
    case kQuireModParagraph: {
        // The hook reads and replaces the pair in place, so it starts with both ends at the
        // offset; a hook that changes nothing yields an empty unit.
        std::int32_t pair[2] = {offset, offset};
        if (d->hooks.paragraph_bounds) {
            d->hooks.paragraph_bounds(d->self, pair);
            s = pair[0];
            e = pair[1];
        } else {
            quire_find_paragraph_bounds(d->self, offset, &s, &e);
        }
        break;
    }
    case kQuireModLine:
        quire_find_line_bounds(d->self, offset, &s, &e);
        break;
    case kQuireModStyleRun: {
        const quire_run* run = quire_find_style_run(d, offset, nullptr);
        s = run[0].offset;
        // The end of a run is the start of the next one, cut to the text size. Both values are
        // read before the runs are unlocked.
        e = std::min(run[1].offset, d->text_size);
        quire_unlock_memory(d->style_runs);
        break;
    }
    case kQuireModSegment:
        quire_find_segment_bounds(d->self, offset, &s, &e, true);
        break;
    default:
        break;
    }
    if (start)
        *start = s;
    if (end)
        *end = e;
}

// Puts the insertion point at a clamped offset without drawing anything or touching the pending
// style. The second record is a copy of the first, so code that reads a pair finds an empty range.
void quire_set_insertion(quire_document* d, std::int32_t offset)
{
    quire_set_memory_count(d->selections, 2);
    quire_selection_record* records = quire_selection_records(d);
    const std::int32_t at = std::clamp(offset, 0, d->text_size);
    records[0] = {};
    records[0].offset = at;
    records[0].unit_start = at;
    records[0].unit_end = at;
    records[0].flags = kQuireSelectionStale;
    records[1] = records[0];
    d->selection_count = 0;
    // A later extension of the selection starts from this offset.
    d->extend_anchor = at;
    d->caret_window_position = {};
    d->attributes |= kQuireSelectionChanged;
}

void quire_set_selection(quire_document_ref ref, std::int32_t start, std::int32_t end,
                         std::int32_t modifiers, bool draw)
{
    StLockedDocument document(ref);
    quire_split_long_blocks(document.Get());
    quire_document* d = document.Get();
    d->caret_window_position = {};
    if (draw) {
        BeginSelectionDrawing(d);
        // Must come before the records change, since it works from the old highlight. It gets
        // false because the device is already open.
        quire_erase_hilite(d, false);
    }
    std::int32_t s = quire_clamp_offset(d, start);
    std::int32_t e = quire_clamp_offset(d, end);
    // When extending, -1 marks an end that is not widened to a unit.
    const bool keep_start = (modifiers & kQuireModExtend) && start == -1;
    const bool keep_end = (modifiers & kQuireModExtend) && end == -1;
    std::int32_t start_unit[2] = {s, s};
    std::int32_t end_unit[2] = {e, e};
    std::uint16_t flags = kQuireSelectionStale;
    const std::int32_t unit = modifiers & kSelectionUnitBits;
    if (unit & (kQuireModWord | kQuireModParagraph | kQuireModLine | kQuireModSegment |
                kQuireModStyleRun)) {
        if (!keep_start)
            quire_find_unit(modifiers, d, s, &start_unit[0], &start_unit[1], false);
        // The fifth argument still compares the clamped offsets, because s and e are replaced only
        // after both lookups. With an end beyond the start, the end's word is therefore looked up
        // backward.
        if (!keep_end)
            quire_find_unit(modifiers, d, e, &end_unit[0], &end_unit[1], e > s);
        const bool end_widened = !keep_end && end_unit[1] != e;
        s = start_unit[0];
        e = end_unit[1];
        // The units flag is set only for a plain word selection that is not empty and whose end
        // really moved. An end already on its word's boundary leaves the flag off.
        if ((unit & kQuireModWord) && !(unit & 0x8C) && s != e && end_widened)
            flags |= kQuireSelectionUnits;
    }

    // Where the caret stood, to tell a caret that moves from one set again.
    const bool was_point = d->selection_count == 0;
    // Has to be read before the records are overwritten below; -1 stands for an empty list and
    // equals no valid offset.
    const std::int32_t was_at =
        quire_get_memory_count(d->selections) > 0 ? quire_selection_records(d)[0].offset : -1;

    std::int32_t pair = 0;
    if (modifiers & kQuireModAddRange) {
        // With two ranges present, pair is 2, the list grows to 6 records and the new range goes
        // into records 4 and 5. Added to an insertion point, pair is 0 and the caret's records are
        // replaced.
        pair = std::max<std::int32_t>(d->selection_count, 0);
        quire_set_memory_count(d->selections, (pair + 1) * 2);
        d->selection_count = static_cast<std::int16_t>(pair + 1);
    } else {
        quire_set_memory_count(d->selections, 2);
        // Equal ends make an insertion point here, while an added range above is counted even when
        // it is empty.
        d->selection_count = s == e ? 0 : 1;
    }
    // Fetched after the list was resized, since resizing may move it.
    quire_selection_record* records = quire_selection_records(d);
    quire_selection_record& first = records[pair * 2];
    quire_selection_record& second = records[pair * 2 + 1];
    first = {};
    first.offset = s;
    first.unit_start = start_unit[0];
    first.unit_end = start_unit[1];
    first.flags = flags;
    second = {};
    second.offset = e;
    second.unit_start = end_unit[0];
    second.unit_end = end_unit[1];
    second.flags = flags;
    if (d->selection_count == 0)
        d->extend_anchor = s;
    d->attributes |= kQuireSelectionChanged;
    if (draw) {
        quire_update_hilite_shape(d);
        quire_draw_selection(d, kQuireCaretForceShow);
        EndSelectionDrawing(d);
    }
    // A caret put somewhere else types in the style of the text it stands
    // in, not in one left pending where it stood before; set again where it
    // stands, it keeps a pending style.
    if (d->selection_count == 0 && (!was_point || was_at != s))
        quire_reset_insertion_style(d);
    else if (d->selection_count == 0)
        quire_refresh_insertion_style(d);
}

// Fills in where a record's offset stands: the piece index, the piece's start and the distance of
// the caret from the piece's left edge. The offset is clamped to the text and written back. Lines
// are built if needed, so pointers into block or line memory taken before the call should not be
// relied on.
void quire_compute_selection_point(quire_document* d, quire_selection_record* record)
{
    const std::int32_t offset = std::clamp(record->offset, 0, d->text_size);
    record->offset = offset;
    // Read before the flags are cut down. The line-end flag is set again below only when the caret
    // really moves to the end of the piece before.
    const bool affinity = record->flags & kQuireSelectionLineEnd;
    record->flags &= kKeptFlags;
    std::int32_t index = 0;
    quire_text_block* block = quire_find_text_block(d, offset, &index, true, true);
    // Without lines the piece and distance fields stay as they were; only the offset and flags
    // have changed.
    if (!block->lines) {
        quire_unlock_memory(d->text_blocks);
        return;
    }
    const auto* pieces = static_cast<const quire_line_piece*>(quire_lock_memory(block->lines));
    const std::int32_t relative = offset - block->start;
    std::int32_t k = 0;
    std::int32_t distance = 0;
    if (relative > 0) {
        std::int32_t count = 0;
        // Stops one past the last piece that starts at or before the offset. With pieces starting
        // at 0, 12 and 25, a relative offset of 20 gives a count of 2 and so piece 1.
        while (pieces[count].flags != kQuirePieceTerminator && pieces[count].start <= relative)
            ++count;
        k = std::max(count - 1, 0);
        // An offset on a boundary belongs to two places. With pieces at 0 and 12, offset 12
        // normally stands at the left of piece 1 with distance 0; with the line-end flag it stands
        // in piece 0, at the distance of all the text before 12.
        if (affinity && k > 0 && pieces[k].start == relative) {
            --k;
            record->flags |= kQuireSelectionLineEnd;
        }
        const quire_line_piece& piece = pieces[k];
        // At the end of the text, a piece with this flag takes its full width as the distance
        // instead of asking the measured positions.
        if (d->text_size == 0 || ((piece.flags & kQuirePieceTabEnd) && offset == d->text_size)) {
            distance = piece.rect.right - piece.rect.left;
        } else {
            quire_memory_ref positions_ref = nullptr;
            quire_memory_ref types_ref = nullptr;
            const std::int32_t* positions =
                quire_get_block_positions(d, block, &positions_ref, &types_ref);
            // Positions are measured from the block's start, so the piece's own start is
            // subtracted.
            distance = positions[relative] - positions[piece.start];
            quire_unlock_memory(positions_ref);
            if (types_ref)
                quire_unlock_memory(types_ref);
            quire_release_positions(d, positions_ref);
        }
    } else if (pieces[0].flags & kQuirePieceRightToLeft) {
        distance = pieces[0].rect.right - pieces[0].rect.left;
    }
    record->piece_index = static_cast<std::uint16_t>(k);
    record->piece_start = block->start + pieces[k].start;
    record->caret_distance = distance;
    quire_unlock_memory(block->lines);
    // Needs the distance and piece set above, and the block pointer too, so the text blocks are
    // unlocked only after it.
    quire_adjust_caret_direction(d, block, record);
    quire_unlock_memory(d->text_blocks);
}

// Gives a rectangle one unit wide and as high as the piece, less the display offset. The answer
// tells whether the document has an insertion point, not whether the offset was found.
bool quire_get_offset_rect(quire_document_ref ref, std::int32_t offset, quire_rect* out)
{
    StLockedDocument document(ref);
    quire_document* d = document.Get();
    quire_selection_record record{};
    if (offset == -1) {
        // An offset of -1 means the first selection record. It is copied, so computing it here
        // leaves the stored one stale if it was.
        record = quire_selection_records(d)[0];
    } else {
        record.offset = std::clamp(offset, 0, d->text_size);
        record.flags = kQuireSelectionStale;
    }
    if (record.flags & kQuireSelectionStale)
        quire_compute_selection_point(d, &record);
    const SelectionPieceAt at = RecordPiece(d, record);
    const std::int32_t left = at.piece.rect.left + record.caret_distance;
    *out = {at.piece.rect.top, left, at.piece.rect.bottom, left + 1};
    quire_offset_rect(out, -d->display_offset.h, -d->display_offset.v);
    return d->selection_count == 0;
}

// Unites the rectangles of all ranges, taken from the list or, when it is null, from the
// selection. The answer is the baseline of the first piece of the first range; with no range list
// it is 0 and the rectangle is empty.
std::int32_t quire_get_range_bounds(quire_document_ref ref, quire_memory_ref list,
                                    bool remove_display_offset, bool scale, quire_rect* out)
{
    StLockedDocument document(ref);
    quire_document* d = document.Get();
    *out = {};
    quire_memory_ref ranges = nullptr;
    if (list) {
        // Sorted and merged like the selection's own ranges.
        const auto* pairs = quire_records_of<quire_text_range>(list);
        const std::int32_t n = quire_get_memory_count(list);
        std::vector<quire_text_range> sorted(pairs, pairs + n);
        for (auto& r : sorted)
            quire_order_pair(&r.start, &r.end);
        std::sort(
            sorted.begin(), sorted.end(),
            [](const quire_text_range& a, const quire_text_range& b) { return a.start < b.start; });
        std::vector<quire_text_range> merged;
        for (const auto& r : sorted) {
            // Touching ranges are joined as well as overlapping ones: 9 to 4, 9 to 12 and 20 to 25
            // become 4 to 12 and 20 to 25.
            if (!merged.empty() && r.start <= merged.back().end)
                merged.back().end = std::max(merged.back().end, r.end);
            else
                merged.push_back(r);
        }
        ranges = quire_new_memory(d->globals->memory_globals, sizeof(quire_text_range),
                                  static_cast<std::int32_t>(merged.size()), 0, true);
        std::copy(merged.begin(), merged.end(), quire_records_of<quire_text_range>(ranges));
    } else {
        ranges = quire_get_range_list(ref, nullptr, false, false);
    }
    if (!ranges)
        return 0;
    std::int32_t baseline = 0;
    const std::int32_t n = quire_get_memory_count(ranges);
    BeginSelectionDrawing(d);
    for (std::int32_t i = 0; i < n; ++i) {
        const quire_text_range r = quire_records_of<quire_text_range>(ranges)[i];
        quire_selection_record first{};
        first.offset = std::clamp(r.start, 0, d->text_size);
        quire_compute_selection_point(d, &first);
        quire_selection_record second{};
        second.offset = std::clamp(r.end, 0, d->text_size);
        std::int32_t line_start = 0;
        std::int32_t line_end = 0;
        quire_find_line_bounds(ref, second.offset, &line_start, &line_end);
        // An end that falls on the start of a line is tied to the end of the line before, so the
        // next line, of which nothing is selected, does not enlarge the bounds. An empty range and
        // an end at the end of the text are left alone.
        if (second.offset != d->text_size && second.offset == line_start && line_start > 0 &&
            second.offset > first.offset)
            second.flags = kQuireSelectionLineEnd;
        quire_compute_selection_point(d, &second);
        const SelectionPieceAt a = RecordPiece(d, first);
        const SelectionPieceAt b = RecordPiece(d, second);
        if (i == 0)
            baseline = a.piece.baseline;
        const quire_rect line_a = LineRect(d, first);
        const quire_rect line_b = LineRect(d, second);
        const std::int32_t xa = a.piece.rect.left + first.caret_distance;
        const std::int32_t xb = b.piece.rect.left + second.caret_distance;
        quire_rect bounds{};
        if (line_a == line_b) {
            // The smaller and larger positions are sorted out because in right-to-left text the
            // later offset can lie further left.
            bounds = {line_a.top, std::min(xa, xb), line_a.bottom, std::max(xa, xb)};
        } else {
            // Across lines, the first line counts from its start position to the line's right
            // edge, and the last from its left edge to the end position.
            quire_rect part{line_a.top, xa, line_a.bottom, line_a.right};
            quire_union_rect_any(&part, &bounds, &bounds);
            // Every line between the two ends.
            for (std::int32_t at = first.offset; at < second.offset;) {
                std::int32_t line_start = 0;
                std::int32_t next_start = 0;
                quire_find_line_bounds(ref, at, &line_start, &next_start);
                // Stops when the next line does not advance, which prevents an endless loop, or
                // when it begins at or after the range's end.
                if (next_start <= at || next_start >= second.offset)
                    break;
                quire_selection_record middle{};
                middle.offset = next_start;
                quire_compute_selection_point(d, &middle);
                quire_rect line = LineRect(d, middle);
                if (line == line_b)
                    break;
                quire_union_rect_any(&line, &bounds, &bounds);
                at = next_start;
            }
            part = {line_b.top, line_b.left, line_b.bottom, xb};
            quire_union_rect_any(&part, &bounds, &bounds);
        }
        if (i == 0)
            *out = bounds;
        else
            quire_union_rect_any(&bounds, out, out);
    }
    quire_dispose_memory(ranges);
    // The display offset comes off before scaling, because it is in unscaled units like the line
    // rectangles.
    if (remove_display_offset)
        quire_offset_rect(out, -d->display_offset.h, -d->display_offset.v);
    if (scale && d->scaling.factor)
        quire_scale_rect(&d->scaling, nullptr, out);
    EndSelectionDrawing(d);
    return baseline;
}

// Marks the layout of a changed stretch of text for rebuilding, without drawing. The two ends may
// come in either order and are clamped to the text.
void quire_invalidate_range(quire_document_ref ref, std::int32_t start, std::int32_t end)
{
    StLockedDocument document(ref);
    quire_document* d = document.Get();
    d->attributes |= kQuireSelectionChanged;
    const std::int32_t lo = std::clamp(std::min(start, end), 0, d->text_size);
    const std::int32_t hi = std::clamp(std::max(start, end), 0, d->text_size);
    for (std::int32_t slot = 0; slot < 3; ++slot) {
        const quire_position_slot& s = d->globals->position_slots[slot];
        // The position slots are global and shared between documents, so only those of this
        // document that overlap or touch the range are cleared.
        if (s.block_start >= 0 && s.doc_id == d->memory_id && s.block_start <= hi &&
            s.block_end >= lo)
            quire_clear_position_slot(d, slot);
    }
    std::int32_t first = 0;
    std::int32_t last = 0;
    quire_find_text_block(d, lo, &first, false);
    quire_unlock_memory(d->text_blocks);
    quire_find_text_block(d, hi, &last, false);
    auto* blocks = quire_records_of<quire_text_block>(d->text_blocks);
    // Both end blocks are included. Two flag bits survive, the rest are replaced by the new-block
    // mark.
    for (std::int32_t i = first; i <= last; ++i)
        blocks[i].flags = static_cast<std::uint16_t>((blocks[i].flags & 0x180) | kQuireBlockNew);
    const std::int32_t marked_start = blocks[first].start;
    quire_unlock_memory(d->text_blocks);
    quire_selection_record* records = quire_selection_records(d);
    const std::int32_t count = quire_selection_record_count(d);
    for (std::int32_t i = 0; i < count; ++i) {
        // Compared with the first block's start, not with the range's: with a block from 100 and a
        // change at 150, a record at 120 goes stale too, since its lines are rebuilt. Records
        // after the range go stale as well, because text below may move.
        if (records[i].offset >= marked_start) {
            records[i].flags |= kQuireSelectionStale;
            if (d->selection_count == 0)
                d->caret_window_position = {};
        }
    }
}

void quire_invalidate_selection(quire_document_ref ref, bool draw)
{
    StLockedDocument document(ref);
    quire_document* d = document.Get();
    quire_selection_record* records = quire_selection_records(d);
    // A shown caret is hidden first, while its record still tells where it stands; after the
    // marking below that place is no longer known.
    if (draw && d->selection_count == 0 && !(records[0].flags & kQuireSelectionStale) &&
        (d->attributes & kQuireCaretShown) && d->hooks.caret) {
        BeginSelectionDrawing(d);
        d->hooks.caret(ref, kQuireCaretHide);
        EndSelectionDrawing(d);
    }
    quire_mark_selection_stale(d);
    d->attributes |= kQuireSelectionChanged;
}

// Looks for two neighbouring records with equal offsets and takes one range off the count. Answers
// 0 for none, 1 when it was the last range and 2 when others remain. The records stay in the list;
// index receives the first of the two, and one call handles one match.
std::int16_t quire_merge_empty_ranges(quire_document* d, std::int32_t* index)
{
    if (d->selection_count <= 0)
        return 0;
    const quire_selection_record* records = quire_selection_records(d);
    const std::int32_t count = quire_selection_record_count(d);
    for (std::int32_t i = 0; i + 1 < count; ++i) {
        if (records[i].offset == records[i + 1].offset) {
            const bool last = d->selection_count == 1;
            d->selection_count -= 1;
            if (index)
                *index = i;
            return last ? 1 : 2;
        }
    }
    return 0;
}

// Moves an offset to a place where a caret may stand, and answers whether it changed; clamping to
// the text counts as a change.
bool quire_snap_offset(quire_document* d, quire_selection_record* record)
{
    const std::int32_t original = record->offset;
    std::int32_t at = std::clamp(original, 0, d->text_size);
    if (d->attributes & kQuireProtectText) {
        // With protected text, hidden runs are passed over forward, one after another, until a
        // visible run or the end of the text.
        while (at < d->text_size) {
            const quire_run* run = quire_find_style_run(d, at, nullptr);
            quire_style_info style{};
            quire_get_record(d->style_table, run[0].index, &style);
            const std::int32_t next = run[1].offset;
            quire_unlock_memory(d->style_runs);
            if (style.styles[kQuireHidden] == 0)
                break;
            // A run that would not advance ends the search at the end of the text, so the loop
            // cannot hang.
            at = next > at ? std::min(next, d->text_size) : d->text_size;
        }
    }
    if (at > 0 && at < d->text_size && quire_char_info_at(d->self, at, kQuireClassCharTail)) {
        std::int32_t first = at;
        while (first > 0 && quire_char_info_at(d->self, first, kQuireClassCharTail))
            --first;
        std::int32_t after = at;
        while (after < d->text_size && quire_char_info_at(d->self, after, kQuireClassCharTail))
            ++after;
        const std::int32_t size = after - first;
        // Inside a character of several units the nearer edge wins, and the middle goes forward.
        // For one spanning 10 to 13, offset 11 gives 2 < 3 and snaps to 10, while 12 gives 4 and
        // snaps to 13.
        at = 2 * (at - first) < size ? first : after;
    }
    record->offset = at;
    return at != original;
}
