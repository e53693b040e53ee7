/*
 * Puts bytes into the text blocks and moves what is stored by text offset along with them: block
 * bounds, runs, anchors, selection, copied ranges, links and cached positions. quire_insert_text
 * takes the input, holds typed keys in a buffer or passes them on, deletes the selection for plain
 * data, and feeds pieces to quire_insert_bytes. That function needs its order: room reserved,
 * bytes in, offsets shifted, insertion style applied, line pieces moved, lines invalidated. The
 * shift helpers also take a negative delta, which is how deletion uses them.
 * quire_insert_item_pairs does the same work for many two-byte items in one pass.
 */
#include "QuireInsertion.h"

#include "QuireDrawing.h"

#include "QuireExclusionAnchor.h"

#include "QuireDeletion.h"
#include "QuireDevices.h"
#include "QuireExclusions.h"
#include "QuireGlobals.h"
#include "QuireLineBuilding.h"
#include "QuireLinks.h"
#include "QuireMemory.h"
#include "QuirePageAreas.h"
#include "QuirePagination.h"
#include "QuirePositions.h"
#include "QuireRecordEdit.h"
#include "QuireRecords.h"
#include "QuireRuns.h"
#include "QuireSelectionRecord.h"
#include "QuireShape.h"
#include "QuireTextBlocks.h"
#include "QuireTypingKeys.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace {

// Piece size for long insertions when the globals give no positive block size limit.
constexpr std::int32_t kDefaultStepSize = 10240;
// One above the threshold, so the test for more than kQuireRepackThreshold in quire_insert_text
// passes after an insertion done without a change record.
constexpr std::int16_t kRepackAfterPieces = kQuireRepackThreshold + 1;
constexpr std::int16_t kAddInsertionStyleVerb = 7;
constexpr std::int16_t kInsertionRedrawAllMode = 5;
// Tested against a paragraph's class_info in quire_move_line_pieces; one set bit is enough to have
// lines before a deletion laid out again.
constexpr std::int16_t kParClassBits = 0x0403;

// Reads record 0 without a check, so the selections must hold at least one record even when
// selection_count is 0.
std::int32_t InsertingPointOf(const quire_document* document)
{
    return quire_records_of<quire_selection_record>(document->selections)[0].offset;
}

// The sum is made in 32 bits and capped because repack_pending is a 16-bit field: 32000 pending
// plus 1000 new bytes is stored as 32767. Wrapped to a negative number it would fall below the
// repack threshold.
void CountTowardsRepack(quire_document* document, std::int32_t length)
{
    const std::int32_t total = document->repack_pending + length;
    document->repack_pending = static_cast<std::int16_t>(
        std::min<std::int32_t>(total, std::numeric_limits<std::int16_t>::max()));
}

// Every run the change visits takes the index held in or_flags.
std::uint16_t TakeInsertedStyleIndex(quire_change_info* change, quire_run)
{
    return static_cast<std::uint16_t>(change->or_flags);
}

void ApplyStyleIndex(quire_document* document, std::int32_t start, std::int32_t end,
                     std::uint16_t index)
{
    // The index travels in or_flags because the callback gets nothing but the change and the run;
    // TakeInsertedStyleIndex hands it back for each run that quire_change_runs visits.
    quire_change_info change{};
    change.document = document->self;
    change.or_flags = index;
    quire_change_runs(document->style_runs, &change, TakeInsertedStyleIndex, start, end);
    // The runs were clean before the insertion, which only moved them on.
    quire_clean_runs_around(document, true, false, start, end);
}

// Moves the run offsets from the one the edit reaches; with at_offset, a run
// starting exactly at offset moves too, so text put there takes the style
// before it. A run at 0 never moves.
// The runs are in offset order, so the first to move is found by halving:
// text appended at the end costs the runs after it, not every run before.
void ShiftRuns(quire_document* document, quire_memory_ref runs, std::int32_t offset,
               std::int32_t delta, bool at_offset)
{
    quire_run* run = quire_records_of<quire_run>(runs);
    const std::int32_t count = quire_get_memory_count(runs);
    // The search finds the first run whose offset is greater than this value. For an edit at 10
    // with at_offset it is 9, so a run at 10 is found and moves; without at_offset it is 10, and
    // that run stays.
    const std::int32_t after = at_offset ? offset - 1 : offset;
    std::int32_t i = static_cast<std::int32_t>(
        std::upper_bound(run, run + count, after,
                         [](std::int32_t value, const quire_run& r) { return value < r.offset; }) -
        run);
    // The first run found stays where it is when it lies at 0 or shares its offset with the next
    // one. With two runs at 10 and five bytes put in at 10 with at_offset, the first stays at 10
    // and covers the new text while the second goes to 15. The bound on i keeps run[i + 1] inside
    // the records.
    if (i < count - 1 && (run[i].offset == 0 || run[i].offset == run[i + 1].offset))
        ++i;
    document->runs_examined += count - i + 1;
    for (; i < count; ++i)
        run[i].offset = std::max(0, run[i].offset + delta);
}

} // namespace

// Moves the insertion point, or both ends of each selected range, over an edit. An insertion also
// moves a point exactly at offset: with three bytes put in at 10, a caret at 10 goes to 13 and so
// ends behind the new text. A deletion moves just the points after offset.
void quire_shift_selection(quire_document* document, std::int32_t offset, std::int32_t delta)
{
    // With no selected range, record 0 alone is in use as the insertion point. Otherwise each
    // range takes two records, and the count is held to the records that exist.
    const std::int32_t used =
        document->selection_count == 0
            ? 1
            : std::min(document->selection_count * 2, quire_get_memory_count(document->selections));
    auto* records = quire_records_of<quire_selection_record>(document->selections);
    for (std::int32_t i = 0; i < used; ++i) {
        quire_selection_record& record = records[i];
        record.flags |= kQuireSelectionStale;
        if (delta >= 0 && record.offset >= offset)
            record.offset += delta;
        else if (delta < 0 && record.offset > offset)
            // A point inside deleted text comes to rest where the text went.
            record.offset = std::max(offset, record.offset + delta);
    }
    // With a selected range the anchor is left alone here, since record 0 is then one end of a
    // range and not the insertion point.
    if (document->selection_count == 0)
        document->extend_anchor = records[0].offset;
}

