/*
 * Answers questions about a document's text and geometry (character at a point, rectangle of a
 * character, text bounds, highlight shape) and also moves the caret, sets the selection, draws
 * into a borrowed rectangle and runs style hooks. The entry points that take a document reference
 * mostly hold it locked through StLockedDocument while they work on it. Text lookups go from
 * offset to block to line pieces or style run, and each lookup leaves its table locked until the
 * matching unlock. Geometry is kept in document coordinates; display_offset and scaling are
 * applied or undone at the edges.
 */
#include "QuireQueries.h"

#include "QuireBoundaries.h"
#include "QuireCaret.h"
#include "QuireDeletion.h"
#include "QuireDevices.h"
#include "QuireDocuments.h"
#include "QuireDrawing.h"
#include "QuireGlobals.h"
#include "QuireHighlight.h"
#include "QuireLineBuilder.h"
#include "QuireMemory.h"
#include "QuireMouse.h"
#include "QuirePositions.h"
#include "QuireRuns.h"
#include "QuireSelection.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Opens the device bracket around a query. Each call needs an EndQueryDrawing on the way out, so a
// function that uses the pair must not return between them.
void BeginQueryDrawing(quire_document* d)
{
    if (d->hooks.device_proc)
        d->hooks.device_proc(d->self, 0, &d->device);
}

// Closes the bracket with selector 1, under the same hook test as the opening call, so a document
// without a device procedure gets neither call.
void EndQueryDrawing(quire_document* d)
{
    if (d->hooks.device_proc)
        d->hooks.device_proc(d->self, 1, &d->device);
}

// The character information of the byte at offset, which is below the text
// size, with the block's text.
std::int32_t CharInfo(quire_document* d, std::int32_t offset, std::int32_t mask)
{
    std::int32_t index = 0;
    quire_text_block* block = quire_find_text_block(d, offset, &index, true);
    // The fields are copied out because block points into d->text_blocks, which is unlocked before
    // the style procedure runs.
    const std::int32_t start = block->start;
    const std::int32_t length = block->end - block->start;
    quire_memory_ref text = block->text;
    quire_unlock_memory(d->text_blocks);
    const auto* bytes = static_cast<const std::uint8_t*>(quire_lock_memory(text));
    quire_style_walker walker{};
    quire_prepare_style_walk(d, offset, &walker, false);
    std::int32_t info = 0;
    // The procedure gets the whole block's bytes and a block-relative offset, so it can look at
    // neighbouring bytes. For a block starting at 100, offset 130 is passed as 30. A style without
    // the procedure yields 0, which callers read as no class bits set.
    if (walker.style && walker.style->procs.char_info)
        info = walker.style->procs.char_info(d->self, &walker, bytes, start, 0, length,
                                             offset - start, mask);
    // A walk prepared with a walker is ended by this call with a null walker; the two must stay
    // paired.
    quire_prepare_style_walk(d, 0, nullptr, false);
    quire_unlock_memory(text);
    return info;
}

} // namespace

// Widens a piece index to the whole line around it: *piece becomes the line's first piece, the
// result is the number of pieces, and the optional outputs are block-relative offsets. With pieces
// starting at 0, 5 and 9, a terminator at 12 and a line end on the second piece, index 1 gives
// first piece 0, count 2, start 0 and end 9. The block must already have its lines.
std::int32_t quire_line_of_piece(quire_document*, quire_text_block* block, std::int32_t* piece,
                                 std::int32_t* line_start, std::int32_t* line_end)
{
    const auto* pieces = static_cast<const quire_line_piece*>(quire_lock_memory(block->lines));
    std::int32_t i = *piece;
    std::int32_t terminator = 0;
    // The terminator is recognised by its whole flags value, not by a single bit, so this test
    // must stay an equality.
    while (pieces[terminator].flags != kQuirePieceTerminator)
        ++terminator;
    std::int32_t count = 1;
    std::int32_t start = 0;
    std::int32_t end = 0;
    // An index at or past the terminator is pulled back to it and reported as an empty line of one
    // piece, so the start and end are equal.
    if (i >= terminator) {
        i = terminator;
        start = end = pieces[terminator].start;
    } else {
        while (i > 0 && !(pieces[i - 1].flags & kQuirePieceLineEnd))
            --i;
        std::int32_t j = i;
        // The second test keeps j on a real piece even when the last line carries no line-end
        // flag; pieces[j + 1] is then at worst the terminator, whose start closes the line.
        while (!(pieces[j].flags & kQuirePieceLineEnd) && j + 1 < terminator)
            ++j;
        count = j - i + 1;
        start = pieces[i].start;
        end = pieces[j + 1].start;
    }
    quire_unlock_memory(block->lines);
    *piece = i;
    if (line_start)
        *line_start = start;
    if (line_end)
        *line_end = end;
    return count;
}

