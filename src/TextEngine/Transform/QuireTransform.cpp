/*
 * Draws text into rectangles given by the caller, runs the styles' transform procedures over
 * matching runs with a way back, and holds small helpers for words, bytes, rectangles and the
 * device. Printing, pouring, skipping and counting go through IntoRect, whose answer is the offset
 * at which the next rectangle starts. A transformation takes two passes of
 * quire_transform_matching_runs, one that asks and one that replaces; d->temporary_document keeps
 * the copied text and the list of ranges from then on. Restoring deletes those ranges and pastes
 * the copy back, so it must come before the copy is disposed of, the order quire_end_transform
 * keeps.
 */
#include "QuireTransform.h"

#include "QuireDeletion.h"
#include "QuireDevices.h"
#include "QuireDocuments.h"
#include "QuireDrawing.h"
#include "QuireGlobals.h"
#include "QuireInsertion.h"
#include "QuireLineBuilding.h"
#include "QuireLinePiece.h"
#include "QuireMeasuring.h"
#include "QuireMemory.h"
#include "QuirePageAreas.h"
#include "QuireQueries.h"
#include "QuireRecordEdit.h"
#include "QuireRecords.h"
#include "QuireRun.h"
#include "QuireRuns.h"
#include "QuireScraps.h"
#include "QuireSelection.h"
#include "QuireShape.h"
#include "QuireStyleWalker.h"
#include "QuireTextBlock.h"
#include "QuireTextBlocks.h"

#include "OVMacRoman.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// With found false, top is still 0, so a caller that reads only top gets 0 when the offset has no
// block or its block has no lines.
struct LineTop
{
    std::int32_t top = 0;
    bool found = false;
};

// quire_find_text_block leaves d->text_blocks locked, so both ways out unlock it. The block
// pointer, and block[-1] with it, may be used only until then.
LineTop FindLineTop(quire_document* d, std::int32_t offset)
{
    LineTop result;
    std::int32_t index = 0;
    quire_text_block* block = quire_find_text_block(d, offset, &index, true, false);
    if (!block || !block->lines) {
        quire_unlock_memory(d->text_blocks);
        return result;
    }
    const auto* pieces = static_cast<const quire_line_piece*>(quire_lock_memory(block->lines));
    // Piece starts count from the start of their block: offset 130 in a block starting at 100 is
    // looked up as 30.
    const std::int32_t relative = offset - block->start;
    // The line holding the offset, and the line before it.
    std::int32_t line_first = 0;
    std::int32_t previous_last = -1;
    for (std::int32_t i = 0; pieces[i].flags != kQuirePieceTerminator; ++i) {
        // The last match wins, since starts rise along the block. With line starts at pieces 0, 3
        // and 5 holding 0, 20 and 45, relative 30 gives line_first 3 and previous_last 2. Piece 0
        // is left out because no piece of this block comes before it, which keeps previous_last at
        // -1.
        if ((pieces[i].flags & kQuirePieceLineStart) && i > 0 && pieces[i].start <= relative) {
            previous_last = i - 1;
            line_first = i;
        }
    }
    const quire_line_piece line = pieces[line_first];
    quire_rect page{};
    if (!quire_is_empty_shape(d->page_area)) {
        // An area number past the shape's rectangles names a repeated page:
        // its rectangle moved down (or across) onto that page.
        quire_point repeat{};
        const std::int32_t index = quire_area_offset(d, line.area, &repeat);
        // Record 0 of a shape is not one of its rectangles, hence the + 1. The min holds an index
        // past the end to the last rectangle: with 2 rectangles, index 5 reads record 2.
        quire_get_record(
            d->page_area,
            std::min<std::int32_t>(index, quire_count_shape_rects(d->page_area) - 1) + 1, &page);
        quire_offset_rect(&page, repeat.h, repeat.v);
    }
    bool have_previous = previous_last >= 0;
    quire_line_piece previous{};
    if (have_previous) {
        // The last piece stands for its whole line here; only its area and the bottom of its rect
        // are used.
        previous = pieces[previous_last];
    } else if (index > 0) {
        // Across a block boundary: the last line of the block before.
        const quire_text_block& before = block[-1];
        previous = before.last_line;
        // Without lines, the block before has no usable last_line, so the line then counts as
        // having none above it.
        have_previous = before.lines != nullptr;
    }
    // A line above in another area says nothing about this one: the first line of a second column
    // starts at that column's top, not at the bottom of the first column. With an empty page area,
    // page stays zero and so does its top.
    result.top = have_previous && previous.area == line.area ? previous.rect.bottom : page.top;
    result.found = true;
    quire_unlock_memory(block->lines);
    quire_unlock_memory(d->text_blocks);
    return result;
}