void quire_shift_copied_ranges(quire_document* document, std::int32_t offset, std::int32_t delta)
{
    if (!document->copied_ranges)
        return;
    auto* ends = quire_records_of<std::int32_t>(document->copied_ranges);
    // The number of pairs comes from the size in bytes, records times record size, divided by the
    // 8 bytes of a pair, so it does not depend on how large a record the list was made with. An
    // odd end left over is not visited.
    const std::int32_t pairs = quire_get_memory_count(document->copied_ranges) *
                               quire_get_record_size(document->copied_ranges) /
                               (2 * static_cast<std::int32_t>(sizeof(std::int32_t)));
    for (std::int32_t i = 0; i < pairs; ++i) {
        std::int32_t* pair = ends + 2 * i;
        if (delta >= 0) {
            if (pair[1] >= offset)
                pair[1] += delta;
            continue;
        }
        // Both ends are pulled back, but not below offset. After ten bytes go at 10, a pair (12,
        // 18) becomes (10, 10), an empty range where the text was.
        for (int k = 0; k < 2; ++k)
            if (pair[k] > offset)
                pair[k] = std::max(offset, pair[k] + delta);
    }
}

namespace {

void ClearValid(quire_line_piece& piece)
{
    piece.flags &= static_cast<std::uint16_t>(~kQuirePieceValid);
}

std::int16_t ParClassAt(quire_document* document, std::int32_t offset)
{
    // The index is copied out while the run is still locked; the pointer that quire_find_par_run
    // returns must not be used after the unlock that follows.
    const std::uint16_t index = quire_find_par_run(document, offset, nullptr)->index;
    quire_unlock_memory(document->par_runs);
    par_info par{};
    quire_get_record(document->par_table, index, &par);
    return par.class_info;
}

} // namespace

// Raises the count and puts it back, so the number of records is the same afterwards. The point is
// the time of failure: if memory cannot grow, that shows here, before the caller has changed the
// document. Call it before the first change of an edit.
void quire_reserve_records(quire_memory_ref ref, std::int32_t count)
{
    const std::int32_t have = quire_get_memory_count(ref);
    quire_set_memory_count(ref, have + count);
    quire_set_memory_count(ref, have);
}

// Inserts the keys held in the typing buffer as one piece of text, with the draw mode the first of
// them came with. A waiting_draw_mode other than 0 is the sign that keys wait. Answers 0 when
// there was nothing to insert.
std::int16_t quire_flush_typed_keys(quire_document_ref ref)
{
    std::vector<std::uint8_t> bytes;
    std::int16_t mode = 0;
    {
        StLockedDocument document(ref);
        if (document->waiting_draw_mode == 0)
            return 0;
        mode = document->waiting_draw_mode;
        // The mode is cleared and the buffer emptied before the insertion below, because
        // quire_insert_text calls this function again. Left set, the same keys would be flushed
        // over and over.
        document->waiting_draw_mode = 0;
        const std::int32_t count = quire_get_memory_count(document->typing_buffer);
        const auto* first = quire_memory_data(document->typing_buffer);
        bytes.assign(first, first + count);
        quire_set_memory_count(document->typing_buffer, 0);
    }
    if (bytes.empty())
        return 0;
    // The released type matches neither of the types that may be held, so hold stays 0 in
    // quire_insert_text and the bytes do not go back into the buffer.
    return quire_insert_text(ref, bytes.data(), static_cast<std::int32_t>(bytes.size()), -1,
                             kQuireReleasedInsert, 0, mode);
}

