/*
 * Makes, frees, attaches, inserts and finds embedded items. quire_new_embed_ref copies the
 * caller's data into a record, or keeps just the pointer, by type; quire_attach_embed writes the
 * record into a style with the item procedures. That style then goes into the style table and onto
 * text, either on new bracket pairs or over text already there. Attaching counts no use of the
 * record: the count moves as styles enter and leave the table. Lookups go from runs or table to
 * style to record, and messages pass through quire_call_embed_proc, which falls back on
 * quire_default_embed_proc.
 */
#include "QuireEmbeds.h"

#include "QuireDeletion.h"
#include "QuireDocuments.h"
#include "QuireEmbedIdentifiers.h"
#include "QuireEmbedKeys.h"
#include "QuireEmbedStyleProcs.h"
#include "QuireFailure.h"
#include "QuireInsertion.h"
#include "QuireKeyedStreams.h"
#include "QuireMemory.h"
#include "QuirePictures.h"
#include "QuireQueries.h"
#include "QuireRecords.h"
#include "QuireRuns.h"
#include "QuireSelection.h"
#include "QuireSelectionRecord.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <vector>

namespace {

constexpr std::uint16_t kEmbedNeverPurge = 0xFF;
constexpr std::int16_t kAddStyleVerb = 9;
constexpr std::int32_t kEmbedHighlightStates = 0x30000;

quire_embed_record* EmbedRecordOf(quire_memory_ref ref)
{
    return quire_records_of<quire_embed_record>(ref);
}

// The data of these types is a pointer of the caller's: it is stored as given, and neither
// duplicated nor freed with the record.
bool IsForeignData(std::int32_t type)
{
    return type == kQuireEmbedPointer || (type >= 21 && type <= 26) || type == 28 || type == 29 ||
           type == kQuireEmbedForeign;
}

bool IsTextType(std::int32_t type)
{
    return type == kQuireEmbedText || type == kQuireEmbedCountedText;
}

// With null bytes the ref is still made at the full count, and nothing is copied into it.
quire_memory_ref BytesRef(quire_memory_globals* memory, std::int32_t id, const void* bytes,
                          std::int32_t count)
{
    quire_memory_ref ref = quire_new_memory_with_id(memory, 1, count, 0, id, true);
    if (bytes && count > 0)
        std::memcpy(quire_memory_data(ref), bytes, static_cast<std::size_t>(count));
    return ref;
}

// The copy takes the id passed in, which callers draw from the owning record, so a record and the
// refs it owns share one memory id.
quire_memory_ref CopyRef(quire_memory_ref source, std::int32_t id)
{
    if (!source)
        return nullptr;
    quire_memory_ref copy = quire_duplicate_memory(source);
    quire_set_memory_id(copy, id);
    return copy;
}

// Descent from a 16.16 argument: a percentage of the height when not
// negative, else minus the descent itself; rounded.
std::int32_t DescentFrom(std::int32_t height, std::int32_t argument)
{
    // 25 percent arrives as 25 * 65536 = 1638400. A height of 40 gives 65536000 / 100 = 655360,
    // and with the rounding half added the shift leaves 10. The product needs 64 bits: a height of
    // 2000 would already overflow 32.
    if (argument >= 0)
        return static_cast<std::int32_t>(
            (static_cast<std::int64_t>(height) * argument / 100 + 0x8000) >> 16);
    // A descent of 5.5 arrives as -360448; 360448 + 32768 = 393216, which shifts to 6.
    return static_cast<std::int32_t>((-static_cast<std::int64_t>(argument) + 0x8000) >> 16);
}

// Takes the caller's data into the record by type; answers the rect the
// data gives (empty when none).
quire_rect TakeData(quire_embed_record* r, quire_memory_globals* memory, std::int32_t id,
                    const void* data)
{
    quire_rect rect{};
    const std::int32_t type = quire_embed_type(r);
    switch (type) {
    case kQuireEmbedBox:
    case kQuireEmbedRoundBox:
    case kQuireEmbedInsetBox:
    case kQuireEmbedPlainBox:
        if (type == kQuireEmbedInsetBox && r->data_size == 0)
            r->data_size = 16;
        // The data of a box type is just a rect. quire_new_embed_ref stores it inline once it is
        // moved to the origin.
        if (data)
            std::memcpy(&rect, data, sizeof rect);
        break;
    case kQuireEmbedNumber:
        // The pointer's value is itself the number, so there is nothing to own or free.
        r->data = reinterpret_cast<std::intptr_t>(data);
        break;
    case kQuireEmbedBitmap:
    case kQuireEmbedLinePicture:
    case kQuireEmbedPlatformPicture:
    case kQuireEmbedElementPicture:
    case kQuireEmbedCountedData: {
        // The data is a memory ref that stays the caller's; the record owns a duplicate. A null
        // ref leaves the record without data and without a rect.
        auto* source = static_cast<quire_memory_ref>(const_cast<void*>(data));
        r->data = reinterpret_cast<std::intptr_t>(CopyRef(source, id));
        if (!source)
            break;
        const unsigned char* bytes = quire_memory_data(source);
        const std::int32_t count = quire_get_memory_byte_size(source);
        // The byte count is checked before a header is read. A shorter block is still kept, but
        // gives no rect and therefore no size.
        if (type == kQuireEmbedBitmap && count >= kQuireBitmapHeader)
            std::memcpy(&rect, bytes + kQuireBitmapBoundsAt, sizeof rect);
        else if ((type == kQuireEmbedLinePicture || type == kQuireEmbedElementPicture) &&
                 count >= static_cast<std::int32_t>(sizeof(quire_line_picture))) {
            quire_line_picture header{};
            std::memcpy(&header, bytes, sizeof header);
            rect = {0, 0, header.height, header.width};
        }
        break;
    }
    case kQuireEmbedBoxRecord:
        if (data) {
            quire_embed_box box{};
            std::memcpy(&box, data, sizeof box);
            rect = box.rect;
            // The nested ref is duplicated as well, so the record owns two refs here, and both
            // freeing and duplicating have to treat both.
            box.data = CopyRef(box.data, id);
            quire_memory_ref ref = quire_new_memory_with_id(memory, sizeof box, 1, 0, id, true);
            *quire_records_of<quire_embed_box>(ref) = box;
            r->data = reinterpret_cast<std::intptr_t>(ref);
        }
        break;
    case kQuireEmbedText:
    case kQuireEmbedCountedText:
        // A text of 42 bytes stays in the record, one of 43 gets a ref of its own. ItemText tells
        // the two cases apart by whether data is set.
        if (r->data_size <= kQuireEmbedInlineText) {
            if (data && r->data_size > 0)
                std::memcpy(r->inline_data, data, static_cast<std::size_t>(r->data_size));
        } else {
            r->data = reinterpret_cast<std::intptr_t>(BytesRef(memory, id, data, r->data_size));
        }
        break;
    case kQuireEmbedNone:
    case kQuireEmbedNumbers:
        break;
    default:
        if (IsForeignData(type))
            r->data = reinterpret_cast<std::intptr_t>(data);
        else if (r->data_size > 0)
            // No data is no ref: an empty ref would be saved as nothing at all.
            r->data = reinterpret_cast<std::intptr_t>(BytesRef(memory, id, data, r->data_size));
        break;
    }
    return rect;
}

void FreeOwnedData(quire_embed_record* r)
{
    const std::int32_t type = quire_embed_type(r);
    // Caller's pointers and plain numbers are left out, since they are not memory refs and must
    // not be disposed as such.
    if (r->data && !IsForeignData(type) && type != kQuireEmbedNumber && type != kQuireEmbedNone &&
        type != kQuireEmbedNumbers) {
        auto ref = reinterpret_cast<quire_memory_ref>(r->data);
        if (type == kQuireEmbedBoxRecord)
            quire_dispose_memory_or_null(quire_records_of<quire_embed_box>(ref)->data);
        quire_dispose_memory(ref);
    }
    // Cleared because deleting a style can bring two dispose messages for one record.
    r->data = 0;
    r->second_data = quire_dispose_memory_or_null(r->second_data);
    // A chained record goes with the record it hangs from.
    while (quire_memory_ref next = r->next) {
        quire_embed_record* chained = EmbedRecordOf(next);
        // Each link is unhooked and its own next cleared before the recursive call, so the
        // recursion goes one level deep however long the chain is.
        r->next = chained->next;
        chained->next = nullptr;
        FreeOwnedData(chained);
        quire_dispose_memory(next);
    }
}

// Works on a record that is a byte copy and still shares its refs with the original: each owned
// ref is replaced by a duplicate. The chain is not handled here; quire_embed_duplicate cuts it
// from the copy before it sends the message.
void DuplicateOwnedData(quire_embed_record* r, std::int32_t id)
{
    const std::int32_t type = quire_embed_type(r);
    if (r->data && !IsForeignData(type) && type != kQuireEmbedNumber && type != kQuireEmbedNone &&
        type != kQuireEmbedNumbers) {
        auto ref = CopyRef(reinterpret_cast<quire_memory_ref>(r->data), id);
        if (type == kQuireEmbedBoxRecord) {
            quire_embed_box* box = quire_records_of<quire_embed_box>(ref);
            // Up to here the duplicated box still names the nested ref of the original.
            box->data = CopyRef(box->data, id);
        }
        r->data = reinterpret_cast<std::intptr_t>(ref);
    }
    r->second_data = CopyRef(r->second_data, id);
}

quire_memory_ref LineListOf(quire_document_ref document)
{
    StLockedDocument d(document);
    return d->device.line_list;
}

void DrawByType(quire_document_ref document, quire_embed_record* r, const quire_rect& rect)
{
    quire_memory_ref list = LineListOf(document);
    // Without a line list there is nowhere to put the drawing.
    if (!list)
        return;
    const std::int32_t type = quire_embed_type(r);
    switch (type) {
    case kQuireEmbedBox:
    case kQuireEmbedRoundBox:
    case kQuireEmbedInsetBox:
    case kQuireEmbedPlainBox:
        quire_draw_picture_box(list, type == kQuireEmbedPlainBox ? 0 : type,
                               type == kQuireEmbedInsetBox ? r->data_size >> 16 : 0, &rect);
        break;
    case kQuireEmbedLinePicture:
        quire_draw_line_picture(list, reinterpret_cast<quire_memory_ref>(r->data), &rect);
        break;
    case kQuireEmbedElementPicture:
        quire_draw_element_picture(list, reinterpret_cast<quire_memory_ref>(r->data), &rect, true,
                                   true);
        break;
    // Nothing is drawn for these here. Text items are drawn by quire_embed_draw_text, which
    // returns before it would send a draw message.
    case kQuireEmbedBitmap:
    case kQuireEmbedPlatformPicture:
    case kQuireEmbedText:
    case kQuireEmbedCallerData:
    case kQuireEmbedCountedText:
    case kQuireEmbedNone:
    case kQuireEmbedNumbers:
        break;
    default:
        // Placeholders: a frame; their labels are measured, never drawn.
        if (!IsForeignData(type))
            quire_draw_picture_box(list, 0, 0, &rect);
        break;
    }
}

std::int32_t EmbedIdOf(const quire_embed_record* r)
{
    // owner_style is set by quire_call_embed_proc for the length of a call. Without it the answer
    // is 0, which quire_embed_track takes as not on the item.
    return r->owner_style ? r->owner_style->longs24_tail[kQuireStyleEmbedId] : 0;
}

// Selects the two characters of the item whose style has the embed id.
void SelectItem(quire_document_ref document, std::int32_t id)
{
    StLockedDocument d(document);
    const auto* runs = quire_records_of<quire_run>(d->style_runs);
    const std::int32_t count = quire_get_memory_count(d->style_runs);
    // The last run only marks where the one before it ends, so the loop stops short of it. If no
    // run matches, the selection stays as it was.
    for (std::int32_t i = 0; i + 1 < count; ++i) {
        const quire_style_info& style =
            quire_records_of<quire_style_info>(d->style_table)[runs[i].index];
        if (!style.embed_ref || style.longs24_tail[kQuireStyleEmbedId] != id ||
            runs[i].offset >= d->text_size)
            continue;
        if (quire_get_memory_count(d->selections) < 2)
            quire_set_memory_count(d->selections, 2);
        auto* s = quire_records_of<quire_selection_record>(d->selections);
        s[0].offset = runs[i].offset;
        // char_bytes is one less than the item's bytes: a run at 10 with char_bytes 1 is selected
        // from 10 to 12, cut off at the end of the text.
        s[1].offset = std::min(runs[i].offset + style.char_bytes + 1, d->text_size);
        s[0].flags |= kQuireSelectionStale;
        s[1].flags |= kQuireSelectionStale;
        d->selection_count = 1;
        return;
    }
}

quire_selection_record* Selections(quire_document* d)
{
    return quire_records_of<quire_selection_record>(d->selections);
}

void EmptySelectionTo(quire_document* d, std::int32_t offset)
{
    d->selection_count = 0;
    quire_selection_record* point = Selections(d);
    point->offset = offset;
    point->flags |= kQuireSelectionStale;
    d->extend_anchor = offset;
}

// Walks the items of [start, end): fn(offset, style index, style) answers
// true to stop; answers whether it stopped.
template <typename Fn>
bool ForEachItem(quire_document* d, std::int32_t start, std::int32_t end, Fn&& fn)
{
    const auto* runs = quire_records_of<quire_run>(d->style_runs);
    const std::int32_t count = quire_get_memory_count(d->style_runs);
    // The runs are in offset order: the walk starts at the run holding start
    // (the runs before it end by then) and stops at the first run from end
    // on, so that it costs the runs of the range, not of the text.
    std::int32_t first = 0;
    // With runs at 0, 10, 20 and an end mark at 50, a start of 12 first tries index 1 (10, kept)
    // and then index 2 (20, too far), and settles on 1. The middle is rounded up so that first
    // moves on when just two candidates are left.
    for (std::int32_t high = count - 2; first < high;) {
        const std::int32_t middle = (first + high + 1) / 2;
        if (runs[middle].offset <= start)
            first = middle;
        else
            high = middle - 1;
    }
    for (std::int32_t i = first; i + 1 < count; ++i) {
        const std::int32_t run_start = runs[i].offset;
        const std::int32_t run_end = std::min(runs[i + 1].offset, d->text_size);
        if (run_start >= end)
            break;
        if (run_end <= start)
            continue;
        const std::uint16_t index = runs[i].index;
        quire_style_info style{};
        // The style is copied out, so neither fn nor the step below depends on the table staying
        // in place.
        quire_get_record(d->style_table, index, &style);
        if (!style.embed_ref)
            continue;
        // One run can hold several items: with char_bytes 1 a run from 10 to 16 has items at 10,
        // 12 and 14. An item belongs to the range by its first byte, so a start of 11 begins with
        // the item at 12.
        const std::int32_t step = style.char_bytes + 1;
        for (std::int32_t at = run_start; at < run_end; at += step) {
            if (at < start || at >= end)
                continue;
            if (fn(at, index, style))
                return true;
            // Fetched again after fn, which is free to do work that moves the runs.
            runs = quire_records_of<quire_run>(d->style_runs);
        }
    }
    return false;
}

void RangeOf(quire_document* d, const std::int32_t* range, std::int32_t* start, std::int32_t* end)
{
    // The ends may come in either order and lie outside the text: 90 and -5 in a text of 40 give 0
    // to 40. Without a range the whole text is meant.
    if (range) {
        *start = std::clamp(std::min(range[0], range[1]), 0, d->text_size);
        *end = std::clamp(std::max(range[0], range[1]), 0, d->text_size);
    } else {
        *start = 0;
        *end = d->text_size;
    }
}

// Every style field attach changes, selected in the mask.
void MarkAttachFields(quire_style_info* mask)
{
    // The fields filled with ones are those quire_attach_embed writes; a field added there needs
    // its mark here too.
    quire_init_style_mask(mask, 0);
    std::memset(&mask->embed_proc, 0xFF, sizeof mask->embed_proc);
    std::memset(mask->longs24_tail, 0xFF, sizeof mask->longs24_tail);
    std::memset(&mask->embed_ref, 0xFF, sizeof mask->embed_ref);
    mask->styles[kQuireEmbedCallerValue] = -1;
    mask->char_bytes = -1;
    mask->style_flags = 0xFFFFFFFF;
    std::memset(&mask->procs, 0xFF, sizeof mask->procs);
}

// quire_change_runs takes the new style index from here. It travels in or_flags and the old run is
// ignored, so the whole range ends up in one style.
std::uint16_t TakeEmbedStyleIndex(quire_change_info* change, quire_run)
{
    return static_cast<std::uint16_t>(change->or_flags);
}

// An item whose kind shares equal records is carried by a style of its own
// that takes the existing record: entering the table counts that use, so
// the count stays the number of styles carrying the record and the record
// goes with the last of them.
void ShareAnEqualRecord(quire_document_ref document, quire_memory_ref record,
                        quire_style_info& style)
{
    if (!(EmbedRecordOf(record)->type_word & kQuireEmbedShareEqual))
        return;
    if (quire_memory_ref found = quire_find_equal_embed(document, record, nullptr)) {
        // The record passed in is gone after this, so callers must go on with style.embed_ref and
        // not with their own ref.
        quire_dispose_embed_ref(record);
        style.embed_ref = found;
        style.longs24_tail[kQuireStyleEmbedValue] = EmbedRecordOf(found)->reference_value;
    }
}

} // namespace

