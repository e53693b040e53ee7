/*
 * Turns typed bytes into edits: plain text goes in as runs, while delete and arrow bytes among
 * them cut text or move the caret. quire_insert_keys scans the bytes and inserts the waiting run
 * before it handles an edit key or a quote, so both act on a document that already holds the
 * earlier bytes. quire_do_edit_key uses quire_step_caret to find what to delete and to move
 * sideways, and quire_step_caret_line to move up or down by a simulated click. They share the
 * selection records, whose first offset serves as the insertion point.
 */
#include "QuireTypingKeys.h"

#include "QuireCaret.h"
#include "QuireDeletion.h"
#include "QuireDevices.h"
#include "QuireDrawing.h"
#include "QuireHighlight.h"
#include "QuireInsertion.h"
#include "QuireLineBuilder.h"
#include "QuireLineBuilding.h"
#include "QuireMemory.h"
#include "QuireMouse.h"
#include "QuirePageAreas.h"
#include "QuireQueries.h"
#include "QuireRecords.h"
#include "QuireRuns.h"
#include "QuireSelection.h"
#include "QuireStyleWalker.h"
#include "QuireTextBlock.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <cstring>

namespace {

// Stands in for draw mode 1 when an edit redraws; deleting a single character uses it for any mode
// but 0.
constexpr std::int16_t kRedrawMode = 5;
constexpr std::int32_t kQuoteRequest = 0x3C000000;
constexpr std::int32_t kTwoByteChar = 0x0800;
constexpr std::int32_t kQuoteClass = 0x4000000;
constexpr std::int32_t kSingleQuoteClass = 0x8000000;
constexpr std::int32_t kContinuation = 0x3000;
constexpr std::uint32_t kTypingDoubleCrLf = 0x00000002; // attribute bit 1
constexpr int kProtectedStyle = 10;                     // styles[] entry of text kept out of edits
constexpr std::int16_t kLineMoveModifiers = static_cast<std::int16_t>(0xC000);

// A real insertion point only while selection_count is 0; with a range selected it is the offset
// of the first record.
std::int32_t TypingInsertionPoint(quire_document* d)
{
    return quire_selection_records(d)[0].offset;
}

// The flag describes the caret's place before the key, so it must not outlive an edit or a move.
void ClearLineEnd(quire_document* d)
{
    quire_selection_records(d)[0].flags &= static_cast<std::uint16_t>(~kQuireSelectionLineEnd);
}

// Offsets outside the text answer false, so callers may ask about a neighbouring position without
// testing its bounds. Without the document's protect attribute no text counts as protected.
bool IsProtected(quire_document* d, std::int32_t offset)
{
    if (!(d->attributes & kQuireProtectText) || offset < 0 || offset >= d->text_size)
        return false;
    const std::uint16_t index = quire_find_style_run(d, offset, nullptr)->index;
    quire_unlock_memory(d->style_runs);
    quire_style_info style{};
    quire_get_record(d->style_table, index, &style);
    return style.styles[kProtectedStyle] != 0;
}

// The remembered window position is dropped even when a range is selected or no caret hook exists;
// only the drawing depends on those.
void RefreshCaret(quire_document* d)
{
    d->caret_window_position = {};
    if (d->selection_count == 0 && d->hooks.caret) {
        if (d->hooks.device_proc)
            d->hooks.device_proc(d->self, 0, &d->device);
        d->hooks.caret(d->self, kQuireCaretForceShow);
        if (d->hooks.device_proc)
            d->hooks.device_proc(d->self, 1, &d->device);
    }
}

// The class of a typed character as the insertion style sees it.
std::int32_t TypedClass(quire_document* d, const std::uint8_t* bytes, std::int32_t length,
                        std::int32_t index)
{
    quire_style_walker walker{};
    // Opens a walk at the insertion point; the call with a null walker below closes it, so no
    // return may come between them.
    quire_prepare_style_walk(d, TypingInsertionPoint(d), &walker, false);
    quire_style_info style{};
    // A style waiting at the insertion point comes before that of the surrounding text, because it
    // is the one the typed character will take.
    if (d->insertion_style != kQuireNoRecord)
        quire_get_record(d->style_table, d->insertion_style, &style);
    else if (walker.style)
        style = *walker.style;
    std::int32_t answer = 0;
    // The bytes are not in the document yet, hence -1 in place of a text offset. A style without
    // the procedure answers 0, which quire_insert_keys treats as ordinary text.
    if (style.procs.char_info)
        answer =
            style.procs.char_info(d->self, &walker, bytes, -1, 0, length, index, kQuoteRequest);
    quire_prepare_style_walk(d, 0, nullptr, false);
    return answer;
}

} // namespace