// Data of type kQuireDataInsert goes into the text here; other types are keys, which may be held,
// refused or passed to quire_insert_keys. A position of -1 means the insertion point, replacing a
// selection. Null data or a length of 0 or less does nothing. For plain data the answer is 1 when
// drawing was asked for, otherwise what the flush of waiting keys answered.
std::int16_t quire_insert_text(quire_document_ref ref, const void* data, std::int32_t length,
                               std::int32_t position, std::int16_t data_type,
                               std::int16_t modifiers, std::int16_t draw_mode)
{
    if (length <= 0 || !data)
        return 0;
    StLockedDocument document(ref);
    quire_document* d = document.Get();
    quire_split_long_blocks(d);
    const auto* bytes = static_cast<const std::uint8_t*>(data);

    if (data_type != kQuireDataInsert) {
        // Keys are refused while the mouse is being tracked; plain data is still taken.
        if (d->extended_attributes & kQuireMouseTracking)
            return 0;
        // A key insert always asks to be held. A typed insert joins keys that already wait, which
        // keeps the typing order, and the hook is asked only when none wait.
        std::int32_t hold = 0;
        if (data_type == kQuireKeyInsert)
            hold = 1;
        else if (data_type == kQuireTypedInsert)
            hold = d->waiting_draw_mode != 0 ? 1 : d->hooks.hold_typing(ref, bytes, length);
        const bool edit_key = std::any_of(bytes, bytes + length, [d](std::uint8_t b) {
            return quire_is_edit_key(d->globals, b);
        });
        // Edit keys and keys with modifiers cannot wait, since they must act where they stand.
        // Undrawn keys cannot either: their draw mode of 0 would be stored in waiting_draw_mode
        // and read as nothing waiting.
        if (hold == 1 && !edit_key && draw_mode != 0 && modifiers == 0) {
            const bool waiting = d->waiting_draw_mode != 0;
            auto* room = static_cast<std::uint8_t*>(
                quire_append_records_in_place(d->typing_buffer, length, false));
            std::memcpy(room, bytes, length);
            // The first held key sets the draw mode for the batch. When a later typed key is one
            // the hook would not hold, the whole batch goes in at once, that key included, since
            // it was appended just above.
            if (!waiting)
                d->waiting_draw_mode = draw_mode;
            else if (data_type == kQuireTypedInsert && !d->hooks.hold_typing(ref, bytes, length))
                return quire_flush_typed_keys(ref);
            return 0;
        }
        // Keys not held go in one by one, edit keys carried out where they
        // stand.
        const std::int16_t released = quire_flush_typed_keys(ref);
        const std::int16_t answer =
            quire_insert_keys(ref, bytes, length, position, modifiers, draw_mode, released);
        quire_check_page_count(d, draw_mode);
        return answer;
    }

    // Keys typed earlier must be in the text before this data, or the two would change places.
    std::int16_t result = quire_flush_typed_keys(ref);
    if (draw_mode != 0) {
        result = 1;
        // The caret or highlight comes off the screen before the text moves.
        if (d->hooks.caret) {
            if (d->hooks.device_proc)
                d->hooks.device_proc(ref, 0, &d->device);
            d->hooks.caret(ref, 4);
            if (d->hooks.device_proc)
                d->hooks.device_proc(ref, 1, &d->device);
        }
    }
    quire_records_of<quire_selection_record>(d->selections)[0].flags &=
        static_cast<std::uint16_t>(~kQuireSelectionLineEnd);
    // Replacing a selection counts as two changes: one here and one in quire_delete_text.
    d->change_counter += 1;

    std::int32_t offset = 0;
    // The deletion collapses the selection to one point, so the offset must be read after it. It
    // also leaves the style of the first deleted byte as the insertion style, which
    // quire_insert_bytes then gives to the new text. An explicit position leaves the selection
    // undeleted and is clamped to the text.
    if (position == -1) {
        if (d->selection_count > 0)
            quire_delete_text(ref, nullptr, 0);
        offset = InsertingPointOf(d);
    } else {
        offset = std::clamp(position, 0, d->text_size);
    }

    const std::int32_t limit = d->globals->limits[kQuireMaxBlockSize];
    const std::int32_t step = limit > 0 ? limit : kDefaultStepSize;
    // A change record describes a single quire_insert_bytes call, so text that needs several
    // pieces cannot use draw mode 1. With the default step, 10240 bytes still go in at once and
    // 10241 bytes change the mode.
    if (draw_mode == 1 && length > step)
        draw_mode = kInsertionRedrawAllMode;
    // Unless a change record narrows them, these are the same bounds quire_delete_text passes when
    // it has no record of what changed.
    std::int32_t redraw_start = 0;
    std::int32_t redraw_end = -1;
    // With a change record the lines are built during the insertion, and the redraw below is
    // limited to what the record reports.
    if (draw_mode == 1) {
        quire_change_record change{};
        quire_insert_bytes(d, bytes, length, offset, &change, kQuireDataInsert);
        redraw_start = change.first;
        redraw_end = change.end;
        draw_mode = kInsertionRedrawAllMode;
    } else {
        // The repacks between pieces move block starts under the cache.
        if (length > step)
            quire_forget_doc_positions(d);
        // For 25000 bytes and a step of 10240 the pieces are 10240, 10240 and 4520 bytes. The
        // repack after each piece but the last keeps one block from taking them all; the last one
        // is left to the test below.
        for (std::int32_t done = 0; done < length;) {
            const std::int32_t piece = std::min(step, length - done);
            quire_insert_bytes(d, bytes + done, piece, offset + done, nullptr, kQuireDataInsert);
            done += piece;
            if (done < length)
                quire_repack_text_blocks(ref);
        }
        d->repack_pending = kRepackAfterPieces;
    }
    // The repack is put off while passing_edits is not 0 or the no-repack attribute is set;
    // repack_pending keeps its value for a later edit. When a repack is done, offsets reported
    // before it no longer bound the change, so the redraw starts at 0.
    if (d->repack_pending > kQuireRepackThreshold && d->passing_edits == 0 &&
        !(d->extended_attributes & kQuireNoInsertRepack) && quire_repack_text_blocks(ref))
        redraw_start = 0;
    if (draw_mode != 0) {
        quire_update_text(d, nullptr, redraw_start, redraw_end, nullptr, nullptr, draw_mode, 1);
        quire_check_page_count(d, draw_mode);
    }
    return result;
}