// Turns a computed selection record into the caret's horizontal position, with the line's
// rectangle and the baseline as optional extras. The record's piece_index and caret_distance must
// already be up to date. A block without lines returns 0 and leaves both outputs as the caller set
// them.
std::int32_t quire_caret_position(quire_document* d, quire_text_block* block,
                                  const quire_selection_record* record, quire_rect* line_rect,
                                  std::int32_t* baseline)
{
    if (!block->lines)
        return 0;
    std::int32_t first = record->piece_index;
    const std::int32_t count = quire_line_of_piece(d, block, &first, nullptr, nullptr);
    const auto* pieces = static_cast<const quire_line_piece*>(quire_lock_memory(block->lines));
    const quire_line_piece& piece = pieces[record->piece_index];
    const std::int32_t x = piece.rect.left + record->caret_distance;
    if (line_rect) {
        // The line's rectangle takes its top and left from the first piece and its bottom and
        // right from the last, so the heights of pieces in between do not enter into it.
        const quire_line_piece& a = pieces[first];
        const quire_line_piece& b = pieces[first + count - 1];
        *line_rect = {a.rect.top, a.rect.left, b.rect.bottom, b.rect.right};
    }
    if (baseline)
        *baseline = piece.baseline;
    quire_unlock_memory(block->lines);
    return x;
}

// Finds the caret spot before the character, then widens it by the character's measured width. At
// the end of the text there is no character and the rectangle has no width. Only the rectangle is
// scrolled and scaled; the returned baseline stays in document coordinates.
std::int32_t quire_get_char_rect(quire_document_ref ref, std::int32_t offset, bool scroll,
                                 bool scale, quire_rect* out)
{
    StLockedDocument document(ref);
    quire_split_long_blocks(document.Get());
    quire_document* d = document.Get();
    const std::int32_t at = std::clamp(offset, 0, d->text_size);
    BeginQueryDrawing(d);
    quire_selection_record record{};
    record.offset = at;
    // The stale flag marks the record as holding just an offset; quire_compute_selection_point
    // then works out the piece index and caret distance that quire_caret_position reads.
    record.flags = kQuireSelectionStale;
    quire_compute_selection_point(d, &record);
    std::int32_t index = 0;
    quire_text_block* block = quire_find_text_block(d, at, &index, false);
    quire_rect line{};
    std::int32_t baseline = 0;
    const std::int32_t x = quire_caret_position(d, block, &record, &line, &baseline);
    *out = {line.top, x, line.bottom, x};
    if (at < d->text_size) {
        const quire_run* run = quire_find_style_run(d, at, nullptr);
        quire_style_info style{};
        quire_get_record(d->style_table, run->index, &style);
        quire_unlock_memory(d->style_runs);
        const std::int32_t relative = at - block->start;
        // char_bytes counts the bytes after the first, so 0 means one byte and 1 means two.
        // Clamping to the rest of the block keeps relative + bytes within the length + 1
        // positions.
        const std::int32_t bytes =
            std::min<std::int32_t>(style.char_bytes + 1, block->end - block->start - relative);
        quire_memory_ref positions_ref = nullptr;
        quire_memory_ref types_ref = nullptr;
        const std::int32_t* positions =
            quire_get_block_positions(d, block, &positions_ref, &types_ref);
        // The width is the difference of two positions: for a two-byte character at relative 10 it
        // is positions[12] - positions[10].
        out->right = x + positions[relative + bytes] - positions[relative];
        // Both references are unlocked before the release, which lowers the slot's use count or
        // disposes a measurement that has no slot.
        quire_unlock_memory(positions_ref);
        if (types_ref)
            quire_unlock_memory(types_ref);
        quire_release_positions(d, positions_ref);
    }
    quire_unlock_memory(d->text_blocks);
    const quire_point shift{-d->display_offset.v, -d->display_offset.h};
    if (scroll)
        quire_offset_rect(out, shift.h, shift.v);
    // Scaling comes after the scroll shift, and quire_offset_at_point undoes the two in the
    // opposite order. The shift is handed over as well only when it was applied.
    if (scale && d->scaling.factor)
        quire_scale_rect(&d->scaling, scroll ? &shift : nullptr, out);
    EndQueryDrawing(d);
    return baseline;
}