// Places the text by a shift handed to the drawing calls, so the document's own origin and scroll
// position are not changed. The rect also serves as the visible shape, which is what makes the
// text pass stop where the rect is full.
std::int32_t IntoRect(quire_document_ref document, quire_device* device, std::int32_t offset,
                      const quire_rect* rect, std::int16_t mode, bool bracket)
{
    StLockedDocument d(document);
    offset = std::clamp(offset, 0, d->text_size);
    const std::int32_t top = FindLineTop(d.Get(), offset).top;
    quire_rect page{};
    quire_get_shape_bounds(d->page_area, &page);
    quire_device* used = device ? device : &d->device;
    const quire_point base{used->origin.v - d->scroll_position.v,
                           used->origin.h - d->scroll_position.h};
    // base is where document point (0, 0) falls on the device, and the shift makes up the rest.
    // With origin.v 10, scroll 40, line top 200 and rect top 50, base.v is -30 and shift.v is 50 -
    // 200 + 30 = -120; the line then lands at 200 - 30 - 120 = 50.
    const quire_point shift{rect->top - top - base.v, rect->left - page.left - base.h};
    quire_shape vis = quire_new_shape(d->globals->memory_globals, rect);
    // Only this bit's earlier state is kept, so other attribute bits that change while drawing
    // survive the restore below.
    const std::uint32_t untouched = d->attributes & kQuireDrawingUntouched;
    d->attributes |= kQuireDrawingUntouched;
    // The same replacement RedrawAll makes while the untouched bit is set. It must come before
    // both drawing calls, as they share the mode.
    if (mode == kQuireDrawChanged)
        mode = kQuireDrawNoGaps;
    // The hook gets 0 before the drawing and 1 after it, with the same device both times: the
    // document's own when the caller gave none.
    if (bracket && d->hooks.device_proc)
        d->hooks.device_proc(document, 0, used);
    // The text pass runs in every mode, kQuireDrawNone included, because its answer is the
    // stopping offset.
    const std::int32_t stopped =
        quire_update_text(d.Get(), device, offset, -1, vis, &shift, mode, 0);
    if (mode != kQuireDrawNone)
        quire_draw_pages(d.Get(), device, &shift, vis, mode);
    if (bracket && d->hooks.device_proc)
        d->hooks.device_proc(document, 1, used);
    d->attributes = (d->attributes & ~kQuireDrawingUntouched) | untouched;
    quire_dispose_shape(vis);
    // 0 doubles as the sign that the text is finished, so a caller that feeds the answer back in
    // must test for 0 or it would start again from the top.
    return stopped >= d->text_size ? 0 : stopped;
}

} // namespace

// An offset outside the text is clamped, not refused: a negative one measures the line at 0, one
// past the end the line at text_size.
std::int32_t quire_line_top_at(quire_document_ref document, std::int32_t offset)
{
    StLockedDocument d(document);
    return FindLineTop(d.Get(), std::clamp(offset, 0, d->text_size)).top;
}

std::int32_t quire_print_into_rect(quire_document_ref document, quire_device* device,
                                   std::int32_t offset, const quire_rect* rect, std::int16_t mode)
{
    return IntoRect(document, device, offset, rect, mode, true);
}

std::int32_t quire_pour_into_rect(quire_document_ref document, quire_device* device,
                                  std::int32_t offset, const quire_rect* rect, std::int16_t mode)
{
    return IntoRect(document, device, offset, rect, mode, false);
}