// Answers a record that no style carries yet. The type in the low 16 bits of type_word decides how
// data is read: as a rect, a memory ref, a number, bytes, or a pointer to keep.
quire_memory_ref quire_new_embed_ref(quire_globals* globals, std::uint32_t type_word,
                                     const void* data, std::int32_t data_size,
                                     std::uint32_t added_type_bits, std::int32_t descent,
                                     std::int32_t reference_value, bool shared)
{
    quire_memory_globals* memory = globals->memory_globals;
    // Keyed streams tell records by their identifiers once records exist.
    if (!globals->embed_identifier)
        quire_set_embed_identifier_proc(globals, quire_embed_record_identifier);
    const std::int32_t id = quire_new_memory_id(memory);
    quire_memory_ref ref =
        quire_new_memory_with_id(memory, sizeof(quire_embed_record), 1, 0, id, true);
    quire_set_memory_purge(ref, kEmbedNeverPurge, false);
    // Taking the data allocates and can fail. The frame catches the failure, so the half-made
    // record is disposed before the failure is raised again for the caller.
    const auto failed = quire_run_in_frame(memory, [&] {
        quire_embed_record* r = EmbedRecordOf(ref);
        r->level = kQuireEmbedLevel;
        r->type_word = type_word | added_type_bits;
        const std::int32_t type = quire_embed_type(r);
        // With this flag the style's own ascent and descent stand, and the item's rect fills the
        // piece from top to bottom.
        if (IsTextType(type) || (type >= 23 && type <= 26))
            r->type_word |= kQuireEmbedStyleMetrics;
        // This use belongs to whoever made the record; no style gives it back, so the record
        // outlives the styles that carry it.
        if (shared) {
            r->use_count = 1;
            r->type_word |= kQuireEmbedMadeShared;
        }
        r->data_size = data_size;
        r->reference_value = reference_value;
        r->serial = quire_new_embed_serial(globals);
        quire_rect rect = TakeData(r, memory, id, data);
        r = EmbedRecordOf(ref);
        // A rect of top 10, left 20, bottom 40 and right 80 gives width 60 and height 30, and a
        // descent argument of 20 percent then gives 6. With an empty rect these fields and the
        // insets stay as allocated, and the size has to come from elsewhere.
        if (!quire_rect_is_empty(&rect)) {
            quire_offset_rect(&rect, -rect.left, -rect.top);
            r->width = rect.right;
            r->height = rect.bottom;
            r->descent = DescentFrom(r->height, descent);
            std::fill(std::begin(r->insets), std::end(r->insets), std::int16_t{1});
            // The box, now at the origin, is kept inline, where quire_find_equal_embed compares
            // it.
            if (type <= kQuireEmbedInsetBox || type == kQuireEmbedPlainBox)
                std::memcpy(r->inline_data, &rect, sizeof rect);
        }
    });
    if (failed) {
        quire_dispose_embed_ref(ref);
        quire_raise_failure(memory, *failed, nullptr);
        return nullptr;
    }
    return ref;
}