// Joins the rectangles of the line pieces of each block that is laid out and shows something. With
// build false, blocks still waiting for a rebuild add nothing, so the result can be smaller than
// the full text. Empty text takes the first block's own bounds.
void quire_get_text_bounds(quire_document_ref ref, quire_rect* out, bool build)
{
    StLockedDocument document(ref);
    quire_document* d = document.Get();
    *out = {};
    const std::int32_t count = quire_get_memory_count(d->text_blocks);
    if (d->text_size == 0) {
        *out = quire_records_of<quire_text_block>(d->text_blocks)[0].bounds;
        return;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t index = 0;
        const std::int32_t start = quire_records_of<quire_text_block>(d->text_blocks)[i].start;
        quire_text_block* block = nullptr;
        if (build && (quire_records_of<quire_text_block>(d->text_blocks)[i].flags & 0x0003))
            block = quire_find_text_block(d, start, &index, true, true);
        else
            block = quire_find_text_block(d, start, &index, false);
        // The record is taken again by its index i; the lookup above is needed for building the
        // block and for the lock that is released at the end of the pass.
        block = quire_records_of<quire_text_block>(d->text_blocks) + i;
        if (!(block->flags & (kQuireBlockRebuild | kQuireBlockShowsNothing)) && block->lines) {
            const auto* piece = quire_records_of<quire_line_piece>(block->lines);
            for (; piece->flags != kQuirePieceTerminator; ++piece)
                quire_union_rect_any(&piece->rect, out, out);
        }
        quire_unlock_memory(d->text_blocks);
    }
}

// Maps a device point to a text offset, and on request gives the style and range of the run there.
// The hit_test hook decides only for points inside the page area. Otherwise a point above the page
// gives 0 and any other gives the text size, which is also what happens when no hook is set.
std::int32_t quire_offset_at_point(quire_document_ref ref, const quire_point* point,
                                   std::int32_t modifiers, quire_style_info* out_style,
                                   std::int32_t* out_range)
{
    StLockedDocument document(ref);
    quire_split_long_blocks(document.Get());
    quire_document* d = document.Get();
    BeginQueryDrawing(d);
    // The device origin comes off first, then scaling is undone, then the scroll offset is added.
    // Without scaling, a horizontal 50 with origin 10 and display offset 100 becomes 140.
    quire_point at{point->v - d->device.origin.v, point->h - d->device.origin.h};
    if (d->scaling.factor) {
        // Negating the factor in a copy gives the inverse scaling and leaves the document's own
        // scaling untouched.
        quire_scaling inverse = d->scaling;
        inverse.factor = -inverse.factor;
        quire_scale_point(&inverse, nullptr, &at);
    }
    at.v += d->display_offset.v;
    at.h += d->display_offset.h;
    std::int32_t offset = 0;
    quire_rect bounds{};
    quire_get_shape_bounds(d->page_area, &bounds);
    if (d->hooks.hit_test && quire_find_point_rect(d->page_area, &at, nullptr, nullptr, nullptr)) {
        quire_selection_record record{};
        offset = d->hooks.hit_test(ref, &at, modifiers, &record);
    } else {
        offset = at.v < bounds.top ? 0 : d->text_size;
    }
    offset = std::clamp(offset, 0, d->text_size);
    if (out_style || out_range) {
        const quire_run* run = quire_find_style_run(d, offset, nullptr);
        if (out_style)
            quire_get_record(d->style_table, run->index, out_style);
        if (out_range) {
            out_range[0] = run[0].offset;
            // A run ends where the next record starts, so a record must follow the one found. The
            // end is cut to the text size in case that next record lies beyond the text.
            out_range[1] = std::min(run[1].offset, d->text_size);
        }
        quire_unlock_memory(d->style_runs);
    }
    EndQueryDrawing(d);
    return offset;
}

// A plainer relative of quire_offset_at_point: it subtracts no device origin, makes no page area
// test and returns the hook's offset without clamping. The optional offset is added before scaling
// is undone, so it is in the same units as the point. Without a hook the answer is 0.
std::int32_t quire_point_to_offset(quire_document_ref ref, const quire_point* point,
                                   const quire_point* offset)
{
    StLockedDocument document(ref);
    quire_split_long_blocks(document.Get());
    quire_document* d = document.Get();
    quire_point at = *point;
    if (offset) {
        at.v += offset->v;
        at.h += offset->h;
    }
    if (d->scaling.factor) {
        quire_scaling inverse = d->scaling;
        inverse.factor = -inverse.factor;
        quire_scale_point(&inverse, nullptr, &at);
    }
    at.v += d->display_offset.v;
    at.h += d->display_offset.h;
    if (!d->hooks.hit_test)
        return 0;
    quire_selection_record record{};
    return d->hooks.hit_test(ref, &at, 0, &record);
}

