/*
 * Lets stretches of text stand for embedded items, by taking the place of the default procedures
 * in the style that carries the item. Initialising takes the line metrics from the record,
 * measuring spreads the item's width over its bytes, and drawing and mouse tracking rebuild the
 * item's rect and send a message through quire_call_embed_proc. Text items go back to the
 * document's default measure and draw procedures, with their own text in place of the bytes in the
 * document. The duplicate and delete procedures count the styles that use a record, and the record
 * is freed when the count runs out.
 */
#include "QuireEmbedStyleProcs.h"

#include "QuireDocument.h"
#include "QuireEmbedIdentifiers.h"
#include "QuireEmbedPlacement.h"
#include "QuireEmbeds.h"
#include "QuireGeometry.h"
#include "QuireGlobals.h"
#include "QuireMeasuring.h"
#include "QuireMemory.h"
#include "QuirePositions.h"
#include "QuireQueries.h"
#include "QuireSelection.h"
#include "QuireSelectionRecord.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

namespace {

// A style duplicated under this verb gets no new id and counts no use of its record.
constexpr std::int16_t kVerbNoCopy = 8;
constexpr std::int16_t kVerbPaste = 5;
constexpr std::int16_t kVerbPasteOther = 6;
// Only this verb and the next give up a use of the record; a delete call with another verb leaves
// the count alone.
constexpr std::int16_t kVerbRecordRemoved = 10;
constexpr std::int16_t kVerbDocumentGoing = 11;
constexpr std::uint32_t kStyleProcHighlightStates = 0x30000;
constexpr std::int16_t kEventDown = 0;
constexpr std::int16_t kEventStillDown = 1;
constexpr std::int32_t kDoubleClick = 0x0002;
// These come to 0x30280E: 0x2004 and 0x200A give 0x200E, 0x800 makes it 0x280E, and the two high
// flags add 0x300000.
constexpr std::uint32_t kEmbedStyleBits = kQuireStyleEmbed | kQuireStyleTextEmbed |
                                          kQuireStyleRangeProc | kQuireStyleHasMetrics |
                                          kQuireStyleEmbedAttached;

quire_embed_record* StyledEmbedRecordOf(quire_memory_ref ref)
{
    return quire_records_of<quire_embed_record>(ref);
}

bool IsText(const quire_embed_record* r)
{
    const std::int32_t type = quire_embed_type(r);
    return type == kQuireEmbedText || type == kQuireEmbedCountedText;
}

// The bytes of a text item: inline, or in its data ref.
std::vector<std::uint8_t> ItemText(const quire_embed_record* r)
{
    if (r->data) {
        auto ref = reinterpret_cast<quire_memory_ref>(r->data);
        const std::uint8_t* bytes = quire_memory_data(ref);
        return {bytes, bytes + quire_get_memory_byte_size(ref)};
    }
    const auto* bytes = r->inline_data;
    // Inline text ends at its first zero byte. At most 42 bytes are put into the 44-byte field,
    // and without a zero the search stops at the field's end.
    const auto length =
        static_cast<std::size_t>(std::find(bytes, bytes + kQuireEmbedInlineBytes, 0) - bytes);
    return {bytes, bytes + length};
}

std::vector<std::uint8_t> TextToDraw(quire_document_ref document, quire_style_info* style,
                                     quire_memory_ref record)
{
    std::vector<std::uint8_t> text = ItemText(StyledEmbedRecordOf(record));
    if (quire_embed_type(StyledEmbedRecordOf(record)) == kQuireEmbedCountedText) {
        // Five bytes of text become six with the closing zero, and the answer is held to 0 to 5,
        // so that neither a negative nor an oversized answer of the embed procedure reaches past
        // the text.
        text.push_back(0);
        const std::int32_t length = quire_call_embed_proc(
            document, style, record, kQuireEmbedMsgTextLength,
            reinterpret_cast<std::intptr_t>(text.data()), StyledEmbedRecordOf(record)->data_size);
        text.resize(static_cast<std::size_t>(
            std::clamp<std::int32_t>(length, 0, static_cast<std::int32_t>(text.size()) - 1)));
    }
    return text;
}

// The style as its text item's own text is measured and drawn in: one byte
// a character, with the default procedures.
quire_style_info PlainText(const quire_style_info& style)
{
    // The change is made on a copy, because the walker's own style still needs its char_bytes to
    // split a byte count into items.
    quire_style_info plain = style;
    plain.char_bytes = 0;
    return plain;
}

quire_style_procs DefaultProcs(quire_document_ref document)
{
    // The procedures are copied out under the lock, so callers run them after it is released.
    StLockedDocument d(document);
    return d->globals->default_style.procs;
}

} // namespace