// Makes n - 1 passes without a device, each starting where the one before stopped. For n = 3 with
// passes stopping at 400 and 900 the answer is 900. An n of 1 or less makes no pass and answers 0,
// the same value as running out of text.
std::int32_t quire_skip_rects(quire_document_ref document, std::int32_t n, const quire_rect* rect)
{
    std::int32_t offset = 0;
    for (std::int32_t i = 1; i < n; ++i) {
        const std::int32_t next = quire_print_into_rect(document, nullptr, offset, rect, 0);
        if (next == 0 || next <= offset)
            return 0;
        offset = next;
    }
    return offset;
}

// Counts one more for each pass that stops short of the end: passes answering 400, 800 and 0 give
// 3. Empty text needs one pass and gives 1.
std::int32_t quire_count_rects(quire_document_ref document, const quire_rect* rect)
{
    std::int32_t count = 1;
    std::int32_t offset = 0;
    for (;;) {
        const std::int32_t next = quire_print_into_rect(document, nullptr, offset, rect, 0);
        // Pouring always moves on (a line taller than the rect fills one by
        // itself); a pass that did not is taken as the end.
        if (next == 0 || next <= offset)
            return count;
        offset = next;
        ++count;
    }
}

namespace {

constexpr std::int32_t kRangesItem = -16; // the temporary document's user item

// The user item is an untyped pointer, so this cast holds only while quire_transform_style_runs
// stores a memory reference under the same key. After quire_set_user_item clears it the answer is
// null.
quire_memory_ref RangesOf(quire_document_ref temporary)
{
    return static_cast<quire_memory_ref>(quire_get_user_item(temporary, kRangesItem));
}

// Redraws the whole text, since a transformation can touch runs anywhere in it. Mode 0 draws
// nothing.
void RedrawAll(quire_document* d, std::int16_t mode)
{
    if (mode == 0)
        return;
    if (mode == kQuireDrawChanged)
        mode = (d->attributes & kQuireDrawingUntouched) ? kQuireDrawNoGaps : kQuireDrawErase;
    quire_update_text(d, nullptr, 0, -1, nullptr, nullptr, mode, 1);
}

} // namespace

// Walks the text by offset and not by run number, because replacing text changes both the run
// table and text_size; each is read afresh on every turn.
std::int32_t quire_transform_matching_runs(quire_document_ref document,
                                           const quire_style_info* pattern,
                                           const quire_style_info* mask,
                                           const quire_style_info* and_mask, std::int32_t verb,
                                           quire_memory_ref buffer, quire_memory_ref ranges)
{
    StLockedDocument d(document);
    std::int32_t count = 0;
    std::int32_t at = 0;
    while (at < d->text_size) {
        std::int32_t position = 0;
        // The run is copied so that the table can be unlocked before the calls below. Its end is
        // the next record's offset, so a record must follow even the last run; the min with
        // text_size bounds that end.
        const quire_run run = *quire_find_run(d->style_runs, at, &position);
        const std::int32_t next = quire_records_of<quire_run>(d->style_runs)[position + 1].offset;
        quire_unlock_memory(d->style_runs);
        const std::int32_t end = std::min(next, d->text_size);
        quire_style_info style{};
        quire_get_record(d->style_table, run.index, &style);
        // Only the first sizeof(quire_style_identity) bytes of the style are compared. A skipped
        // run still moves at on by one or more, so an empty run cannot hold the loop in place.
        if (end <= at ||
            !quire_match_masked(&style, pattern, mask, and_mask, sizeof(quire_style_identity)) ||
            !style.procs.transform_text) {
            at = std::max(end, at + 1);
            continue;
        }
        // The procedure sees the run's text within its block.
        quire_style_walker walker{};
        // Opens a walk that the call with a null walker closes. Both that walk and the text lock
        // end before any deletion or insertion starts.
        quire_prepare_style_walk(d.Get(), at, &walker, false);
        quire_memory_ref text_ref = nullptr;
        std::int32_t available = 0;
        std::uint8_t* text = quire_lock_text_at(d.Get(), at, &text_ref, &available);
        // A run that crosses a block boundary is offered in parts. For a run from 100 to 300 with
        // 150 bytes available, the procedure gets 150 bytes at 100, then 50 at 250.
        const std::int32_t length = std::min(available, end - at);
        // Emptied before each call, so what one run's procedure wrote cannot be taken for the next
        // one's replacement.
        if (buffer)
            quire_set_memory_count(buffer, 0);
        // Text that cannot be reached counts as a procedure that answered no.
        const std::int32_t answered =
            text ? style.procs.transform_text(document, &walker, text, length, buffer, verb) : 0;
        if (text_ref)
            quire_unlock_memory(text_ref);
        quire_prepare_style_walk(d.Get(), 0, nullptr, false);
        if (!answered) {
            at += std::max(length, 1);
            continue;
        }
        ++count;
        std::int32_t range_end = at + length;
        if (buffer) {
            // The mark sits on the style record, not on the run, so other runs with the same style
            // index carry it too.
            quire_records_of<quire_style_info>(d->style_table)[run.index].style_flags |=
                kQuireStyleTransformed;
            d->attributes |= kQuireTextTransformed;
            const std::int32_t gone[2] = {at, at + length};
            quire_delete_text(document, gone, 0);
            // An empty buffer after a non-zero answer means the text is simply removed.
            const std::int32_t replacement = quire_get_memory_count(buffer);
            if (replacement > 0) {
                // The replacement takes the style of the text it replaces.
                quire_set_insertion(d.Get(), at);
                d->insertion_style = run.index;
                quire_insert_text(document, quire_memory_data(buffer), replacement, -1,
                                  kQuireDataInsert, 0, 0);
            }
            // With 5 bytes at 10 replaced by 8, the range is {10, 18} and the pass goes on at 18.
            // An empty replacement gives {10, 10} and the pass stays at 10, where the following
            // text has moved up.
            range_end = at + replacement;
        }
        if (ranges) {
            *static_cast<quire_text_range*>(quire_append_records_in_place(ranges, 1, false)) = {
                at, range_end};
        }
        // The replacement is not looked at again in the same pass.
        at = buffer ? range_end : at + std::max(length, 1);
    }
    return count;
}