// Frees at once, without a look at the use count and without a message to the caller's procedure,
// so no style may still carry the record.
void quire_dispose_embed_ref(quire_memory_ref record)
{
    if (!record)
        return;
    quire_default_embed_proc(nullptr, record, quire_embed_type(EmbedRecordOf(record)),
                             kQuireEmbedMsgDispose, 0, 0, 0);
    quire_dispose_memory(record);
}

std::int32_t quire_embed_record_identifier(quire_memory_ref record)
{
    // A missing record gives 0, a number no serial has.
    return record ? EmbedRecordOf(record)->serial : 0;
}

std::int32_t quire_default_embed_proc(quire_document_ref document, quire_memory_ref record,
                                      std::int32_t type, std::int32_t message, std::int32_t,
                                      std::intptr_t parameter1, std::intptr_t parameter2)
{
    // quire_dispose_embed_ref calls this directly with no document, so the dispose branch has to
    // manage without one.
    quire_embed_record* r = EmbedRecordOf(record);
    switch (message) {
    case kQuireEmbedMsgDraw: {
        const auto* line = reinterpret_cast<const quire_draw_record*>(parameter1);
        if (!document || !line)
            return 0;
        DrawByType(document, r, line->rect);
        // The frame call is made for all types, also for those DrawByType leaves blank.
        quire_draw_item_frame(LineListOf(document), EmbedRecordOf(record)->frame, &line->rect);
        return 0;
    }
    case kQuireEmbedMsgTextLength: {
        const auto* text = reinterpret_cast<const std::uint8_t*>(parameter1);
        std::int32_t length = 0;
        // Ends at the first zero or at parameter2, whichever comes first: three letters and a zero
        // with a limit of 10 give 3. A null text gives 0.
        while (text && length < parameter2 && text[length] != 0)
            ++length;
        return length;
    }
    case kQuireEmbedMsgMouseDown:
        // These types do not react to a press: 7, 12, 14, 27, 30, 31 and those above 32. The 0
        // leaves the on-item mark off in quire_embed_track.
        if (type > 32 || type == kQuireEmbedNumber || type == kQuireEmbedCallerData ||
            type == kQuireEmbedPlainBox || type == 27 || type == 30 || type == 31)
            return 0;
        // Types 4, 28 and 29 answer their id but leave the selection where it is.
        if (document && type != kQuireEmbedPointer && type != 28 && type != 29)
            SelectItem(document, EmbedIdOf(r));
        return EmbedIdOf(r);
    case kQuireEmbedMsgMouseVerb1:
    case kQuireEmbedMsgMouseOther:
    case kQuireEmbedMsgMouseModified:
        return EmbedIdOf(r);
    case kQuireEmbedMsgDispose:
        FreeOwnedData(r);
        return 0;
    case kQuireEmbedMsgDuplicate:
        // The copy was given its new memory id before this message, and the duplicated refs take
        // the same one.
        DuplicateOwnedData(r, quire_get_memory_id(record));
        return 0;
    default:
        return 0;
    }
}