std::int32_t quire_embed_full_width(const quire_embed_record* r)
{
    // measure_width can widen the item but not narrow it: width 30, measure_width 36 and side
    // insets of 1 give 38.
    const std::int32_t width = r->measure_width > r->width ? r->measure_width : r->width;
    return width + r->insets[2] + r->insets[3];
}

void quire_embed_item_rect(const quire_embed_record* r, std::int32_t left, std::int32_t baseline_v,
                           std::int32_t piece_top, std::int32_t piece_bottom, quire_rect* out)
{
    quire_rect rect{};
    rect.left = left;
    // The side insets are part of the full width and come off again below, which leaves the item's
    // own width: left 100 and width 30 with insets of 1 give 101 to 131.
    rect.right = left + quire_embed_full_width(r);
    // An item with style metrics takes the height of the piece it stands in; others are placed
    // from the baseline by their descent.
    if (r->type_word & kQuireEmbedStyleMetrics) {
        rect.top = piece_top;
        rect.bottom = piece_bottom;
    } else {
        rect.bottom = baseline_v + r->descent;
        rect.top = rect.bottom - r->height;
    }
    rect.top += r->insets[0];
    rect.left += r->insets[2];
    rect.right -= r->insets[3];
    rect.bottom -= r->insets[1];
    *out = rect;
}

std::int32_t quire_embed_init_style(quire_document_ref document, quire_style_info* style,
                                    quire_font_info* font)
{
    const quire_style_procs defaults = DefaultProcs(document);
    std::int32_t result = 0;
    // The default goes first: its metrics stay for items that keep them and are overwritten for
    // the rest.
    if (defaults.init_style)
        result = defaults.init_style(document, style, font);
    if (!style->embed_ref)
        return result;
    const quire_embed_record* r = StyledEmbedRecordOf(style->embed_ref);
    // Items sized by their style, and items asked to keep the style's
    // metrics, leave them as the default set them.
    if (!(r->type_word & (kQuireEmbedStyleMetrics | kQuireEmbedOwnMetrics))) {
        // Height 20, descent 5 and insets of 1 give an ascent of 16 and a descent of 6 less the
        // leading. The leading comes off so that descent and leading together make up the item's
        // 6.
        style->ascent = static_cast<std::int16_t>(r->height + r->insets[0] - r->descent);
        style->descent = static_cast<std::int16_t>(r->descent + r->insets[1] - style->leading);
    }
    style->style_flags |= kQuireStyleHasMetrics;
    return result;
}