// Does nothing without a temporary document. That document is kept, so quire_transform_style_runs
// can start again from the same untransformed text.
void quire_restore_transformed(quire_document_ref document, std::int16_t draw_mode)
{
    StLockedDocument d(document);
    quire_document_ref temporary = d->temporary_document;
    if (!temporary)
        return;
    const std::int32_t counter = d->change_counter;
    quire_memory_ref ranges = RangesOf(temporary);
    std::int32_t first = 0;
    if (ranges && quire_get_memory_count(ranges) > 0) {
        // The passes append ranges in rising order, so the first one's start is the lowest offset
        // and the place where the copy goes back in.
        first = quire_records_of<quire_text_range>(ranges)[0].start;
        quire_set_selection_list(document, ranges, 0, false);
        quire_delete_text(document, nullptr, 0);
    }
    // Cleared on every style in the table, because the ranges do not record which styles were
    // marked.
    for (std::int32_t i = 0; i < quire_get_memory_count(d->style_table); ++i)
        quire_records_of<quire_style_info>(d->style_table)[i].style_flags &=
            ~kQuireStyleTransformed;
    quire_paste_document(document, temporary, first, false, 0, 0);
    // The recorded ranges are those of the untransformed text again.
    if (ranges) {
        StLockedDocument t(temporary);
        quire_set_memory_count(ranges, 0);
        const std::int32_t copied = t->copied_ranges ? quire_get_memory_count(t->copied_ranges) : 0;
        for (std::int32_t i = 0; i < copied; ++i) {
            // The copied ranges count from the start of the copy, so they are moved to where it
            // was pasted: with first 40, {0, 6} becomes {40, 46}.
            quire_text_range range = quire_records_of<quire_text_range>(t->copied_ranges)[i];
            range.start += first;
            range.end += first;
            *static_cast<quire_text_range*>(quire_append_records_in_place(ranges, 1, false)) =
                range;
        }
    }
    // Taking the transformation back is not a change of its own: ending it is.
    d->change_counter = counter;
    RedrawAll(d.Get(), draw_mode);
}