bool quire_is_edit_key(const quire_globals* globals, std::uint8_t byte)
{
    // The codes come from the table in the globals, the one quire_do_edit_key reads too, so a
    // changed code is followed in both. They are 16 bits wide, and a code above 255 matches no
    // byte.
    for (const int code : {kQuireBackspaceCode, kQuireLeftArrowCode, kQuireRightArrowCode,
                           kQuireUpArrowCode, kQuireDownArrowCode, kQuireForwardDeleteCode})
        if (globals->control_codes[code] == byte)
            return true;
    return false;
}

std::int16_t quire_insert_keys(quire_document_ref document, const std::uint8_t* bytes,
                               std::int32_t length, std::int32_t position, std::int16_t modifiers,
                               std::int16_t draw_mode, std::int16_t released)
{
    bool smart = false;
    {
        StLockedDocument locked(document);
        quire_document* d = locked.Get();
        // The old highlight goes before the selection changes, while its records still say where
        // it was drawn. An extending key keeps it.
        if (!(modifiers & kQuireKeyExtend) && draw_mode != 0)
            quire_erase_hilite(d, true);
        // -1 means typing at the present selection; another position is clamped to the text and
        // replaces that selection.
        if (position != -1)
            quire_set_insertion(d, std::clamp(position, 0, d->text_size));
        // A visible caret is hidden before the text beneath it moves, inside the same 0 and 1 hook
        // bracket as other drawing.
        if (d->selection_count == 0 && (d->attributes & kQuireCaretShown) && draw_mode != 0 &&
            d->hooks.caret) {
            if (d->hooks.device_proc)
                d->hooks.device_proc(document, 0, &d->device);
            d->hooks.caret(document, kQuireCaretHide);
            if (d->hooks.device_proc)
                d->hooks.device_proc(document, 1, &d->device);
        }
        smart = d->attributes & kQuireSmartQuotes;
    }
    // Index of the first byte not yet inserted; the bytes from here up to i are plain text still
    // waiting. For "ab", backspace, "c", the run "ab" goes in at i = 2, the key removes the b,
    // pending becomes 3, and the call after the loop inserts "c".
    std::int32_t pending = 0;
    for (std::int32_t i = 0; i < length; ++i) {
        StLockedDocument locked(document);
        quire_document* d = locked.Get();
        if (quire_is_edit_key(d->globals, bytes[i])) {
            quire_insert_typed_run(document, bytes, pending, i - pending, draw_mode);
            quire_do_edit_key(document, bytes, i, modifiers, draw_mode);
            pending = i + 1;
            continue;
        }
        // Without smart quotes, plain bytes need no look at their class and just wait for the next
        // flush.
        if (!smart)
            continue;
        const std::int32_t classes = TypedClass(d, bytes, length, i);
        if (classes == 0)
            continue;
        // Flushed first, so that the hook finds the text before the quote in place and the
        // insertion point right after it.
        quire_insert_typed_run(document, bytes, pending, i - pending, draw_mode);
        std::uint8_t quote[4] = {bytes[i], 0, 0, 0};
        std::int16_t quote_length = 1;
        // The second byte goes with the first and is skipped by the loop, or it would be examined
        // as a character of its own.
        if ((classes & kTwoByteChar) && i + 1 < length) {
            quote[1] = bytes[i + 1];
            quote_length = 2;
            ++i;
        }
        // The hook may rewrite both the bytes and their length; without one the typed bytes go in
        // as they are. The length is then held to 0 to 3, and 0 inserts nothing.
        if (d->hooks.smart_quote)
            d->hooks.smart_quote(document, TypingInsertionPoint(d), classes, quote, &quote_length);
        quire_insert_typed_run(document, quote, 0, std::clamp<std::int16_t>(quote_length, 0, 3),
                               draw_mode);
        pending = i + 1;
    }
    quire_insert_typed_run(document, bytes, pending, length - pending, draw_mode);
    // Once drawing was asked for the answer is 1; otherwise the caller's own value comes back
    // unchanged.
    return draw_mode != 0 ? 1 : released;
}