void quire_embed_measure(quire_document_ref document, quire_style_walker* walker,
                         const std::uint8_t* bytes, std::int32_t count, std::int32_t extra,
                         std::int32_t* positions, std::uint16_t* types, std::int32_t flags,
                         std::int32_t offset, std::int32_t mode, std::int32_t end_flag)
{
    quire_style_info* style = walker->style;
    quire_memory_ref record = style->embed_ref;
    // Without a record there is no width to share out, so the bytes are measured as hidden and no
    // message is sent.
    if (!record) {
        quire_fill_hidden_positions(positions, types, count);
        return;
    }
    if (IsText(StyledEmbedRecordOf(record))) {
        const std::vector<std::uint8_t> text = TextToDraw(document, style, record);
        // The minimum width stands only when there is no text to measure; a measured text replaces
        // it even when it is narrower.
        std::int32_t width = StyledEmbedRecordOf(record)->minimum_width;
        const quire_style_procs defaults = DefaultProcs(document);
        if (!text.empty() && defaults.measure) {
            const auto length = static_cast<std::int32_t>(text.size());
            // One more position than there are bytes: the left edge of each byte and the end of
            // the last, so that the width is the last position less the first.
            std::vector<std::int32_t> measured(text.size() + 1, 0);
            std::vector<std::uint16_t> measured_types(text.size(), 0);
            quire_style_info plain = PlainText(*style);
            quire_style_walker text_walker = *walker;
            text_walker.style = &plain;
            defaults.measure(document, &text_walker, text.data(), length, 0, measured.data(),
                             measured_types.data(), 0, offset, 0, -1);
            width = measured[text.size()] - measured[0];
        }
        // The width is kept in the record, where quire_embed_full_width reads it both below and
        // when drawing, so a text item has to be measured before its rect is right.
        StyledEmbedRecordOf(record)->width = width;
    }
    // The procedure hears of the measuring before the width is read, so a size it changes in the
    // record counts in this same pass. Mode 1 measures without telling it.
    if (mode != 1)
        quire_call_embed_proc(document, style, record, kQuireEmbedMsgMeasured,
                              reinterpret_cast<std::intptr_t>(positions), count);
    const std::int32_t whole = quire_embed_full_width(StyledEmbedRecordOf(record));
    // With char_bytes 1 each two bytes are one item. Two items 21 wide over 4 bytes give 42 / 4 =
    // 10 a byte, and the last position is then set to 42, so that the lost remainder does not
    // shift what follows.
    const std::int32_t items = count / (style->char_bytes + 1);
    const std::int32_t share = count > 0 ? items * whole / count : 0;
    for (std::int32_t i = 0; i < count; ++i)
        positions[i + 1] = positions[i] + share;
    if (count > 0)
        positions[count] = positions[0] + items * whole;
    if (types) {
        StLockedDocument d(document);
        // The types are worked out on a copy, so the positions already shared out cannot change.
        std::vector<std::int32_t> scratch(positions, positions + count + 1);
        quire_char_types(d->globals, bytes, count, scratch.data(), types);
    }
    (void)extra;
    (void)flags;
    (void)end_flag;
}

void quire_embed_draw_text(quire_document_ref document, quire_style_walker* walker,
                           const std::uint8_t*, std::int32_t, std::int32_t count,
                           quire_draw_record* line, std::int32_t extra, std::int16_t mode)
{
    quire_style_info* style = walker->style;
    quire_memory_ref record = style->embed_ref;
    if (!record || !line)
        return;
    quire_rect rect{};
    quire_embed_item_rect(StyledEmbedRecordOf(record), line->base.h, line->base.v, line->rect.top,
                          line->rect.bottom, &rect);
    {
        StLockedDocument d(document);
        // Scaled once the rect is complete, so that insets and descent scale along with the item.
        quire_scale_rect(&d->scaling, nullptr, &rect);
    }
    // The procedures get a copy of the piece that holds the item's rect; the caller's piece keeps
    // its own.
    quire_draw_record item = *line;
    item.rect = rect;
    const std::int32_t items = std::max<std::int32_t>(count / (style->char_bytes + 1), 1);
    if (IsText(StyledEmbedRecordOf(record))) {
        const std::vector<std::uint8_t> text = TextToDraw(document, style, record);
        const quire_style_procs defaults = DefaultProcs(document);
        if (text.empty() || !defaults.draw_text)
            return;
        quire_style_info plain = PlainText(*style);
        quire_style_walker text_walker = *walker;
        text_walker.style = &plain;
        for (std::int32_t i = 0; i < items; ++i)
            defaults.draw_text(document, &text_walker, text.data(), 0,
                               static_cast<std::int32_t>(text.size()), &item, extra, mode);
        return;
    }
    quire_call_embed_proc(document, style, record, kQuireEmbedMsgDraw,
                          reinterpret_cast<std::intptr_t>(&item), mode);
}