// Without restore the replacements stay as the document's text, and the styles keep
// kQuireStyleTransformed, which only quire_restore_transformed clears.
void quire_end_transform(quire_document_ref document, bool restore, std::int16_t draw_mode)
{
    if (restore)
        quire_restore_transformed(document, draw_mode);
    StLockedDocument d(document);
    if (d->temporary_document) {
        // The list is freed and its item cleared while the temporary document still exists, so the
        // item never points at freed memory.
        quire_dispose_memory_or_null(RangesOf(d->temporary_document));
        quire_set_user_item(d->temporary_document, kRangesItem, nullptr);
        quire_dispose_document(d->temporary_document);
        d->temporary_document = nullptr;
    }
    d->attributes &= ~kQuireTextTransformed;
    d->change_counter -= 1;
}

// A call during a running transformation first puts the untransformed text back, so a new verb
// works on the original text and not on the result of the last one.
bool quire_transform_style_runs(quire_document_ref document, const quire_style_info* pattern,
                                const quire_style_info* mask, const quire_style_info* and_mask,
                                std::int32_t verb, std::int16_t draw_mode)
{
    quire_memory_globals* memory = quire_get_globals(document)->memory_globals;
    quire_document_ref temporary = StLockedDocument(document)->temporary_document;
    // The edits below count as one change, whatever each counts itself.
    const std::int32_t counter = quire_get_change_counter(document);
    if (temporary) {
        quire_restore_transformed(document, 0);
    } else {
        // First pass: which runs would their style transform?
        quire_memory_ref found = quire_new_memory(memory, sizeof(quire_text_range), 0, 4, false);
        if (quire_transform_matching_runs(document, pattern, mask, and_mask, verb, nullptr,
                                          found) == 0) {
            // Nothing has been edited yet, so the list is all there is to give back.
            quire_dispose_memory(found);
            return false;
        }
        // The untransformed text is kept to come back to.
        quire_set_selection_list(document, found, 0, false);
        // The copy is made from the selection, so the found ranges have to be selected before this
        // call.
        temporary = quire_copy_to_document(document, nullptr, nullptr);
        if (!temporary) {
            quire_dispose_memory(found);
            return false;
        }
        // The list goes with the temporary document, however that goes.
        quire_set_memory_id(found, StLockedDocument(temporary)->memory_id);
        quire_set_user_item(temporary, kRangesItem, found);
        StLockedDocument(document)->temporary_document = temporary;
    }
    quire_memory_ref ranges = RangesOf(temporary);
    {
        // Collapses the selection to its start, as it would otherwise still span text that the
        // second pass replaces.
        StLockedDocument d(document);
        std::int32_t low = 0;
        quire_get_selection(document, &low, nullptr);
        quire_set_insertion(d.Get(), low);
    }
    // Second pass: the replacements go in, and the ranges they take are the
    // ones to restore.
    quire_set_memory_count(ranges, 0);
    quire_memory_ref buffer = quire_new_memory(memory, 1, 0, 64, false);
    const std::int32_t changed =
        quire_transform_matching_runs(document, pattern, mask, and_mask, verb, buffer, ranges);
    quire_dispose_memory(buffer);
    StLockedDocument d(document);
    // Starting from 7, three replaced runs give 8 however many deletions and insertions they took;
    // no replaced run gives 7.
    d->change_counter = counter + (changed > 0 ? 1 : 0);
    if (changed == 0)
        return false;
    RedrawAll(d.Get(), draw_mode);
    return true;
}

// With letters answering 0x20 and a blank 0x1, the five bytes "ab cd" give {0, 3} and {3, 5}: the
// blank belongs to the word before it. Without a style or a char_info procedure there are no
// words.
std::vector<std::pair<std::int32_t, std::int32_t>>
quire_decoration_words(quire_document_ref document, quire_style_walker* walker,
                       const std::uint8_t* text, std::int32_t text_offset, std::int32_t count)
{
    std::vector<std::pair<std::int32_t, std::int32_t>> words;
    const quire_style_info* style = walker ? walker->style : nullptr;
    if (!style || !style->procs.char_info)
        return words;
    auto classes = [&](std::int32_t i, std::int32_t query) {
        return style->procs.char_info(document, walker, text, text_offset, 0, count, i, query);
    };
    std::int32_t i = 0;
    while (i < count) {
        while (i < count) {
            const std::int32_t c = classes(i, 0x3020);
            if ((c & 0x20) && !(c & 0x3000))
                break;
            ++i;
        }
        if (i >= count)
            break;
        const std::int32_t first = i;
        // A word that meets no end runs to the last byte.
        std::int32_t end = count;
        for (; i < count; ++i) {
            const std::int32_t c = classes(i, 0x3065);
            if (c & (0x1 | 0x40)) {
                end = i + 1;
                break;
            }
            // A break at the word's own first character does not end it, which would leave an
            // empty word.
            if ((c & 0x4) && !(c & 0x3000) && i > first) {
                end = i;
                break;
            }
        }
        if (end > first)
            words.emplace_back(first, end);
        i = std::max(end, first + 1);
    }
    return words;
}