// A count of 0 or less does nothing, not even deleting the selection, so callers may flush without
// checking whether text is waiting.
void quire_insert_typed_run(quire_document_ref document, const std::uint8_t* bytes,
                            std::int32_t first, std::int32_t count, std::int16_t draw_mode)
{
    if (count <= 0)
        return;
    StLockedDocument locked(document);
    quire_document* d = locked.Get();
    d->change_counter += 1;
    bool everything = false;
    // A selected range goes first, undrawn, so the insertion and the deletion show up in one
    // redraw.
    if (d->selection_count > 0) {
        quire_delete_text(document, nullptr, 0);
        everything = true;
    }
    quire_change_record change{};
    quire_insert_bytes(d, bytes + first, count, TypingInsertionPoint(d),
                       draw_mode != 0 ? &change : nullptr, kQuireTypedInsert);
    ClearLineEnd(d);
    // Repacking is part of the condition, so it runs in draw mode 0 as well. It comes after the
    // insertion, which may be what takes repack_pending over the threshold.
    if (d->repack_pending > kQuireRepackThreshold &&
        !(d->extended_attributes & kQuireNoInsertRepack) && quire_repack_text_blocks(document))
        everything = true;
    if (draw_mode == 0)
        return;
    // After a deletion or a repack, the insertion's own change record no longer covers all that
    // moved, so the redraw takes in the whole text.
    if (everything)
        change = {0, 0, d->text_size, 0, 0};
    quire_update_text(d, nullptr, change.first, change.end, nullptr, nullptr,
                      draw_mode == 1 ? kRedrawMode : draw_mode, 1);
}

// Acts on the selection as it stands, so text typed before the key must already be inserted. A
// byte that is no edit key only clears the line-end flag and refreshes the caret.
void quire_do_edit_key(quire_document_ref document, const std::uint8_t* bytes, std::int32_t index,
                       std::int16_t modifiers, std::int16_t draw_mode)
{
    StLockedDocument locked(document);
    quire_document* d = locked.Get();
    const std::uint16_t* codes = d->globals->control_codes;
    const std::uint8_t key = bytes[index];
    const std::int32_t p = TypingInsertionPoint(d);
    ClearLineEnd(d);
    const bool range = d->selection_count > 0;
    const bool extend = modifiers & kQuireKeyExtend;

    if (key == codes[kQuireBackspaceCode] || key == codes[kQuireForwardDeleteCode]) {
        const bool back = key == codes[kQuireBackspaceCode];
        if (range) {
            const std::int16_t mode = draw_mode == 1 ? kRedrawMode : draw_mode;
            quire_delete_text(document, nullptr, 0);
            if (mode != 0)
                quire_update_text(d, nullptr, 0, d->text_size, nullptr, nullptr, mode, 1);
        } else {
            // Nothing lies on that side to delete, so the change counter stays as it was.
            if ((back && p == 0) || (!back && p >= d->text_size)) {
                RefreshCaret(d);
                return;
            }
            // Backspace looks at the byte before the caret, forward delete at the one after it.
            if (IsProtected(d, back ? p - 1 : p))
                return;
            d->change_counter += 1;
            // Asks for the next caret place without moving there, so a character of several bytes
            // goes as a whole: with p at 10 and a two-byte character before it, other is 8 and
            // bytes 8 to 10 are deleted. The key's own modifiers are not passed on.
            const std::int32_t other = quire_step_caret(document, back ? -1 : 1, 0, false);
            std::int32_t start = std::min(p, other);
            const std::int32_t end = std::max(p, other);
            std::int32_t left = end - start;
            quire_change_record change{};
            std::int32_t redraw_from = start;
            // One call may delete less than asked and lowers stop to say so. With 5 bytes left and
            // 2 deleted, 3 remain, again at start, because the later text has moved up. A call
            // that deletes nothing ends the loop.
            while (left > 0) {
                std::int32_t stop = start + left;
                redraw_from = quire_delete_in_block(d, start, &stop, &change);
                left -= stop - start;
                if (stop == start)
                    break;
            }
            quire_set_insertion(d, start);
            // The max keeps the redraw range from ending before it begins.
            if (draw_mode != 0)
                quire_update_text(d, nullptr, redraw_from, std::max(change.end, redraw_from),
                                  nullptr, nullptr, kRedrawMode, 1);
        }
    } else if (key == codes[kQuireLeftArrowCode] || key == codes[kQuireRightArrowCode]) {
        const bool left = key == codes[kQuireLeftArrowCode];
        const std::int32_t edge = left ? 0 : d->text_size;
        if (p == edge) {
            if (!range || !extend) {
                if (range)
                    quire_set_insertion(d, edge); // collapses; nothing more
                else
                    RefreshCaret(d);
                return;
            }
            // At the edge, extending can go on only if the other end is the moving one. With 0 to
            // 12 selected and the anchor at 12, a left arrow has nowhere to go; with the anchor at
            // 0, it pulls the end back from 12.
            if (left ? d->extend_anchor != 0 : d->extend_anchor < p)
                return;
        }
        quire_step_caret(document, left ? -1 : 1,
                         static_cast<std::int16_t>(modifiers | kQuireKeyArrow), true);
    } else if (key == codes[kQuireUpArrowCode] || key == codes[kQuireDownArrowCode]) {
        quire_step_caret_line(document, key == codes[kQuireUpArrowCode] ? -1 : 1,
                              static_cast<std::int16_t>(modifiers | kLineMoveModifiers));
    }
    RefreshCaret(d);
}