std::int32_t quire_char_info_at(quire_document_ref ref, std::int32_t offset, std::int32_t mask)
{
    StLockedDocument document(ref);
    quire_document* d = document.Get();
    const std::int32_t at = std::clamp(offset, 0, d->text_size);
    // CharInfo needs a byte to look at, so the end of the text, which the clamp allows, is
    // answered here with 0.
    if (at >= d->text_size)
        return 0;
    return CharInfo(d, at, mask);
}

// Searches forward from *offset, that byte included, for the first byte whose information shares a
// bit with mask. The return value is the full information, not just the masked bits. On a miss
// *offset becomes the text size, the result is 0 and out_byte is left alone. Each byte costs a
// block lookup and a style walk, so long searches are slow.
std::int32_t quire_find_char_info(quire_document_ref ref, std::int32_t mask, std::int32_t* offset,
                                  std::uint8_t* out_byte)
{
    StLockedDocument document(ref);
    quire_document* d = document.Get();
    for (std::int32_t at = std::clamp(*offset, 0, d->text_size); at < d->text_size; ++at) {
        const std::int32_t info = CharInfo(d, at, mask);
        if (info & mask) {
            *offset = at;
            if (out_byte) {
                quire_memory_ref text = nullptr;
                *out_byte = *quire_lock_text_at(d, at, &text, nullptr);
                quire_unlock_memory(text);
            }
            return info;
        }
    }
    *offset = d->text_size;
    return 0;
}

// Copies the whole character that covers offset and returns its byte count, or 0 at or past the
// end of the text. If bytes 6 and 7 form one character, asking for 7 backs up to 6 and returns 2.
// out_bytes needs room for the full count.
std::int32_t quire_get_char_at(quire_document_ref ref, std::int32_t offset, std::uint8_t* out_bytes)
{
    StLockedDocument document(ref);
    quire_document* d = document.Get();
    offset = std::max(offset, 0);
    if (offset >= d->text_size)
        return 0;
    std::int32_t index = 0;
    quire_text_block* block = quire_find_text_block(d, offset, &index, true);
    // CharInfo locks and unlocks the block table itself, so the limits are copied and this lock is
    // let go before the loops start.
    const std::int32_t block_start = block->start;
    const std::int32_t block_end = block->end;
    quire_unlock_memory(d->text_blocks);
    std::int32_t first = offset;
    while (first > block_start && (CharInfo(d, first, kQuireClassCharTail) & kQuireClassCharTail))
        --first;
    std::int32_t count = 1;
    const bool two_bytes = CharInfo(d, first, 0x0800) & 0x0800;
    while (first + count < block_end) {
        const std::int32_t info = CharInfo(d, first + count, 0x3800);
        // A byte joins the character when it is marked as a tail, or when it directly follows a
        // first byte marked as two-byte, even if it has no tail mark of its own.
        if (!(info & kQuireClassCharTail) && !(two_bytes && count == 1))
            break;
        ++count;
    }
    if (out_bytes) {
        quire_memory_ref text = nullptr;
        const std::uint8_t* bytes = quire_lock_text_at(d, first, &text, nullptr);
        std::memcpy(out_bytes, bytes, count);
        quire_unlock_memory(text);
    }
    return count;
}