// Either mark is dropped, but only 0xFEFF causes a swap, and a mark together with swap still swaps
// once. {0xFEFF, 0x0041} without swap becomes {0x4100} and answers 1; {0xFFFE, 0x0041} becomes
// {0x0041}.
std::int32_t quire_normalize_utf16(std::uint16_t* chars, std::int32_t count, bool swap)
{
    if (!chars || count <= 0)
        return std::max(count, 0);
    bool big_mark = false;
    if (chars[0] == 0xFEFF || chars[0] == 0xFFFE) {
        big_mark = chars[0] == 0xFEFF;
        std::memmove(chars, chars + 1, static_cast<std::size_t>(count - 1) * sizeof *chars);
        --count;
    }
    if (swap || big_mark) {
        for (std::int32_t i = 0; i < count; ++i)
            chars[i] = static_cast<std::uint16_t>((chars[i] >> 8) | (chars[i] << 8));
    }
    return count;
}

// The zero byte is copied and counted: 0x41, 0x00, 0x42 with length 5 copies two bytes and answers
// 2. A length of 0 still reads and writes one byte, so both buffers must hold at least one.
std::int32_t quire_copy_char_bytes(std::uint8_t* source, std::uint8_t* destination,
                                   std::int32_t length)
{
    std::uint8_t* out = destination ? destination : source;
    if (length <= 1) {
        out[0] = source[0];
        return 1;
    }
    const std::int32_t most = std::min(length, 3);
    std::int32_t copied = 0;
    while (copied < most) {
        out[copied] = source[copied];
        ++copied;
        if (source[copied - 1] == 0)
            break;
    }
    return copied;
}

// The block's length comes from its offsets, not from the size of its text memory. A block without
// text answers 0.
std::int16_t quire_count_byte(const quire_text_block* block, std::uint8_t byte)
{
    if (!block || !block->text)
        return 0;
    const auto* text = static_cast<const std::uint8_t*>(quire_lock_memory(block->text));
    const std::int32_t length = block->end - block->start;
    const auto found = std::count(text, text + length, byte);
    quire_unlock_memory(block->text);
    return static_cast<std::int16_t>(found);
}

void quire_short_rect_to_long(const std::int16_t* source, quire_rect* out)
{
    *out = {source[0], source[1], source[2], source[3]};
}

// The shorts are in the order top, left, bottom, right. The offset goes onto a copy, and clamping
// comes last, so a far rectangle that the offset brings into range keeps its exact values.
void quire_long_rect_to_short(const quire_rect* rect, const quire_point* offset, std::int16_t* out)
{
    quire_rect moved = *rect;
    if (offset)
        quire_offset_rect(&moved, offset->h, offset->v);
    out[0] = quire_clamp_coordinate(moved.top);
    out[1] = quire_clamp_coordinate(moved.left);
    out[2] = quire_clamp_coordinate(moved.bottom);
    out[3] = quire_clamp_coordinate(moved.right);
}

// Elements 0 and 2 scale about the vertical origin, 1 and 3 about the horizontal one. A null
// scaling or a zero factor leaves the rectangle alone.
void quire_scale_short_rect(const quire_scaling* scaling, std::int16_t* rect)
{
    if (!scaling || !scaling->factor)
        return;
    quire_scale_short(scaling->factor, scaling->origin_v, &rect[0]);
    quire_scale_short(scaling->factor, scaling->origin_h, &rect[1]);
    quire_scale_short(scaling->factor, scaling->origin_v, &rect[2]);
    quire_scale_short(scaling->factor, scaling->origin_h, &rect[3]);
}