// Answers the offset reached. Steps by word and extensions are left to other movers and read back
// from the selection; a plain step is worked out here and, without set, leaves the selection as it
// is.
std::int32_t quire_step_caret(quire_document_ref document, std::int32_t direction,
                              std::int16_t modifiers, bool set)
{
    if (modifiers & kQuireKeyByWords) {
        std::int16_t verb = direction > 0 ? kQuireCaretNextWord : kQuireCaretPreviousWord;
        if (modifiers & kQuireKeyExtend)
            verb = static_cast<std::int16_t>(verb | kQuireCaretExtend);
        quire_move_caret(document, verb, set);
        StLockedDocument d(document);
        return TypingInsertionPoint(d.Get());
    }
    if (modifiers & kQuireKeyExtend) {
        quire_move_selection(document, direction, modifiers, false);
        StLockedDocument d(document);
        const quire_selection_record* records = quire_selection_records(d.Get());
        if (d->selection_count == 0)
            return records[0].offset;
        // The records' order is not relied on: the answer is the outermost offset on the side of
        // travel.
        const std::int32_t count = quire_selection_record_count(d.Get());
        return direction < 0 ? std::min(records[0].offset, records[count - 1].offset)
                             : std::max(records[0].offset, records[count - 1].offset);
    }
    std::int32_t q = 0;
    {
        StLockedDocument locked(document);
        quire_document* d = locked.Get();
        // A range first collapses to the side of travel, and the step starts there: with 5 to 9
        // selected, right ends at 10 and left at 4 when each character is one byte.
        if (set && d->selection_count > 0) {
            const quire_selection_record* records = quire_selection_records(d);
            const std::int32_t count = quire_selection_record_count(d);
            const std::int32_t low = std::min(records[0].offset, records[count - 1].offset);
            const std::int32_t high = std::max(records[0].offset, records[count - 1].offset);
            quire_set_insertion(d, direction < 0 ? low : high);
        }
        const std::int32_t size = d->text_size;
        q = std::clamp(TypingInsertionPoint(d) + direction, 0, size);
        // The caret does not stop in front of a character that answers query 8. Stepping forward
        // from 10 with such a character at 11, q becomes 12; stepping back, the matching test
        // below moves q one further down.
        if (direction > 0 && q < size && quire_char_info_at(document, q, 8))
            ++q;
        // Goes on in the same direction until the position is neither inside a character nor in
        // protected text, or the text ends. 0 and text_size are always allowed, so the loop cannot
        // run out of the text.
        while (q > 0 && q < size) {
            const std::int32_t info = quire_char_info_at(document, q, 0x3200);
            const bool inside = (info & kContinuation) || IsProtected(d, q) ||
                                ((info & 0x0200) && (d->attributes & kTypingDoubleCrLf));
            if (!inside)
                break;
            q += direction;
        }
        q = std::clamp(q, 0, size);
        if (direction < 0 && q != 0 && quire_char_info_at(document, q, 8))
            --q;
        if (!set)
            quire_reset_insertion_style(d);
    }
    if (set)
        quire_set_selection(document, q, q, 0, true);
    return q;
}