// Puts length bytes at offset and answers where lines must be rebuilt from. With a change record
// the edited lines are built now; with null the place is only noted for later. The block's index,
// not its pointer, is carried through, and the pointer is read again after calls that may move
// records.
std::int32_t quire_insert_bytes(quire_document* d, const std::uint8_t* data, std::int32_t length,
                                std::int32_t offset, quire_change_record* change,
                                std::int16_t data_type)
{
    // Read before the shift, which moves the insertion point past the new bytes; the comparison
    // with offset further down would otherwise fail.
    const std::int32_t insertion_point = InsertingPointOf(d);
    CountTowardsRepack(d, length);
    std::int32_t index = 0;
    quire_text_block* block = quire_find_text_block(d, offset, &index, true);
    block->load_flags |= kQuireTextTouched;

    const auto ignored = static_cast<std::uint8_t>(d->globals->control_codes[kQuireIgnoredCode]);
    bool applied = false;
    // A key insertion that begins with the ignored code puts no bytes in and shifts nothing. It
    // goes straight to the lines and has them rebuilt, which quire_refresh_lines_at relies on.
    if (data_type == kQuireDataInsert || data[0] != ignored) {
        // Edits push no failure frame. The runs an insertion may add get
        // their room first and the bytes go in before anything moves, so
        // running out of memory leaves the document as it was; only a new
        // insertion style record can still fail after the move.
        quire_reserve_records(d->style_runs, 2);
        quire_reserve_records(d->par_runs, 1);
        // Must be worked out before text_size grows. When the last paragraph is still open, a
        // paragraph run at the old end moves behind the new text, so that the text joins that
        // paragraph.
        const bool at_open_end =
            offset == d->text_size && !(d->attributes & kQuireTextEndsWithParEnd);
        const std::int32_t relative = offset - block->start;
        auto* room = static_cast<std::uint8_t*>(
            quire_insert_records_in_place(block->text, relative, length));
        std::memcpy(room, data, length);
        d->text_size += length;
        quire_shift_after_edit(d, index, offset, length, true, at_open_end);

        // The insertion style counts only for text put at the insertion point. After the shift the
        // new bytes have the style of the byte before them, or at offset 0 that of the first run,
        // so runs are changed only when the two differ.
        if (offset == insertion_point && d->insertion_style != kQuireNoRecord) {
            const std::uint16_t before =
                quire_find_style_run(d, std::max(offset - 1, 0), nullptr)->index;
            quire_unlock_memory(d->style_runs);
            if (before != d->insertion_style) {
                ApplyStyleIndex(d, offset, offset + length, d->insertion_style);
                applied = true;
            }
        }
        // Measured after the insertion style is on the new bytes.
        block = quire_records_of<quire_text_block>(d->text_blocks) + index;
        quire_insert_block_positions(d, block, relative, length);
        quire_move_line_pieces(d, block, relative, length);
    }

    block = quire_records_of<quire_text_block>(d->text_blocks) + index;
    std::int32_t result = quire_invalidate_block_lines(d, block, offset, length);
    if (change) {
        *change = {0, result, offset + length, 0, 0};
        result = quire_build_edited_lines(d, index, change);
    } else {
        quire_note_unbuilt_edit(d, result);
    }
    // Text put in anywhere else leaves the last byte, and so the flag, as it was.
    if (offset + length == d->text_size)
        quire_update_text_end_flag(d);
    if (applied)
        quire_reset_insertion_style(d);
    quire_unlock_memory(d->text_blocks);
    return result;
}

namespace {

constexpr std::int32_t kItemBytes = 2;

// How many of the ascending offsets lie at or before offset.
std::int32_t ItemsAtOrBefore(const std::int32_t* offsets, std::int32_t count, std::int32_t offset)
{
    return static_cast<std::int32_t>(std::upper_bound(offsets, offsets + count, offset) - offsets);
}

// The style runs after the items went in, each at the front of the text it
// takes: the item's run, then the style it stood in again unless a run
// started there already. Runs at or after an item move past it. Runs left at
// the new end are dropped as the cleaning after each insertion would; uses
// are counted as quire_change_runs counts them.
std::vector<quire_run> MergedStyleRuns(quire_document* d, const std::int32_t* offsets,
                                       const std::uint16_t* styles, std::int32_t count,
                                       std::int32_t new_size)
{
    const quire_run* old = quire_records_of<quire_run>(d->style_runs);
    // The terminator is left out of the count; it is written anew at the end.
    const std::int32_t old_count = quire_get_memory_count(d->style_runs) - 1;
    std::vector<quire_run> merged;
    merged.reserve(static_cast<std::size_t>(old_count + 2 * count + 1));
    std::int32_t r = 0;
    std::uint16_t covering = old_count > 0 ? old[0].index : 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t offset = offsets[i];
        for (; r < old_count && old[r].offset < offset; ++r) {
            covering = old[r].index;
            merged.push_back({old[r].offset + kItemBytes * i, old[r].index});
        }
        merged.push_back({offset + kItemBytes * i, styles[i]});
        // With runs A at 0 and B at 10 and an item at 5, the result is A at 0, the item at 5, A
        // again at 7 and B at 12. The second A is a new run and so counts one more use. Had a run
        // started at 5, it would follow at 7 itself and nothing need be resumed.
        if (r >= old_count || old[r].offset != offset) {
            merged.push_back({offset + kItemBytes * (i + 1), covering});
            quire_change_run_use(d->style_table, true, -1, covering);
        }
    }
    for (; r < old_count; ++r)
        merged.push_back({old[r].offset + kItemBytes * count, old[r].index});
    // An item put at the old end 20 resumes the covering style at 22, which is the new size. That
    // run covers no text, so it goes and its use is given back. The first run stays in any case.
    while (merged.size() > 1 && merged.back().offset >= new_size && merged.back().offset != 0) {
        quire_change_run_use(d->style_table, true, merged.back().index, -1);
        merged.pop_back();
    }
    // The terminator repeats the last run's index and counts as a use of that style, so a changed
    // index moves the use from the old style to the new.
    const std::uint16_t terminator = old[old_count].index;
    if (terminator != merged.back().index)
        quire_change_run_use(d->style_table, true, terminator, merged.back().index);
    merged.push_back({new_size + kQuireTerminatorPad, merged.back().index});
    return merged;
}

// Paragraph runs after the offsets move on; one at the open end of the text
// moves too when an item goes there.
void ShiftParRuns(quire_document* d, const std::int32_t* offsets, std::int32_t count, bool open_end)
{
    quire_run* run = quire_records_of<quire_run>(d->par_runs);
    const std::int32_t runs = quire_get_memory_count(d->par_runs);
    const std::int32_t end = offsets[count - 1];
    for (std::int32_t i = 0; i < runs; ++i) {
        // Only items strictly before a run move it, so a paragraph run at an item's offset keeps
        // its place and takes the item in. The exception for the open end matches at_open_end in
        // quire_insert_bytes.
        std::int32_t moved = quire_offsets_before(offsets, count, run[i].offset);
        if (open_end && run[i].offset == end && run[i].offset != 0)
            moved += 1;
        run[i].offset += kItemBytes * moved;
    }
    d->runs_examined += runs;
}

} // namespace