void quire_embed_duplicate(quire_document_ref, quire_document_ref document, std::int16_t verb,
                           quire_memory_ref, void* record)
{
    auto* style = static_cast<quire_style_info*>(record);
    if (verb == kVerbNoCopy || !style->embed_ref)
        return;
    // The new id comes from the receiving document, also when the record is shared, so that two
    // styles with one record can still be told apart.
    style->longs24_tail[kQuireStyleEmbedId] = quire_next_chain_number(document);
    quire_embed_record* r = StyledEmbedRecordOf(style->embed_ref);
    if ((r->type_word & kQuireEmbedCopyOnPaste) &&
        (verb == kVerbPaste || verb == kVerbPasteOther)) {
        quire_memory_globals* memory = quire_get_memory_globals(style->embed_ref);
        quire_memory_ref copy = quire_duplicate_memory(style->embed_ref);
        quire_set_memory_id(copy, quire_new_memory_id(memory));
        quire_embed_record* c = StyledEmbedRecordOf(copy);
        // The copy is carried by this style alone; its chain stays with the
        // original.
        c->use_count = 1;
        c->next = nullptr;
        {
            StLockedDocument d(document);
            // A serial of its own, because quire_embed_record_identifier answers it and two
            // records under one number would pass for the same.
            c->serial = quire_new_embed_serial(d->globals);
        }
        style->embed_ref = copy;
        // Until this message the copy holds the same data refs as the original, and the default
        // procedure answers by duplicating them. A caller's procedure has to do as much, or both
        // records would free the same refs.
        quire_call_embed_proc(document, style, copy, kQuireEmbedMsgDuplicate, verb, 0);
        return;
    }
    // The record is shared: this use is given back in quire_embed_delete_style.
    r->use_count += 1;
}

void quire_embed_delete_style(quire_document_ref document, quire_globals*, std::int16_t verb,
                              quire_memory_ref, void* record)
{
    auto* style = static_cast<quire_style_info*>(record);
    if ((verb != kVerbRecordRemoved && verb != kVerbDocumentGoing) || !style->embed_ref)
        return;
    quire_memory_ref embed = style->embed_ref;
    quire_embed_record* r = StyledEmbedRecordOf(embed);
    r->use_count -= 1;
    // Other styles still carry the record. One made shared starts its count at 1, so it does not
    // reach 0 with the last style.
    if (r->use_count > 0)
        return;
    style->embed_ref = nullptr;
    // The style has let go of the record, so it is passed separately. If the default procedure
    // answers, the data is freed and its fields are cleared here, and the disposing below frees
    // nothing twice.
    quire_call_embed_proc(document, style, embed, kQuireEmbedMsgDispose, 0, 0);
    // Whatever the caller's procedure left is the engine's to free.
    quire_dispose_embed_ref(embed);
}

std::int32_t quire_embed_clear_mark(quire_document_ref document, quire_style_info* style,
                                    std::int32_t)
{
    // The use count is not touched: uses are counted by the duplicate and delete procedures, and
    // this runs on a style copy.
    style->embed_ref = nullptr;
    style->embed_proc = 0;
    std::fill(std::begin(style->longs24_tail), std::end(style->longs24_tail), 0);
    style->style_flags &= ~kEmbedStyleBits;
    style->char_bytes = 0;
    style->styles[kQuireEmbedCallerValue] = 0;
    // This replaces the present procedure as well, so the cleared style goes on with the default
    // adjustment.
    style->procs = DefaultProcs(document);
    return 1;
}