// Works out a window point in the neighbouring line, at the caret's horizontal place, and lets
// quire_drag_select turn it into a selection.
void quire_step_caret_line(quire_document_ref document, std::int32_t direction,
                           std::int16_t modifiers)
{
    quire_point window{};
    {
        StLockedDocument locked(document);
        quire_document* d = locked.Get();
        quire_selection_record* records = quire_selection_records(d);
        const bool extend = modifiers & kQuireKeyExtend;
        quire_selection_record record = records[0];
        // A plain move starts from one end of the range, the second record going down and the
        // first going up, and collapses both records onto it before the click.
        if (!extend) {
            if (direction > 0 && d->selection_count > 0)
                records[0] = records[1];
            record = records[0];
            records[1] = records[0];
            d->selection_count = 0;
        } else if (d->selection_count > 0) {
            // With the arrow modifier, the end opposite the anchor moves: an anchor at or before
            // the first record means the last one does. Otherwise the direction picks the end.
            const bool last = (modifiers & kQuireKeyArrow) ? d->extend_anchor <= records[0].offset
                                                           : direction > 0;
            if (last)
                record = records[quire_selection_record_count(d) - 1];
        }
        // The piece index and caret distance used below are valid only once the record is
        // computed; this fills the local copy, not the stored record.
        if (record.flags & kQuireSelectionStale)
            quire_compute_selection_point(d, &record);

        std::int32_t index = 0;
        quire_text_block* block = quire_find_text_block(d, record.offset, &index, true, true);
        std::int32_t first = record.piece_index;
        std::int32_t line_start = 0;
        std::int32_t line_end = 0;
        // Moves first back to the line's first piece and answers how many pieces the line has.
        const std::int32_t pieces_in_line =
            quire_line_of_piece(d, block, &first, &line_start, &line_end);
        const quire_line_piece piece =
            quire_records_of<quire_line_piece>(block->lines)[record.piece_index];
        quire_unlock_memory(d->text_blocks);

        // The piece that starts the line above or below, if any.
        quire_line_piece target = piece;
        bool moved = false;
        // Builds the other block's lines before reading them, then looks the block up again, as
        // building may move the block array.
        const auto block_piece = [&](std::int32_t b, bool last_line) {
            quire_text_block* other = quire_records_of<quire_text_block>(d->text_blocks) + b;
            quire_build_block_lines(d, other, nullptr, false);
            other = quire_records_of<quire_text_block>(d->text_blocks) + b;
            const auto* pieces = quire_records_of<quire_line_piece>(other->lines);
            std::int32_t k = 0;
            if (last_line) {
                std::int32_t terminator = 0;
                // The last line is found from its end: the terminator, one piece back, then back
                // to the first piece of that line.
                while (pieces[terminator].flags != kQuirePieceTerminator)
                    ++terminator;
                k = std::max(terminator - 1, 0);
                quire_line_of_piece(d, other, &k, nullptr, nullptr);
            }
            return pieces[k];
        };
        const auto* pieces = quire_records_of<quire_line_piece>(
            (quire_records_of<quire_text_block>(d->text_blocks) + index)->lines);
        if (direction < 0) {
            if (first > 0) {
                std::int32_t k = first - 1;
                quire_text_block* here = quire_records_of<quire_text_block>(d->text_blocks) + index;
                quire_line_of_piece(d, here, &k, nullptr, nullptr);
                target = pieces[k];
                moved = true;
            } else if (index > 0) {
                target = block_piece(index - 1, true);
                moved = true;
            }
        } else {
            // With first at 4 and 3 pieces in the line, piece 7 starts the next line; a terminator
            // there means the next line is in the following block.
            const std::int32_t after = first + pieces_in_line;
            if (pieces[after].flags != kQuirePieceTerminator) {
                target = pieces[after];
                moved = true;
            } else if (index + 1 < quire_get_memory_count(d->text_blocks)) {
                target = block_piece(index + 1, false);
                moved = true;
            }
        }
        const std::int32_t unit = 1;
        // One unit below the line's top, so the click falls inside the line and not on its border.
        quire_point p{target.rect.top + unit, piece.rect.left + record.caret_distance};
        quire_rect area{};
        const quire_rect* rects = quire_records_of<quire_rect>(d->page_area) + 1;
        if (quire_count_shape_rects(d->page_area) > 0) {
            quire_area_page_rect(rects, d, target.area, &area);
            if (!moved || target.area == piece.area) {
                // With no line further on, an extending move runs to the area's left or right
                // edge, taking in the rest of the line.
                if (!moved && extend)
                    p.h = direction < 0 ? area.left + unit : area.right - unit;
            } else {
                // In another area the old horizontal place may lie outside, so it is pulled in: 50
                // becomes 101 in an area from 100 to 300. The inner max keeps the bounds in order
                // for a very narrow area, as std::clamp requires.
                p.h = std::clamp(p.h, area.left + unit,
                                 std::max(area.left + unit, area.right - unit));
            }
        }
        // From document to window coordinates: scroll off, origin on, and scaling last, since it
        // applies to the finished window point.
        window = {p.v - d->scroll_position.v + d->device.origin.v,
                  p.h - d->scroll_position.h + d->device.origin.h};
        quire_scale_point(&d->scaling, nullptr, &window);
    }
    // Press and release at the same point make a click; the modifiers carry the extension through
    // both.
    quire_drag_select(document, &window, kQuireMouseDown, modifiers, 0, false);
    quire_drag_select(document, &window, kQuireMouseUp, modifiers, 0, false);
}