// Inserts a two-byte item at each offset, with styles[i] for item i. The offsets must ascend and
// are counted in the text before any item went in, so item i ends up at offsets[i] + 2 * i. Lines
// are marked but not built, nothing is drawn and the change counter is left to the caller.
void quire_insert_item_pairs(quire_document* d, const std::int32_t* offsets,
                             const std::uint16_t* styles, std::int32_t count)
{
    static constexpr std::uint8_t kPair[kItemBytes] = {'[', ']'};
    if (count <= 0)
        return;
    const std::int32_t old_size = d->text_size;
    const std::int32_t new_size = old_size + kItemBytes * count;
    const bool open_end =
        offsets[count - 1] == old_size && !(d->attributes & kQuireTextEndsWithParEnd);

    // Which block each item goes into, found as the insertion finds it.
    std::vector<std::int32_t> block_of(static_cast<std::size_t>(count));
    // Ascending offsets give block numbers that never go down. The grouping loops below and
    // quire_shift_blocks_by_edits depend on that.
    for (std::int32_t i = 0; i < count; ++i) {
        quire_find_text_block(d, offsets[i], &block_of[i], true);
        quire_unlock_memory(d->text_blocks);
    }
    // Room first, so that running out of memory leaves the document as it
    // was (see quire_insert_bytes).
    quire_reserve_records(d->style_runs, kItemBytes * count + 1);
    for (std::int32_t i = 0; i < count;) {
        std::int32_t j = i;
        while (j < count && block_of[j] == block_of[i])
            ++j;
        quire_reserve_records(quire_records_of<quire_text_block>(d->text_blocks)[block_of[i]].text,
                              kItemBytes * (j - i));
        i = j;
    }
    CountTowardsRepack(d, kItemBytes * count);

    // The bytes, each block's moved once from its end.
    for (std::int32_t i = 0; i < count;) {
        std::int32_t j = i;
        while (j < count && block_of[j] == block_of[i])
            ++j;
        quire_text_block& block = quire_records_of<quire_text_block>(d->text_blocks)[block_of[i]];
        block.load_flags |= kQuireTextTouched;
        const std::int32_t length = block.end - block.start;
        quire_set_memory_count(block.text, length + kItemBytes * (j - i));
        auto* bytes = static_cast<std::uint8_t*>(quire_lock_memory(block.text));
        // Working from the end means no byte is overwritten before it has moved. With 10 bytes and
        // items at 3 and 7, bytes 7 to 9 go to 11, a pair goes in at 9, bytes 3 to 6 go to 5 and a
        // pair goes in at 3. Block starts are still the old ones here, as the offsets are.
        std::int32_t to = length + kItemBytes * (j - i);
        std::int32_t from = length;
        for (std::int32_t k = j - 1; k >= i; --k) {
            const std::int32_t relative = offsets[k] - block.start;
            const std::int32_t tail = from - relative;
            to -= tail;
            std::memmove(bytes + to, bytes + relative, static_cast<std::size_t>(tail));
            to -= kItemBytes;
            std::memcpy(bytes + to, kPair, kItemBytes);
            from = relative;
        }
        quire_unlock_memory(block.text);
        i = j;
    }

    // Blocks, then the style and paragraph runs, anchors and the rest.
    quire_shift_blocks_by_edits(d, block_of.data(), count, kItemBytes);
    d->repack_clean_below = std::min(d->repack_clean_below, block_of[0]);
    d->text_size = new_size;
    quire_forget_doc_positions(d);

    // Built in a separate vector because it reads the old runs, which the copy below overwrites.
    const std::vector<quire_run> merged = MergedStyleRuns(d, offsets, styles, count, new_size);
    quire_set_memory_count(d->style_runs, static_cast<std::int32_t>(merged.size()));
    std::memcpy(quire_records_of<quire_run>(d->style_runs), merged.data(),
                merged.size() * sizeof(quire_run));
    d->runs_examined += static_cast<std::int64_t>(merged.size());
    ShiftParRuns(d, offsets, count, open_end);

    auto* anchors = quire_records_of<quire_exclusion_anchor>(d->exclusion_anchors);
    const std::int32_t anchor_count = quire_get_memory_count(d->exclusion_anchors);
    // An anchor at an item's offset moves past the item, unlike a paragraph run. For items at 5
    // and 9, an anchor at 9 goes to 13 and a paragraph run at 9 to 11.
    for (std::int32_t a = 0; a < anchor_count; ++a)
        anchors[a].offset += kItemBytes * ItemsAtOrBefore(offsets, count, anchors[a].offset);
    // The field holds the offset plus one. An unbuilt place at an item's own offset stays in front
    // of the item, so the item is within what gets rebuilt.
    if (d->unbuilt_edit > 0) {
        const std::int32_t unbuilt = d->unbuilt_edit - 1;
        d->unbuilt_edit = unbuilt + kItemBytes * quire_offsets_before(offsets, count, unbuilt) + 1;
    }
    // Each item is applied at the place it has once the earlier ones are in: for offsets 5 and 9
    // these are 5 and 11. The order must be from first to last.
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t at = offsets[i] + kItemBytes * i;
        quire_shift_selection(d, at, kItemBytes);
        quire_shift_copied_ranges(d, at, kItemBytes);
        quire_adjust_links(d, d->source_links, at, kItemBytes);
        quire_adjust_links(d, d->target_links, at, kItemBytes);
    }
    d->caret_window_position = {};

    // The lines of each item, as its own insertion would mark them.
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t at = offsets[i] + kItemBytes * i;
        quire_text_block* block = quire_records_of<quire_text_block>(d->text_blocks) + block_of[i];
        // The block starts are final by now, but the line pieces take in one item at a time. Going
        // forward, the pieces already allow for the earlier items that the relative offset counts.
        quire_move_line_pieces(d, block, at - block->start, kItemBytes);
        block = quire_records_of<quire_text_block>(d->text_blocks) + block_of[i];
        quire_note_unbuilt_edit(d, quire_invalidate_block_lines(d, block, at, kItemBytes));
    }
    if (offsets[count - 1] == old_size)
        quire_update_text_end_flag(d);
    quire_clean_runs_around(d, true, false, std::max(offsets[0] - 1, 0), new_size);
    if (d->hooks.text_changed)
        for (std::int32_t i = 0; i < count; ++i)
            d->hooks.text_changed(d->self, offsets[i] + kItemBytes * i, kItemBytes);
}