std::int32_t quire_call_embed_proc(quire_document_ref document, quire_style_info* style,
                                   quire_memory_ref record, std::int32_t message,
                                   std::intptr_t parameter1, std::intptr_t parameter2)
{
    // The style's own procedure comes first, then the one in the globals, then the default, so
    // proc is set by the time of the call.
    auto proc = style ? reinterpret_cast<quire_embed_proc>(style->embed_proc) : nullptr;
    if (!proc && document)
        proc = quire_get_globals(document)->embed_proc;
    if (!proc)
        proc = quire_default_embed_proc;
    quire_embed_record* r = EmbedRecordOf(record);
    // The owner is saved and put back, so that a procedure which sends another message for the
    // same record still finds its own style there afterwards.
    quire_style_info* previous = r->owner_style;
    r->owner_style = style;
    if (style)
        r->style_reference = style->longs24_tail[kQuireStyleEmbedReference];
    const std::int32_t result =
        proc(document, record, quire_embed_type(r), message,
             style ? style->longs24_tail[kQuireStyleEmbedReference] : 0, parameter1, parameter2);
    // The record is written to after the call: on a dispose message a procedure may free what the
    // record owns, but not the record itself.
    EmbedRecordOf(record)->owner_style = previous;
    return result;
}

// Fills the caller's style, which must not be null, and answers the item's type. Nothing enters
// the style table and no use is counted; the caller does both by adding the style. The selection
// collapses to offset on the way.
std::int32_t quire_attach_embed(quire_document_ref document, std::int32_t offset,
                                quire_memory_ref record, std::int32_t caller_value,
                                quire_embed_proc proc, std::int32_t reference,
                                quire_style_info* style, quire_style_info* style_mask,
                                quire_font_info* font, quire_font_info* font_mask,
                                bool for_insertion)
{
    {
        StLockedDocument d(document);
        offset = std::clamp(offset, 0, d->text_size);
        const bool batch_open =
            d->insertion_batches && quire_get_memory_count(d->insertion_batches) > 0;
        // A style set at the insertion point and not yet typed with is the
        // one the item takes there.
        const bool pending = d->selection_count == 0 && Selections(d.Get())->offset == offset &&
                             d->insertion_style != kQuireNoRecord;
        EmptySelectionTo(d.Get(), offset);
        // While an insertion batch is open, style and font are used as the caller passed them in;
        // otherwise both are overwritten from the tables.
        if (!batch_open) {
            quire_get_record(d->style_table,
                             pending ? d->insertion_style : quire_insertion_style_index(d.Get()),
                             style);
            if (font) {
                // A negative font index falls back on the first font.
                quire_get_record(d->font_table, style->font_index < 0 ? 0 : style->font_index,
                                 font);
            }
        }
    }
    const quire_embed_record* r = EmbedRecordOf(record);
    const std::int32_t type = quire_embed_type(r);
    const bool text = IsTextType(type);
    style->embed_ref = record;
    if (!proc) {
        StLockedDocument d(document);
        proc = d->globals->embed_proc;
    }
    style->embed_proc = reinterpret_cast<std::intptr_t>(proc);
    // Three numbers with separate uses: the caller's reference goes to the embed procedure and is
    // tested by quire_find_next_embed, the record's value is tested by
    // quire_find_embed_by_reference, and the new id tells this style from others with the same
    // record.
    style->longs24_tail[kQuireStyleEmbedReference] = reference;
    style->longs24_tail[kQuireStyleEmbedValue] = r->reference_value;
    style->longs24_tail[kQuireStyleEmbedId] = quire_next_chain_number(document);
    // Held in 16 bits, so a value of 40000 reads back as -25536.
    style->styles[kQuireEmbedCallerValue] = static_cast<std::int16_t>(caller_value);
    // One less than the two bytes of an item; the code that steps through items adds the 1 back.
    style->char_bytes = 1;
    // A text item with neither own metrics nor the text-like bit gets no item flag here and is
    // known by its embed_ref alone.
    if (!text || (r->type_word & kQuireEmbedOwnMetrics))
        style->style_flags |= kQuireStyleEmbed;
    else if (r->type_word & kQuireEmbedTextLike)
        style->style_flags |= kQuireStyleTextEmbed;
    {
        StLockedDocument d(document);
        // The defaults go in first and the item's procedures over them; in the other order the
        // item's would be lost. Slots not named below keep the default.
        style->procs = d->globals->default_style.procs;
    }
    style->procs.init_style = quire_embed_init_style;
    style->procs.measure = quire_embed_measure;
    style->procs.draw_text = quire_embed_draw_text;
    style->procs.duplicate = quire_embed_duplicate;
    style->procs.delete_style = quire_embed_delete_style;
    style->procs.track_hook = quire_embed_track;
    // The insert functions call this procedure once themselves before the pair goes in, so they
    // need the form that waits one call. Applying makes no such call and gets the clearing form at
    // once.
    style->procs.adjust_insertion_style =
        for_insertion ? quire_embed_first_clear_mark : quire_embed_clear_mark;
    if (!text && for_insertion)
        style->procs.char_info = quire_embed_char_info;
    if (r->type_word & kQuireEmbedActivates) {
        style->procs.range_hook = quire_embed_range_hook;
        style->style_flags |= kQuireStyleRangeProc;
    }
    // Sent last and with the finished style as parameter 1, so the procedure sees all that was set
    // above and its own changes to the style stand.
    quire_call_embed_proc(document, style, record, kQuireEmbedMsgAttached,
                          reinterpret_cast<std::intptr_t>(style), 0);
    if (style_mask)
        MarkAttachFields(style_mask);
    if (font_mask)
        quire_init_font_mask(font_mask, 0);
    return type;
}