// A class without the quote bit leaves the bytes and the length untouched, so the typed character
// goes in as it is.
void quire_default_smart_quote(quire_document_ref document, std::int32_t offset,
                               std::int32_t class_bits, std::uint8_t* out, std::int16_t* out_length)
{
    if (!(class_bits & kQuoteClass))
        return;
    StLockedDocument locked(document);
    quire_document* d = locked.Get();
    quire_text_block block{};
    quire_get_text_block(document, offset, &block, true);
    // A quote at the start of its block opens, as no character of the block comes before it.
    bool opening = offset <= block.start;
    if (!opening) {
        std::int32_t at = offset - 1;
        std::int32_t answer = quire_char_info_at(document, at, 0x3501);
        // Steps back over continuation bytes to the start of the character before the quote, but
        // not beyond the block.
        while (at > block.start && (answer & kContinuation)) {
            --at;
            answer = quire_char_info_at(document, at, 0x3501);
        }
        // Bit 0x1 marks a blank, so a quote after "say " opens and one after "say" closes. An
        // apostrophe inside a word therefore becomes the right single quote.
        opening = answer & 1;
    }
    const bool single = class_bits & kSingleQuoteClass;
    const int which = single ? (opening ? kQuireLeftSingleQuoteDef : kQuireRightSingleQuoteDef)
                             : (opening ? kQuireLeftDoubleQuoteDef : kQuireRightDoubleQuoteDef);
    const quire_char_definition& definition = d->globals->definitions[which];
    // Three bytes at most, the same limit quire_insert_keys sets on the length, so its four-byte
    // buffer is large enough.
    const std::int16_t length = std::min<std::int16_t>(definition.length, 3);
    std::memcpy(out, definition.bytes, length);
    *out_length = length;
}