std::int32_t quire_offsets_before(const std::int32_t* offsets, std::int32_t count,
                                  std::int32_t offset)
{
    // Strictly before: for offsets 5 and 9 the answer is 1 at offset 9 and 2 at offset 10. The
    // offsets must be sorted.
    return static_cast<std::int32_t>(std::lower_bound(offsets, offsets + count, offset) - offsets);
}

// Moves block bounds for count edits of delta bytes each in one walk; block_of must not descend.
// With blocks 0-10, 10-20 and 20-30, delta 2 and edits in blocks 0, 0 and 2, the bounds become
// 0-14, 14-24 and 24-36.
void quire_shift_blocks_by_edits(quire_document* d, const std::int32_t* block_of,
                                 std::int32_t count, std::int32_t delta)
{
    auto* blocks = quire_records_of<quire_text_block>(d->text_blocks);
    const std::int32_t block_count = quire_get_memory_count(d->text_blocks);
    std::int32_t before = 0;
    for (std::int32_t b = 0, i = 0; b < block_count; ++b) {
        blocks[b].start += delta * before;
        while (i < count && block_of[i] == b) {
            ++before;
            ++i;
        }
        blocks[b].end += delta * before;
    }
}

// Keeps the lowest offset whose lines still wait to be built. It is stored plus one so that 0 can
// mean none: offset 0 is kept as 1, and a negative offset is treated as 0.
void quire_note_unbuilt_edit(quire_document* d, std::int32_t offset)
{
    const std::int32_t noted = std::max(offset, 0) + 1;
    if (d->unbuilt_edit == 0 || noted < d->unbuilt_edit)
        d->unbuilt_edit = noted;
}

std::int32_t quire_build_edited_lines(quire_document* d, std::int32_t index,
                                      quire_change_record* change)
{
    quire_text_block* blocks = quire_records_of<quire_text_block>(d->text_blocks);
    quire_build_block_lines(d, blocks + index, change, false);
    // Read again because building lines may move the block records; the same index still names the
    // block.
    blocks = quire_records_of<quire_text_block>(d->text_blocks);
    const quire_text_block& block = blocks[index];
    const std::int32_t count = quire_get_memory_count(d->text_blocks);
    if ((block.flags & kQuireBlockContinuesLine) && change->end == block.end &&
        block.end < d->text_size && index + 1 < count &&
        (blocks[index + 1].flags & kQuireBlockRebuild)) {
        // The edited block's last line runs on into the next block.
        quire_change_record next{};
        // Just one following block is built here, and its counts are added so that the record
        // covers both. The flag set below then tells whether a single line changed in the two
        // together.
        quire_build_block_lines(d, blocks + index + 1, &next, false);
        change->end = next.end;
        change->lines = static_cast<std::int16_t>(change->lines + next.lines);
        change->pieces = static_cast<std::int16_t>(change->pieces + next.pieces);
        change->flags = 0;
    }
    change->flags = change->lines == 1 ? 1 : 0;
    return change->first;
}

namespace {

// What a change of the page count changes on the screen: the pages that came
// or went, and the page before them, whose foot shows whether a page
// follows. The pages from `first` down to the foot of the vis area are
// drawn again (below the last page what was cleared there), the pages above
// are left as they stand: a key far from the script's end draws no page.
void DrawPagesFrom(quire_document* d, std::int32_t first, std::int16_t draw_mode)
{
    // Without pages repeating downwards, with an empty area, or with a vis area of more than one
    // rectangle, the part to draw is not worked out and the pages are drawn without a clip. A
    // first page of 0 leaves nothing above to spare.
    if (first <= 0 || !(d->doc_info.flags & kQuireRepeatDown) ||
        quire_is_empty_shape(d->page_area) || quire_is_empty_shape(d->vis_area) ||
        quire_count_shape_rects(d->vis_area) != 1) {
        quire_draw_pages(d, nullptr, nullptr, nullptr, draw_mode);
        return;
    }
    const std::int32_t per_page = quire_count_shape_rects(d->page_area);
    quire_point offset{};
    quire_area_offset(d, first * per_page, &offset);
    quire_rect bounds{};
    quire_get_shape_bounds(d->page_area, &bounds);
    quire_rect clip{};
    quire_get_shape_bounds(d->vis_area, &clip);
    // From the gap above the page, whose band the page's frame draws.
    const std::int32_t top =
        bounds.top + offset.v + d->device.origin.v - d->scroll_position.v - d->doc_info.f10;
    // The clip never reaches above the vis area, and a page that starts below its foot leaves
    // nothing to draw.
    clip.top = std::max(clip.top, top);
    if (clip.top >= clip.bottom)
        return;
    quire_shape shape = quire_new_shape(d->globals->memory_globals, &clip);
    quire_draw_pages(d, nullptr, nullptr, shape, draw_mode);
    quire_dispose_shape(shape);
}

} // namespace