// Builds the highlight shape for a given range, else for a list of ranges, else for the document's
// selection, and returns whether it is non-empty. A range wins when both are given. In the first
// two cases temporary stale records are used, so the stored selection is not touched.
bool quire_get_hilite_region(quire_document_ref ref, const std::int32_t* range,
                             quire_memory_ref list, quire_shape out)
{
    StLockedDocument document(ref);
    quire_document* d = document.Get();
    if (range || list) {
        std::vector<std::int32_t> pairs;
        if (range) {
            pairs = {range[0], range[1]};
        } else {
            // A record of this list is one start and end pair, so n records supply 2 * n offsets.
            const auto* given = quire_records_of<std::int32_t>(list);
            pairs.assign(given, given + 2 * quire_get_memory_count(list));
        }
        const std::int32_t count = static_cast<std::int32_t>(pairs.size() / 2);
        quire_memory_ref points = quire_new_memory(
            d->globals->memory_globals, sizeof(quire_selection_record), count * 2, 0, true);
        auto* records = quire_records_of<quire_selection_record>(points);
        for (std::int32_t i = 0; i < count * 2; ++i) {
            records[i] = {};
            records[i].offset = std::clamp(pairs[i], 0, d->text_size);
            records[i].flags = kQuireSelectionStale;
        }
        quire_build_hilite_shape(d, points, count, out);
        quire_dispose_memory(points);
    } else {
        quire_build_hilite_shape(d, d->selections, d->selection_count, d->highlight);
        quire_copy_memory(d->highlight, out);
    }
    // Only the caller's shape is moved into scrolled coordinates; d->highlight keeps document
    // coordinates.
    quire_offset_shape(out, -d->display_offset.h, -d->display_offset.v);
    return !quire_is_empty_shape(out);
}

// Replaces the selection with the pairs in list, each shifted by base and clamped to the text. A
// null list changes nothing.
void quire_set_selection_list(quire_document_ref ref, quire_memory_ref list, std::int32_t base,
                              bool draw)
{
    if (!list)
        return;
    StLockedDocument document(ref);
    quire_document* d = document.Get();
    // The old highlight is hidden while the records still describe it; the new one is drawn after
    // they have been replaced.
    if (draw)
        quire_hide_hilite(d, true);
    // Counting by total bytes accepts lists of single offsets as well as lists of pairs: six
    // 4-byte records and three 8-byte records both give 3 pairs.
    const std::int32_t count = quire_get_memory_count(list) * quire_get_record_size(list) /
                               static_cast<std::int32_t>(2 * sizeof(std::int32_t));
    const std::vector<std::int32_t> pairs(quire_records_of<std::int32_t>(list),
                                          quire_records_of<std::int32_t>(list) + 2 * count);
    d->selection_count = static_cast<std::int16_t>(count);
    // Two records are kept beyond the pairs, so even an empty selection has the two that
    // quire_move_caret reads and writes.
    quire_set_memory_count(d->selections, 2 * count + 2);
    auto* records = quire_selection_records(d);
    for (std::int32_t i = 0; i < 2 * count; ++i) {
        records[i] = {};
        records[i].offset = std::clamp(base + pairs[i], 0, d->text_size);
        records[i].unit_start = records[i].unit_end = records[i].offset;
        records[i].flags = kQuireSelectionStale;
    }
    d->attributes |= kQuireSelectionChanged;
    if (draw) {
        BeginQueryDrawing(d);
        quire_draw_selection(d, kQuireCaretHide);
        EndQueryDrawing(d);
    }
}

quire_memory_ref quire_get_selection_ranges(quire_document_ref document, bool widen)
{
    return quire_get_range_list(document, nullptr, widen, false);
}