quire_memory_ref quire_find_equal_embed(quire_document_ref document, quire_memory_ref record,
                                        quire_style_info* style)
{
    StLockedDocument d(document);
    const quire_embed_record* r = EmbedRecordOf(record);
    const bool text = IsTextType(quire_embed_type(r));
    const std::int32_t count = quire_get_memory_count(d->style_table);
    for (std::int32_t i = 0; i < count; ++i) {
        quire_style_info candidate{};
        quire_get_record(d->style_table, i, &candidate);
        // A record is no match for itself, so one that is already in the table can be passed.
        if (!candidate.embed_ref || candidate.embed_ref == record)
            continue;
        const quire_embed_record* other = EmbedRecordOf(candidate.embed_ref);
        // Width and height are left out for text: measuring writes a text item's width into its
        // record, so a new record not yet measured would differ from one that has been laid out.
        const bool same =
            quire_embed_type(other) == quire_embed_type(r) &&
            other->reference_value == r->reference_value && other->data_size == r->data_size &&
            (text || (other->width == r->width && other->height == r->height)) &&
            std::memcmp(other->inline_data, r->inline_data, sizeof r->inline_data) == 0;
        if (!same)
            continue;
        if (style)
            *style = candidate;
        return candidate.embed_ref;
    }
    return nullptr;
}