bool quire_equal_rgb(const std::uint16_t* a, const std::uint16_t* b)
{
    return a[0] == b[0] && a[1] == b[1] && a[2] == b[2];
}

bool quire_is_second_default_color(const quire_globals* globals, const std::uint16_t* color)
{
    return quire_equal_rgb(globals->second_color, color);
}

// The first value takes the high 16 bits, the second the low ones: 72 and 72 give 0x00480048. The
// unsigned cast keeps a negative second value from spreading its sign over the high half.
std::int32_t quire_get_device_resolution(const quire_device* device)
{
    return (static_cast<std::int32_t>(device->resolution[0]) * 65536) |
           static_cast<std::uint16_t>(device->resolution[1]);
}

std::int32_t quire_doc_device_to_points(quire_document_ref document, std::int32_t value)
{
    return quire_device_to_points(document, value);
}

std::int32_t quire_doc_points_to_device(quire_document_ref document, std::int32_t value)
{
    return quire_points_to_device(document, value);
}

void quire_set_device_option(quire_document_ref document, std::int32_t value)
{
    StLockedDocument d(document);
    // Setting the same value again costs no new layout.
    if (d->device.option == value)
        return;
    d->device.option = value;
    quire_invalidate_all_text(d.Get());
}

std::int32_t quire_get_device_option(quire_document_ref document)
{
    return StLockedDocument(document)->device.option;
}

const void* quire_reset_device_cache(quire_document_ref document, std::int32_t value,
                                     const quire_scaling* scaling)
{
    StLockedDocument d(document);
    quire_device& device = d->device;
    const std::int32_t saved_option = device.option;
    const quire_scaling saved_scaling = device.scaling;
    device.option = value;
    if (scaling)
        device.scaling = *scaling;
    const void* previous = device.current_font;
    device.current_font = nullptr;
    device.use_count += 1;
    device.option = saved_option;
    device.scaling = saved_scaling;
    return previous;
}

// Upper case wins when a style asks for both. Each byte maps to one byte, so the length stays the
// same. A length of 0 answers the emptied buffer, not null, and the buffer remains the document's.
quire_memory_ref quire_case_text(quire_document* document, const quire_style_info* style,
                                 const std::uint8_t* text, std::int32_t length)
{
    const bool upper = style->styles[kQuireAllCaps] || style->styles[kQuireSmallCaps];
    const bool lower = style->styles[kQuireAllLower] != 0;
    if ((!upper && !lower) || (style->style_flags & kQuireNoCaseChange) || length < 0)
        return nullptr;
    quire_memory_ref buffer = document->transform_buffer;
    quire_set_memory_count(buffer, length);
    auto* out = static_cast<std::uint8_t*>(quire_lock_memory(buffer));
    for (std::int32_t i = 0; i < length; ++i)
        out[i] = upper ? OVMacRoman::ToUpper(text[i]) : OVMacRoman::ToLower(text[i]);
    quire_unlock_memory(buffer);
    return buffer;
}

void* quire_set_device_context(quire_document_ref document, void* context)
{
    StLockedDocument d(document);
    void* previous = d->device.context;
    d->device.context = context;
    d->device.context_copy = context;
    d->device.change_flags |= kQuireScalingChanged;
    return previous;
}

// Leaves context_copy and the change flags alone, unlike quire_set_device_context, so passing the
// answer back in undoes the call.
void* quire_swap_device_context(quire_document_ref document, void* context)
{
    StLockedDocument d(document);
    void* previous = d->device.context;
    d->device.context = context;
    return previous;
}

quire_memory_ref quire_duplicate_memory_with_id(quire_memory_ref ref, std::int32_t id)
{
    quire_memory_ref copy = quire_duplicate_memory(ref);
    quire_set_memory_id(copy, id);
    return copy;
}

// Looks only at bits 8 to 27: 0x10000012 answers true, 0x00000100 false.
bool quire_is_plain_language(std::int32_t value)
{
    return (static_cast<std::uint32_t>(value) & 0x0FFFFF00u) == 0;
}