void quire_check_page_count(quire_document* d, std::int16_t draw_mode)
{
    // An undrawn edit returns before page_count is updated, so the next drawn edit still sees the
    // difference and draws for it.
    if (draw_mode == 0 || !(d->doc_info.flags & 3))
        return;
    // While blocks after the edit still wait to be laid out (a key leaves
    // them to the layout's steps), the end read from their estimated places
    // is no page count to show: each step draws the lines it lays out, and
    // the next edit after them compares the count again.
    const auto* blocks = quire_records_of<quire_text_block>(d->text_blocks);
    const std::int32_t block_count = quire_get_memory_count(d->text_blocks);
    for (std::int32_t i = 0; i < block_count; ++i)
        if (blocks[i].flags & (kQuireBlockRebuild | kQuireBlockMove))
            return;
    const std::int32_t pages = quire_get_page_count(d->self);
    const std::int32_t kept = d->doc_info.page_count;
    if (pages == kept)
        return;
    d->device.change_flags |= kQuirePageAreaChanged;
    if (pages < kept) {
        // Clear from the bottom of the last page that stays down to the
        // bottom of the window; a count below 2 has no such page.
        if (kept >= 2 && !quire_is_empty_shape(d->page_area)) {
            const std::int32_t per_page = quire_count_shape_rects(d->page_area);
            quire_point offset{};
            const std::int32_t index = quire_area_offset(d, (kept - 2) * per_page, &offset);
            const quire_rect rect = quire_records_of<quire_rect>(d->page_area)[index + 1];
            quire_rect clear{};
            quire_get_shape_bounds(d->vis_area, &clear);
            clear.top = rect.bottom + offset.v + d->device.origin.v - d->scroll_position.v;
            if (clear.top < clear.bottom) {
                if (d->hooks.device_proc)
                    d->hooks.device_proc(d->self, 0, &d->device);
                quire_fill_with_page_color(d, &clear);
                if (d->hooks.device_proc)
                    d->hooks.device_proc(d->self, 1, &d->device);
            }
        }
    } else if (pages == 2) {
        quire_draw_pages(d, nullptr, nullptr, nullptr, kQuireDrawErasePages);
        const std::int32_t range[2] = {0, d->text_size};
        quire_display(d->self, range, nullptr, nullptr, nullptr, nullptr, kInsertionRedrawAllMode);
    }
    // Pages count from 0 here, so this is the last page that both counts have. From 3 pages to 4
    // it is page 2, the third; from 2 to 1 it is 0, which makes DrawPagesFrom draw without a clip.
    DrawPagesFrom(d, std::min(pages, kept) - 1, draw_mode);
    d->doc_info.page_count = pages;
}

// Moves everything kept by offset after delta bytes came or went at offset. The caller changes the
// bytes and text_size itself, and for a deletion first removes the runs and anchors inside the
// deleted text. The hook is told last, when the offsets already agree with the new text.
void quire_shift_after_edit(quire_document* d, std::int32_t block_index, std::int32_t offset,
                            std::int32_t delta, bool shift_style_at, bool shift_par_at)
{
    auto* blocks = quire_records_of<quire_text_block>(d->text_blocks);
    const std::int32_t block_count = quire_get_memory_count(d->text_blocks);
    d->repack_clean_below = std::min(d->repack_clean_below, block_index);
    // The edited block keeps its start and changes only its end; the blocks after it move whole.
    blocks[block_index].end += delta;
    for (std::int32_t i = block_index + 1; i < block_count; ++i) {
        blocks[i].start += delta;
        blocks[i].end += delta;
    }
    // Cached positions are keyed by block start: the moved blocks' keys move
    // with them.
    for (quire_position_slot& slot : d->globals->position_slots) {
        // The slots lie in the globals, so the document's id is checked too. The edited block's
        // own slot is not moved here; callers correct its positions separately.
        if (slot.doc_id == d->memory_id && slot.block_start > blocks[block_index].start) {
            slot.block_start += delta;
            slot.block_end += delta;
        }
    }

    ShiftRuns(d, d->style_runs, offset, delta, shift_style_at);
    ShiftRuns(d, d->par_runs, offset, delta, shift_par_at);

    std::int32_t anchor_count = 0;
    quire_exclusion_anchor* anchors = quire_anchors_from(d, offset, &anchor_count);
    for (std::int32_t i = 0; i < anchor_count; ++i)
        anchors[i].offset = std::max(0, anchors[i].offset + delta);
    quire_unlock_memory(d->exclusion_anchors);

    // A place inside deleted text comes to rest at offset: with 12 noted as 13 and five bytes gone
    // at 10, the field becomes 11. When nothing is noted the left side is -1 and the test fails.
    if (d->unbuilt_edit - 1 > offset)
        d->unbuilt_edit = std::max(offset, d->unbuilt_edit - 1 + delta) + 1;
    quire_shift_selection(d, offset, delta);
    quire_shift_copied_ranges(d, offset, delta);
    quire_adjust_links(d, d->source_links, offset, delta);
    quire_adjust_links(d, d->target_links, offset, delta);
    d->caret_window_position = {};
    if (d->hooks.text_changed)
        d->hooks.text_changed(d->self, offset, delta);
}