std::int32_t quire_embed_first_clear_mark(quire_document_ref, quire_style_info* style, std::int32_t)
{
    // The first call leaves the item on the style, and the call after it, now to
    // quire_embed_clear_mark, takes the item off.
    style->procs.adjust_insertion_style = quire_embed_clear_mark;
    return 1;
}

std::int32_t quire_embed_char_info(quire_document_ref, quire_style_walker*,
                                   const std::uint8_t* bytes, std::int32_t, std::int32_t,
                                   std::int32_t, std::int32_t position, std::int32_t mask)
{
    // The answer holds no bit that the mask does not ask for. Bytes other than the two brackets
    // give 0.
    if (bytes[position] == ']')
        return mask & 0x1036;
    if (bytes[position] == '[')
        return mask & 0x0806;
    return 0;
}

std::int32_t quire_embed_track(quire_document_ref document, std::int16_t event,
                               quire_selection_record* tracked, quire_selection_record* hit,
                               quire_style_walker* walker, const std::uint8_t*, quire_line_piece*,
                               std::int32_t modifiers, std::int32_t item_value)
{
    quire_style_info* style = walker->style;
    if (!style->embed_ref)
        return 0;
    std::int32_t message = kQuireEmbedMsgMouseOther;
    bool send = true;
    // A held button is reported without a hit test; a press must pass one first, and other events
    // go out as message 10.
    if (event == kEventStillDown) {
        message = kQuireEmbedMsgMouseVerb1;
    } else if (event == kEventDown) {
        // A plain or double click inside the item's own rect; anything else
        // on it tracks as text.
        quire_rect rect{};
        quire_embed_rect(document, style->embed_ref, tracked->offset, &rect);
        quire_point at{hit->hit_v, hit->hit_h};
        {
            StLockedDocument d(document);
            // Device origin and display offset bring the hit into the window coordinates that
            // quire_embed_rect answers in: hit_h 50, origin 10 and offset 20 give 40 before
            // scaling.
            at.h += d->device.origin.h - d->display_offset.h;
            at.v += d->device.origin.v - d->display_offset.v;
            quire_scale_point(&d->scaling, nullptr, &at);
        }
        // Modifiers of 0x0002 leave 0 after the mask and send message 11. With another bit set as
        // well nothing is sent, and the result of 0 takes the on-item mark off.
        send = quire_point_in_rect(&at, &rect) && (modifiers & ~kDoubleClick) == 0;
        message =
            (modifiers & kDoubleClick) ? kQuireEmbedMsgMouseModified : kQuireEmbedMsgMouseDown;
    }
    const std::int32_t result =
        send ? quire_call_embed_proc(document, style, style->embed_ref, message,
                                     reinterpret_cast<std::intptr_t>(hit), item_value)
             : 0;
    // The records are fetched after the message, because the procedure may change the selection
    // itself, as the default one does on a press.
    StLockedDocument d(document);
    if (quire_get_memory_count(d->selections) < 2)
        quire_set_memory_count(d->selections, 2);
    auto* records = quire_records_of<quire_selection_record>(d->selections);
    for (std::int32_t i = 0; i < 2; ++i) {
        if (result != 0)
            records[i].flags |= kQuireSelectionOnItem;
        else
            records[i].flags &= static_cast<std::uint16_t>(~kQuireSelectionOnItem);
    }
    return result;
}

void quire_embed_range_hook(quire_document_ref document, quire_style_walker* walker,
                            std::int32_t start, std::int32_t end, std::int16_t)
{
    quire_style_info* style = walker->style;
    if (!style->embed_ref)
        return;
    std::uint32_t attributes = 0;
    {
        // The lock covers just the reading, so the procedure is called without it.
        StLockedDocument d(document);
        attributes = d->attributes;
    }
    const std::int32_t message =
        (attributes & kStyleProcHighlightStates) ? kQuireEmbedMsgActive : kQuireEmbedMsgInactive;
    quire_call_embed_proc(document, style, style->embed_ref, message, start, end);
}