// Carries out a caret verb: the low 12 bits of verb choose the movement and the 0x8000 bit extends
// the selection instead of placing an insertion point. Extending goes through
// quire_move_selection, which takes a distance, so targets are turned into differences first.
void quire_move_caret(quire_document_ref ref, std::int16_t verb, bool draw)
{
    StLockedDocument document(ref);
    quire_split_long_blocks(document.Get());
    quire_document* d = document.Get();
    const std::int32_t code = verb & 0x0FFF;
    const bool extend = (static_cast<std::uint16_t>(verb) & 0x8000) != 0;
    BeginQueryDrawing(d);
    if (draw && d->selection_count > 0 && !extend)
        quire_erase_hilite(d, false);
    else if ((d->attributes & (0x00040000 | 0x08000000)) && d->selection_count == 0 &&
             d->hooks.caret)
        d->hooks.caret(ref, 4);
    quire_selection_record* records = quire_selection_records(d);
    const std::int32_t f = records[0].offset;
    switch (code) {
    case kQuireCaretTextStart:
        if (extend)
            quire_move_selection(d->self, -f, kQuireModExtend, false);
        else
            quire_set_insertion(d, 0);
        break;
    case kQuireCaretTextEnd:
        if (extend && f < d->text_size)
            quire_move_selection(d->self, d->text_size - f, kQuireModExtend, false);
        else
            quire_set_insertion(d, d->text_size);
        break;
    case kQuireCaretLineStart:
    case kQuireCaretLineEnd: {
        const bool end_verb = code == kQuireCaretLineEnd;
        // When a selection is extended to a line end the search starts from its end record; the
        // other cases start from the first record.
        const std::int32_t which = (end_verb && extend && d->selection_count > 0) ? 1 : 0;
        quire_selection_record point = records[which];
        const std::int32_t from = point.offset;
        // Usually one pass is enough. When extending from a spot already at the line's edge, the
        // point steps one byte over that edge, is marked stale and goes round again for the
        // neighbouring line. With lines starting at 0, 20 and 40, extending to the line start from
        // 20 finds 20, retries at 19 and stops at 0.
        for (;;) {
            if (point.flags & kQuireSelectionStale)
                quire_compute_selection_point(d, &point);
            std::int32_t index = 0;
            quire_text_block* block = quire_find_text_block(d, point.offset, &index, true, true);
            std::int32_t piece = point.piece_index;
            std::int32_t line_start = 0;
            std::int32_t line_end = 0;
            const std::int32_t count =
                quire_line_of_piece(d, block, &piece, &line_start, &line_end);
            const auto* pieces = quire_records_of<quire_line_piece>(block->lines);
            const std::int32_t block_start = block->start;
            if (!end_verb) {
                point.offset = block_start + line_start;
                point.piece_index = static_cast<std::uint16_t>(piece);
                point.piece_start = point.offset;
                point.caret_distance = point.remembered_distance = 0;
                point.flags &= static_cast<std::uint16_t>(~kQuireSelectionLineEnd);
                quire_unlock_memory(d->text_blocks);
                if (extend && point.offset >= from && point.offset != 0) {
                    point.offset -= 1;
                    point.flags = kQuireSelectionStale;
                    continue;
                }
            } else {
                const quire_line_piece& last = pieces[piece + count - 1];
                point.piece_index = static_cast<std::uint16_t>(piece + count - 1);
                point.piece_start = block_start + last.start;
                point.caret_distance = point.remembered_distance = last.rect.right - last.rect.left;
                point.offset = block_start + line_end;
                // A last piece with one of these flags puts the caret before the line's final
                // byte. Otherwise the offset equals the start of the next line, and the line-end
                // flag keeps the caret on this one.
                if ((last.flags & 0x600C) && point.offset != 0) {
                    point.offset -= 1;
                    point.flags &= static_cast<std::uint16_t>(~kQuireSelectionLineEnd);
                } else {
                    point.flags |= kQuireSelectionLineEnd;
                }
                quire_unlock_memory(d->text_blocks);
                if (extend && point.offset <= from && point.offset != d->text_size) {
                    point.offset += 1;
                    point.flags = kQuireSelectionStale;
                    continue;
                }
            }
            break;
        }
        if (extend) {
            quire_move_selection(d->self, point.offset - f, kQuireModExtend, false);
        } else {
            // The point is stored directly because it carries the piece index and line-end flag,
            // which quire_set_insertion, given only an offset, could not keep. Equal records with
            // a count of 0 form the insertion point.
            quire_set_memory_count(d->selections, 2);
            records = quire_selection_records(d);
            records[0] = point;
            records[1] = point;
            d->selection_count = 0;
            d->extend_anchor = point.offset;
            d->attributes |= kQuireSelectionChanged;
        }
        break;
    }
    case kQuireCaretNextWord:
    case kQuireCaretPreviousWord: {
        std::int32_t from = f;
        // The moving end is the one away from the anchor. With the anchor at 10, a selection of 10
        // to 25 moves from 25, and one of 4 to 10 moves from 4.
        if (extend && d->selection_count > 0)
            from = records[0].offset >= d->extend_anchor ? records[1].offset : records[0].offset;
        std::int32_t s = 0;
        if (code == kQuireCaretNextWord) {
            // Looking one byte ahead shows whether the step enters a new segment. If a segment
            // starts exactly at g the caret stops there; otherwise the word around g is found, and
            // a second lookup at its end gives the place to stop.
            const std::int32_t g = std::min(from + 1, d->text_size);
            std::int32_t segment_end = 0;
            quire_find_segment_bounds(ref, g, &s, &segment_end, false);
            if (s != g) {
                std::int32_t word_start = 0;
                std::int32_t e = 0;
                quire_find_word_bounds(ref, g, &word_start, &e, false, true);
                std::int32_t s2 = 0;
                std::int32_t e2 = 0;
                quire_find_word_bounds(ref, e, &s2, &e2, false, false);
                s = e2 <= e ? e2 : s2;
            }
        } else {
            std::int32_t segment_end = 0;
            quire_find_segment_bounds(ref, from, &s, &segment_end, false);
            // One byte into a segment, the segment start is already the answer. From further in,
            // or from the segment start itself, the word holding the byte before decides, so the
            // caret can cross into the previous segment. At offset 0 no earlier byte is looked up.
            if (s != from - 1 && from > 0) {
                std::int32_t word_end = 0;
                quire_find_word_bounds(ref, from - 1, &s, &word_end, true, false);
            }
        }
        if (extend)
            quire_move_selection(d->self, s - from, kQuireModExtend | 0x4000, false);
        else
            quire_set_insertion(d, s);
        break;
    }
    default:
        break;
    }
    // The comparison depends on the numeric order of the caret verbs, so adding or reordering
    // codes changes which movements notify the hook.
    if (code <= kQuireCaretLineEnd && !extend && draw && d->hooks.caret)
        d->hooks.caret(ref, 3);
    EndQueryDrawing(d);
}