std::int16_t quire_insert_embed(quire_document_ref document, quire_memory_ref record,
                                std::int32_t offset, std::int32_t caller_value,
                                quire_embed_proc proc, std::int32_t reference,
                                std::int16_t draw_mode)
{
    {
        StLockedDocument d(document);
        // A selection is replaced by the item whatever offset was passed, and the offset is read
        // again once the deletion has moved things. Without a selection, a negative offset means
        // the insertion point.
        if (d->selection_count > 0) {
            quire_delete_text(document, nullptr, 0);
            offset = Selections(d.Get())->offset;
        } else if (offset < 0) {
            offset = Selections(d.Get())->offset;
        }
    }
    quire_style_info style{};
    quire_font_info font{};
    quire_attach_embed(document, offset, record, caller_value, proc, reference, &style, nullptr,
                       &font, nullptr, true);
    // Has to come before the style is added, because adding counts a use of whichever record the
    // style holds by then.
    ShareAnEqualRecord(document, record, style);
    {
        // The item's style becomes the insertion style, as applying a style
        // at the insertion point makes it.
        StLockedDocument d(document);
        // The style started as a copy of a table entry; its counters belong to that entry, and the
        // new one starts from 0.
        style.used_ctr = 0;
        style.maintenance = 0;
        // This uses up the first form of the procedure. The style still carries the item when it
        // becomes the insertion style, so the pair typed below gets it.
        style.procs.adjust_insertion_style(document, &style, offset);
        d->insertion_style = quire_add_style(d.Get(), nullptr, kAddStyleVerb, &style);
    }
    // quire_embed_char_info tests for these two bytes, so both places have to change together.
    static constexpr std::uint8_t kPair[] = {'[', ']'};
    return quire_insert_text(document, kPair, 2, -1, kQuireDataInsert, 0, draw_mode);
}