// Brings the starts of a built block's line pieces into step with an edit at relative, an offset
// within the block. Call it after the block's bounds and the runs have moved, since the paragraph
// test below looks up runs by the new offsets. Blocks with no usable lines are left alone.
void quire_move_line_pieces(quire_document* d, quire_text_block* block, std::int32_t relative,
                            std::int32_t delta)
{
    if (block->end == block->start || !(block->flags & kQuireBlockBuilt) ||
        (block->flags & kQuireBlockFromScratch) || !block->lines)
        return;
    auto* pieces = static_cast<quire_line_piece*>(quire_lock_memory(block->lines));
    std::int32_t i = 0;
    std::int32_t at_edit = 0;
    for (; pieces[i].flags != kQuirePieceTerminator; ++i) {
        quire_line_piece& piece = pieces[i];
        if (piece.start <= relative)
            at_edit = i;
        // An edit exactly where a line continues its paragraph may change where the line before it
        // breaks, so both pieces lose their valid flag. At a paragraph start the line before
        // belongs to another paragraph and stays.
        if (piece.start == relative && i > 0 && !(piece.flags & kQuirePieceParStart)) {
            ClearValid(piece);
            ClearValid(pieces[i - 1]);
        } else if (piece.start > relative) {
            piece.start = static_cast<std::uint16_t>(piece.start + delta);
            if (delta < 0 && i > 0 && piece.start <= pieces[i - 1].start) {
                piece.start = pieces[i - 1].start;
                ClearValid(piece);
            }
        }
    }
    // The loop ended on the terminator, whose start moves with the text as well.
    pieces[i].start = static_cast<std::uint16_t>(pieces[i].start + delta);

    // Paragraphs whose format makes lines depend on the ones before them
    // are laid out again back to their first line.
    std::int32_t k = at_edit;
    // Clears back to the paragraph's first piece, then steps to the last piece of the paragraph
    // before and tests that one. It ends at the first paragraph without these class bits or at
    // piece 0. Insertions skip it.
    while (delta < 0 && (ParClassAt(d, block->start + pieces[k].start) & kParClassBits)) {
        while (k > 0 && !(pieces[k].flags & kQuirePieceParStart))
            ClearValid(pieces[k--]);
        ClearValid(pieces[k]);
        if (k == 0)
            break;
        --k;
    }
    quire_unlock_memory(block->lines);
}

// Has the lines around offset laid out again without changing the text: the ignored code with a
// key type makes quire_insert_bytes skip the bytes and go on to the lines. Without draw the place
// is only noted as unbuilt.
void quire_refresh_lines_at(quire_document_ref ref, std::int32_t offset, bool draw)
{
    StLockedDocument document(ref);
    quire_document* d = document.Get();
    const auto ignored = static_cast<std::uint8_t>(d->globals->control_codes[kQuireIgnoredCode]);
    const std::uint8_t twice[2] = {ignored, ignored};
    quire_change_record change{};
    quire_insert_bytes(d, twice, 2, std::clamp(offset, 0, d->text_size), draw ? &change : nullptr,
                       kQuireTypedInsert);
    if (draw)
        quire_update_text(d, nullptr, change.first, change.end, nullptr, nullptr, 5, 1);
}

void quire_update_text_end_flag(quire_document* d)
{
    // Cleared first, so that empty text, or a last byte whose style has no char_info procedure,
    // leaves the flag off.
    d->attributes &= ~kQuireTextEndsWithParEnd;
    if (d->text_size == 0)
        return;
    const std::int32_t last = d->text_size - 1;
    std::int32_t index = 0;
    quire_text_block* block = quire_find_text_block(d, last, &index, true);
    const std::int32_t start = block->start;
    const std::int32_t length = block->end - block->start;
    // The text reference and bounds are copied out of the block before the unlock, after which the
    // block pointer is not used.
    quire_memory_ref text = block->text;
    quire_unlock_memory(d->text_blocks);
    const auto* bytes = static_cast<const std::uint8_t*>(quire_lock_memory(text));
    quire_style_walker walker{};
    quire_prepare_style_walk(d, last, &walker, false);
    const auto char_info = walker.style->procs.char_info;
    if (char_info && char_info(d->self, &walker, bytes, start, 0, length, last - start, 0x100))
        d->attributes |= kQuireTextEndsWithParEnd;
    quire_prepare_style_walk(d, 0, nullptr, false);
    quire_unlock_memory(text);
}

void quire_reset_insertion_style(quire_document* d)
{
    // While a range is selected the insertion style is kept as it is and just refreshed.
    if (d->selection_count == 0)
        d->insertion_style = quire_insertion_style_index(d);
    quire_refresh_insertion_style(d);
}

void quire_refresh_insertion_style(quire_document* d)
{
    // Nothing to refresh without an insertion style, and an index past the end of the style table
    // must not be read.
    if (d->insertion_style == kQuireNoRecord ||
        d->insertion_style >= quire_get_memory_count(d->style_table))
        return;
    // The style's own procedure may adjust a copy; the record in the table stays untouched because
    // runs may share it. If it answers that nothing changed, the index stays too.
    quire_style_info copy{};
    quire_get_record(d->style_table, d->insertion_style, &copy);
    const auto adjust = copy.procs.adjust_insertion_style;
    if (!adjust || !adjust(d->self, &copy, InsertingPointOf(d)))
        return;
    quire_font_info font{};
    quire_get_record(d->font_table, copy.font_index < 0 ? 0 : copy.font_index, &font);
    if (copy.procs.init_style)
        copy.procs.init_style(d->self, &copy, &font);
    // The copy is offered as a style of its own, so it must not carry over the use count of the
    // record it came from.
    copy.used_ctr = 0;
    copy.maintenance = 0;
    const std::uint16_t previous = d->insertion_style;
    d->insertion_style = quire_add_style(d, nullptr, kAddInsertionStyleVerb, &copy);
    // The record it replaces may be used by nothing now (the style of an
    // embedded item whose characters were deleted): it goes at once, so that
    // its item is disposed with it.
    if (previous != d->insertion_style &&
        quire_records_of<quire_style_info>(d->style_table)[previous].used_ctr == 0 &&
        !(d->extended_attributes & kQuireKeepUnusedRecords))
        quire_remove_unused_styles(d);
}