// Visits the style runs that the range touches and calls one hook per run where the style asks for
// it: mode 0 the undo hook, 1 the redo hook, 2 the range hook. For offset 5 and length 15 over
// runs 0 to 10 and 10 to 30, it makes two passes, at 5 and at 10.
void quire_call_range_style_procs(quire_document* d, void* extra, std::int16_t verb,
                                  std::int32_t offset, std::int32_t length, std::int16_t mode)
{
    const std::int32_t end = offset + length;
    std::int32_t at = offset;
    // An empty range still gets one pass, so the style at its offset is considered.
    while (at < end || (length == 0 && at == offset)) {
        std::int32_t run_start = 0;
        std::int32_t run_end = 0;
        quire_style_info style{};
        {
            const quire_run* run = quire_find_style_run(d, at, nullptr);
            run_start = run[0].offset;
            run_end = run[1].offset;
            // The style is copied so that the run table can be unlocked before any hook runs.
            quire_get_record(d->style_table, run->index, &style);
            quire_unlock_memory(d->style_runs);
        }
        const std::uint32_t wanted = mode == 2 ? 0x0800 : 0x0200;
        if ((style.style_flags & wanted) && at < d->text_size) {
            const std::int32_t first = mode == 2 ? at : std::max(run_start, at);
            std::int32_t index = 0;
            quire_text_block* block = quire_find_text_block(d, first, &index, true);
            const std::int32_t block_start = block->start;
            const std::int32_t block_end = block->end;
            quire_memory_ref text = block->text;
            quire_unlock_memory(d->text_blocks);
            const auto* bytes = static_cast<const std::uint8_t*>(quire_lock_memory(text));
            if (mode == 2 && style.procs.range_hook) {
                quire_style_walker walker{};
                quire_prepare_style_walk(d, run_start, &walker, false);
                style.procs.range_hook(d->self, &walker, run_start, std::min(run_end, end), verb);
                quire_prepare_style_walk(d, 0, nullptr, false);
            } else if (mode != 2) {
                const std::int32_t count =
                    std::min({run_end, d->text_size, block_end}) - std::max(offset, block_start);
                const std::uint8_t* at_bytes =
                    bytes + (std::max(offset, block_start) - block_start);
                if (mode == 1 && style.procs.redo_hook)
                    style.procs.redo_hook(d->self, nullptr, verb, &style, run_start, offset,
                                          at_bytes, count);
                else if (mode == 0 && style.procs.undo_hook)
                    style.procs.undo_hook(d->self, extra, verb, &style, run_start, offset, at_bytes,
                                          count);
            }
            quire_unlock_memory(text);
        }
        // The first test stops the walk if a run does not reach past at, which would otherwise
        // repeat the same pass for ever.
        if (run_end <= at || run_end >= end || run_end >= d->text_size)
            break;
        at = run_end;
    }
}