// The offsets count in the text as it stands before the call, not as it grows with each item.
void quire_insert_embeds(quire_document_ref document, const quire_embed_insertion* items,
                         std::int32_t count, std::int32_t caller_value, quire_embed_proc proc,
                         std::int32_t reference)
{
    if (count <= 0)
        return;
    const std::int32_t size = quire_get_text_size(document);
    std::vector<std::int32_t> offsets(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i)
        offsets[i] = std::clamp(items[i].offset, 0, size);
    // Strictly rising offsets can go in as one edit. Equal neighbours count as out of order too,
    // hence greater_equal.
    if (std::adjacent_find(offsets.begin(), offsets.end(), std::greater_equal<>()) !=
        offsets.end()) {
        // Items out of order go in one at a time, each after the ones put in
        // before it at or before its offset.
        for (std::int32_t i = 0; i < count; ++i) {
            std::int32_t at = offsets[i];
            // Offsets 5, 3 and 5 go in at 5, then at 3, then at 5 + 2 + 2 = 9, since both earlier
            // items stand at or before the third and take two bytes each.
            for (std::int32_t j = 0; j < i; ++j)
                at += offsets[j] <= offsets[i] ? 2 : 0;
            quire_set_selection(document, at, at, 0, false);
            quire_insert_embed(document, items[i].record, at, caller_value, proc, reference, 0);
        }
        return;
    }
    quire_flush_typed_keys(document);
    std::vector<std::uint16_t> styles(static_cast<std::size_t>(count));
    // All the styles are made before any text goes in, so the offsets still name places in the
    // unchanged text.
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t offset = offsets[i];
        // Each item takes the style its own insertion point would type in.
        quire_set_selection(document, offset, offset, 0, false);
        quire_style_info style{};
        quire_font_info font{};
        quire_attach_embed(document, offset, items[i].record, caller_value, proc, reference, &style,
                           nullptr, &font, nullptr, true);
        // Items earlier in the list are in the table by now, so equal ones within the list come to
        // share a record as well.
        ShareAnEqualRecord(document, items[i].record, style);
        StLockedDocument d(document);
        style.used_ctr = 0;
        style.maintenance = 0;
        style.procs.adjust_insertion_style(document, &style, offset);
        // The item's own number sets its style apart from every record.
        styles[i] = quire_add_unmatched_style(d.Get(), nullptr, kAddStyleVerb, &style);
        // The use of the item's run, counted now: no cleaning in between
        // takes the record out as unused.
        quire_change_run_use(d->style_table, true, -1, styles[i]);
    }
    StLockedDocument d(document);
    Selections(d.Get())[0].flags &= static_cast<std::uint16_t>(~kQuireSelectionLineEnd);
    d->change_counter += 1;
    quire_insert_item_pairs(d.Get(), offsets.data(), styles.data(), count);
    // The count is put just past the threshold. Repacking happens here unless edits are still
    // passing or the document's attributes rule it out; then the raised count stays.
    d->repack_pending = kQuireRepackThreshold + 1;
    if (d->passing_edits == 0 && !(d->extended_attributes & kQuireNoInsertRepack))
        quire_repack_text_blocks(document);
    quire_reset_insertion_style(d.Get());
}

// Puts in no characters: the text already in the range takes the item's style. The item walks then
// see one item for each two bytes of a run, so a run of 6 bytes counts as 3.
void quire_apply_embed(quire_document_ref document, quire_memory_ref record,
                       const std::int32_t* range, std::int32_t caller_value, quire_embed_proc proc,
                       std::int32_t reference, std::int16_t draw_mode)
{
    std::int32_t start = 0;
    std::int32_t end = 0;
    {
        StLockedDocument d(document);
        if (range) {
            RangeOf(d.Get(), range, &start, &end);
        } else {
            // Without a range the first selection pair is used, or the insertion point as an empty
            // range. Both ends are read before attaching, which collapses the selection to start.
            const quire_selection_record* s = Selections(d.Get());
            start = s[0].offset;
            end = d->selection_count > 0 ? s[1].offset : start;
            quire_order_pair(&start, &end);
        }
    }
    quire_style_info style{};
    // The base style is the one an insertion at start would use, and the whole range receives it
    // along with the item.
    quire_attach_embed(document, start, record, caller_value, proc, reference, &style, nullptr,
                       nullptr, nullptr, false);
    quire_change_info change{};
    change.document = document;
    change.style = &style;
    change.lowest_start = start;
    change.highest_end = end;
    change.change_count = 1;
    {
        StLockedDocument d(document);
        style.used_ctr = 0;
        style.maintenance = 0;
        change.or_flags = quire_add_style(d.Get(), nullptr, kAddStyleVerb, &style);
        quire_change_runs(d->style_runs, &change, TakeEmbedStyleIndex, start, end);
    }
    quire_finish_run_change(document, &change, nullptr, true, draw_mode);
}

// n counts from 1 through the pairs in turn. When there is no such item the answer is null, and
// offset and style are left untouched.
quire_memory_ref quire_find_embed_in_selection(quire_document_ref document,
                                               quire_memory_ref selection, std::int32_t n,
                                               std::int32_t* offset, quire_style_info* style)
{
    StLockedDocument d(document);
    quire_memory_ref records = selection ? selection : d->selections;
    // Each pair takes two records, a start and an end.
    const std::int32_t pairs =
        selection ? quire_get_memory_count(selection) / 2 : d->selection_count;
    // With nothing selected, the item carried by the insertion style counts as the one and only
    // item, so n has to be 1.
    if (pairs == 0) {
        if (n != 1)
            return nullptr;
        quire_style_info at{};
        quire_get_record(d->style_table, quire_insertion_style_index(d.Get()), &at);
        if (!at.embed_ref)
            return nullptr;
        if (offset)
            *offset = quire_records_of<quire_selection_record>(records)[0].offset;
        if (style)
            *style = at;
        return at.embed_ref;
    }
    std::int32_t seen = 0;
    quire_memory_ref found = nullptr;
    for (std::int32_t p = 0; p < pairs && !found; ++p) {
        const auto* s = quire_records_of<quire_selection_record>(records) + 2 * p;
        std::int32_t start = s[0].offset;
        std::int32_t end = s[1].offset;
        quire_order_pair(&start, &end);
        ForEachItem(d.Get(), start, end,
                    [&](std::int32_t at, std::uint16_t, const quire_style_info& carrier) {
                        // The count runs on from pair to pair: with two items in the first pair, n
                        // = 3 is the first item of the second.
                        if (++seen != n)
                            return false;
                        found = carrier.embed_ref;
                        if (offset)
                            *offset = at;
                        if (style)
                            *style = carrier;
                        return true;
                    });
    }
    return found;
}

std::int32_t quire_count_embeds(quire_document_ref document, const std::int32_t* range)
{
    StLockedDocument d(document);
    std::int32_t start = 0;
    std::int32_t end = 0;
    // Without a range the selection is counted if there is one, otherwise the whole text. A bare
    // insertion point therefore gives the total, unlike in quire_find_embed_in_selection.
    if (!range && d->selection_count > 0) {
        std::int32_t count = 0;
        for (std::int32_t p = 0; p < d->selection_count; ++p) {
            const quire_selection_record* s = Selections(d.Get()) + 2 * p;
            start = s[0].offset;
            end = s[1].offset;
            quire_order_pair(&start, &end);
            ForEachItem(d.Get(), start, end, [&](auto, auto, const auto&) {
                ++count;
                return false;
            });
        }
        return count;
    }
    RangeOf(d.Get(), range, &start, &end);
    std::int32_t count = 0;
    ForEachItem(d.Get(), start, end, [&](auto, auto, const auto&) {
        ++count;
        return false;
    });
    return count;
}

quire_memory_ref quire_find_next_embed(quire_document_ref document, std::int32_t* offset,
                                       std::int32_t value, std::int32_t mask)
{
    return quire_find_next_embed_before(document, offset, quire_get_text_size(document), value,
                                        mask);
}

// The item at *offset itself is included, so a caller going on from a find has to move past that
// item's bytes first.
quire_memory_ref quire_find_next_embed_before(quire_document_ref document, std::int32_t* offset,
                                              std::int32_t end, std::int32_t value,
                                              std::int32_t mask)
{
    StLockedDocument d(document);
    quire_memory_ref found = nullptr;
    ForEachItem(d.Get(), std::max(*offset, 0), std::min(end, d->text_size),
                [&](std::int32_t at, std::uint16_t index, const quire_style_info& style) {
                    // A mask of 0xFF00 with the value 0x1200 takes the reference 0x1234; mask 0
                    // with value 0 takes any item.
                    if ((style.longs24_tail[kQuireStyleEmbedReference] & mask) != value)
                        return false;
                    found = style.embed_ref;
                    quire_embed_record* r = EmbedRecordOf(found);
                    // The record notes the style it was found through. When several styles share
                    // the record, the latest note replaces the one before.
                    r->style_reference = style.longs24_tail[kQuireStyleEmbedReference];
                    r->style_index = index;
                    *offset = at;
                    return true;
                });
    // A miss leaves the size of the text here, even when end lies before it.
    if (!found)
        *offset = d->text_size;
    return found;
}

quire_memory_ref quire_find_embed_by_id(quire_document_ref document, std::int32_t id)
{
    StLockedDocument d(document);
    const std::int32_t count = quire_get_memory_count(d->style_table);
    // The style table is searched and not the runs, so an item is found even if its style is on no
    // text, and the offset is not known.
    for (std::int32_t i = 0; i < count; ++i) {
        const quire_style_info& style = quire_records_of<quire_style_info>(d->style_table)[i];
        if (style.embed_ref && style.longs24_tail[kQuireStyleEmbedId] == id)
            return style.embed_ref;
    }
    return nullptr;
}

quire_memory_ref quire_find_embed_by_reference(quire_document_ref document, std::int32_t reference)
{
    StLockedDocument d(document);
    const std::int32_t count = quire_get_memory_count(d->style_table);
    for (std::int32_t i = 0; i < count; ++i) {
        const quire_style_info& style = quire_records_of<quire_style_info>(d->style_table)[i];
        // This tests the value taken from the record, not the reference the caller gave when
        // attaching. Of several styles with the value, the first in table order is answered.
        if (style.embed_ref && style.longs24_tail[kQuireStyleEmbedValue] == reference)
            return style.embed_ref;
    }
    return nullptr;
}

// Answers the item's place in the text, counted from 1, or 0 when no run carries it. The walk
// starts at the beginning each time, so the cost grows with the text.
std::int32_t quire_embed_index(quire_document_ref document, const quire_style_info* style)
{
    StLockedDocument d(document);
    std::int32_t n = 0;
    std::int32_t result = 0;
    ForEachItem(d.Get(), 0, d->text_size,
                [&](std::int32_t, std::uint16_t, const quire_style_info& carrier) {
                    ++n;
                    // Both are compared because a shared record is carried by several styles that
                    // differ in their id. Items of one run agree in both, and the first of them is
                    // answered.
                    if (carrier.embed_ref != style->embed_ref ||
                        carrier.longs24_tail[kQuireStyleEmbedId] !=
                            style->longs24_tail[kQuireStyleEmbedId])
                        return false;
                    result = n;
                    return true;
                });
    return result;
}

void quire_init_embed_support(quire_globals* globals, quire_embed_proc proc,
                              quire_embed_read_notice notice)
{
    // A null procedure is allowed: items without one of their own then get the default.
    globals->embed_proc = proc;
    globals->embed_read_notice = notice;
    // Replaces an identifier procedure set before, while quire_new_embed_ref fills it in only when
    // there is none.
    quire_set_embed_identifier_proc(globals, quire_embed_record_identifier);
    globals->embed_read_end = quire_end_embed_read;
    quire_set_handler(globals, kQuireEmbedKey, quire_read_embed_handler, nullptr, nullptr, nullptr);
}