// Draws the whole text into target, optionally laid out in another page rectangle and with another
// document's device and scaling. It works by swapping fields of the live document and putting them
// back, so any new exit must go through the restoring lines at the end.
void quire_draw_into_rect(quire_document_ref ref, quire_document_ref other,
                          const quire_rect* target, const quire_rect* page, std::int16_t mode)
{
    StLockedDocument document(ref);
    quire_document* d = document.Get();
    const std::uint32_t attributes = d->attributes;
    const quire_shape vis = d->vis_area;
    const quire_shape page_area = d->page_area;
    const quire_device device = d->device;
    const quire_scaling scaling = d->scaling;
    const quire_point display_offset = d->display_offset;
    constexpr std::uint32_t kUntouched = 0x00200000;
    // The document is made inactive and caretless for the time of the drawing; the saved
    // attributes bring the earlier state back.
    d->attributes &= ~(kQuireCaretShown | kQuireInactive1 | kQuireNoCaret);
    d->attributes |= kQuireInactive1 | kQuireNoCaret;
    if (other) {
        StLockedDocument source(other);
        d->device.context = source->device.context;
        d->device.scaling = source->device.scaling;
        d->device.resolution[0] = source->device.resolution[0];
        d->device.resolution[1] = source->device.resolution[1];
        d->scaling = source->scaling;
        d->attributes = (d->attributes & ~kUntouched) | (source->attributes & kUntouched);
    }
    d->vis_area = quire_new_shape(d->globals->memory_globals, target);
    d->device.change_flags |= kQuireVisAreaChanged;
    if (page) {
        // Existing lines were laid out for the old page area, so they are invalidated before
        // drawing in the new one.
        d->page_area = quire_new_shape(d->globals->memory_globals, page);
        quire_invalidate_all_text(d);
    }
    quire_rect bounds{};
    quire_get_shape_bounds(d->page_area, &bounds);
    // This moves the page's top left corner onto the target's. A page at top 10, left 20 and a
    // target at top 100, left 50 give a shift of 90 down and 30 across. Clearing display_offset
    // keeps scrolling out of the result.
    const quire_point offset{target->top - bounds.top, target->left - bounds.left};
    d->display_offset = {};
    d->attributes |= kQuireVisScaled;
    quire_update_text(d, nullptr, 0, d->text_size, d->vis_area, &offset, mode, 0);
    quire_dispose_shape(d->vis_area);
    if (page) {
        quire_dispose_shape(d->page_area);
        d->page_area = page_area;
        // Lines laid out in the borrowed page rect do not fit the document's.
        quire_invalidate_all_text(d);
    }
    d->vis_area = vis;
    d->device = device;
    // This must follow the restoring of device, which would overwrite the flag; it records that
    // the visible area has changed back.
    d->device.change_flags |= kQuireVisAreaChanged;
    d->scaling = scaling;
    d->display_offset = display_offset;
    d->attributes = attributes;
}

// Calls the delete procedure of each style and paragraph record that has one. Either table may be
// null and is then skipped.
void quire_notify_styles_and_pars(quire_document_ref document, quire_globals* globals,
                                  std::int16_t verb, quire_memory_ref style_table,
                                  quire_memory_ref par_table)
{
    if (style_table) {
        for (std::int32_t i = 0; i < quire_get_memory_count(style_table); ++i) {
            // The record's address is worked out anew on each pass, and the count is read again,
            // so nothing is carried over from before the previous procedure call.
            auto* style = quire_records_of<quire_style_info>(style_table) + i;
            if (style->procs.delete_style)
                style->procs.delete_style(document, globals, verb, style_table, style);
        }
    }
    if (par_table) {
        for (std::int32_t i = 0; i < quire_get_memory_count(par_table); ++i) {
            auto* par = quire_records_of<par_info>(par_table) + i;
            if (par->procs.delete_par)
                par->procs.delete_par(document, globals, verb, par_table, par);
        }
    }
}

// Follows shared_from to the last document of the chain, locking one document at a time. *ref is
// replaced by that last document, which is returned locked, so the caller must unlock *ref and not
// the reference it started with.
quire_document* quire_last_in_chain(quire_document_ref* ref)
{
    const quire_document_ref first = *ref;
    auto* d = static_cast<quire_document*>(quire_lock_memory(*ref));
    // A chain that comes back to where it began ends there.
    while (d->shared_from && d->shared_from != first && d->shared_from != *ref) {
        // The link is read before the unlock, since d must not be used after it.
        const quire_document_ref next = d->shared_from;
        quire_unlock_memory(*ref);
        *ref = next;
        d = static_cast<quire_document*>(quire_lock_memory(*ref));
    }
    return d;
}

// Hands out the next number from a counter kept in the chain's last document, so documents that
// share that end draw from one sequence. The counter is raised first: a stored 4 returns 5.
std::int32_t quire_next_chain_number(quire_document_ref document)
{
    quire_document_ref last = document;
    quire_document* d = quire_last_in_chain(&last);
    const std::int32_t number = ++d->saved_long;
    quire_unlock_memory(last);
    return number;
}
