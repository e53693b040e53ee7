/*
 * Packs embedded item records into key-20 bytes and builds them again from such bytes. For
 * writing, the document's items are numbered once, then each listed record goes out followed by
 * its chain, the chained ones marked with -1 instead of a number. For reading, the handler runs
 * once per stored record: it makes an empty record, puts it in the read's list or at the end of
 * the last listed record's chain, fills it, and hands it to the styles that carry its number. The
 * list lives in the caller's variable behind extra, and quire_end_embed_read must run afterwards
 * to give up the uses the list holds.
 */
#include "QuireEmbedKeys.h"

#include "QuireDefaultKeys.h"
#include "QuireDocuments.h"
#include "QuireEmbedIdentifiers.h"
#include "QuireEmbedStyleProcs.h"
#include "QuireEmbeds.h"
#include "QuireFailure.h"
#include "QuireGeometry.h"
#include "QuireKeyedStreams.h"
#include "QuireMemory.h"
#include "QuirePacking.h"
#include "QuirePicturePacking.h"
#include "QuireWrittenItemNumbers.h"

#include <cstring>

namespace {

// Stands where the record's number would be, and tells the reader that the record continues the
// chain of the one before it.
constexpr std::int32_t kChained = -1;
constexpr std::uint32_t kWideInline = 0x4000; // extended attribute: inline bytes as 16-bit units
// Two stored bytes for each inline byte; ReadRecord indexes up to 2 * i + 1, so
// kQuireEmbedInlineBytes may not exceed half of this.
constexpr std::int32_t kWideInlineBytes = 90;
constexpr std::uint16_t kKeyedEmbedNeverPurge = 0xFF;
constexpr std::int16_t kNoticeRead = 1;
constexpr std::uint32_t kStoredV20000 = 0x20000; // second data stored from here

quire_embed_record* KeyedEmbedRecordOf(quire_memory_ref ref)
{
    return quire_records_of<quire_embed_record>(ref);
}

// For these types the data field is a value of the caller's, not a memory ref, so it must not be
// asked for a size or followed.
bool IsForeign(std::int32_t type)
{
    return type == kQuireEmbedPointer || (type >= 21 && type <= 26) || type == 28 || type == 29 ||
           type == kQuireEmbedForeign;
}

// PackPayload and ReadRecord both ask this. Adding a type changes the layout the reader expects,
// so bytes already stored for that type would be misread.
bool HasPictureFields(std::int32_t type)
{
    return type == kQuireEmbedBitmap || type == kQuireEmbedPlatformPicture ||
           type == kQuireEmbedBoxRecord || type == kQuireEmbedElementPicture ||
           (type >= 15 && type <= 22);
}

// Types whose payload is the data bytes (and the second data's).
bool IsByteData(std::int32_t type)
{
    return (type >= 11 && type <= 13) || type == kQuireEmbedCountedData ||
           (type >= 15 && type <= 20);
}

// Valid only for types whose data field holds a memory ref. Number items and callers' pointers
// have to be ruled out first, as HasData does before it asks for a size.
quire_memory_ref DataRef(const quire_embed_record* r)
{
    return reinterpret_cast<quire_memory_ref>(r->data);
}

// Answers a copy of the leading inline bytes, so a change to it reaches the record only when it is
// copied back, as ReadRecord does.
quire_picture_fields PictureFields(const quire_embed_record* r)
{
    quire_picture_fields fields{};
    std::memcpy(&fields, r->inline_data, sizeof fields);
    return fields;
}

// A null or empty ref adds nothing to the stream, not even a length. The reader therefore has to
// learn from the header fields whether bytes follow.
void PackRef(quire_unpack_walker* w, quire_memory_ref ref)
{
    if (ref && quire_get_memory_byte_size(ref) > 0)
        quire_pack_bytes(w, quire_memory_data(ref), quire_get_memory_byte_size(ref));
}

// Whether the record has data worth writing: a ref with bytes, a number, or
// a caller's pointer (written as an identifier only).
bool HasData(const quire_embed_record* r)
{
    const std::int32_t type = quire_embed_type(r);
    if (!r->data)
        return false;
    // A number item holding 0 has already answered false above, so it is written as having no data
    // and gets no payload.
    if (type == kQuireEmbedNumber || IsForeign(type))
        return true;
    // The data field leads to a box, which leads to the bytes. A box around nothing counts as no
    // data, since only the inner bytes are written.
    if (type == kQuireEmbedBoxRecord) {
        const quire_memory_ref inner = quire_records_of<quire_embed_box>(DataRef(r))->data;
        return inner && quire_get_memory_byte_size(inner) > 0;
    }
    return quire_get_memory_byte_size(DataRef(r)) > 0;
}

// Writes what follows the fixed fields, in the order in which ReadRecord takes it back. The caller
// has checked HasData, so the refs followed here are not null.
void PackPayload(quire_unpack_walker* w, const quire_embed_record* r)
{
    const std::int32_t type = quire_embed_type(r);
    const quire_picture_fields fields = PictureFields(r);
    if (HasPictureFields(type))
        quire_pack_picture_fields(w, &fields);
    switch (type) {
    case kQuireEmbedBitmap:
        // The second data is handed over with the bitmap; ReadRecord gets it back as the color ref
        // that quire_unpack_bitmap fills in.
        quire_pack_bitmap(w, DataRef(r), r->second_data);
        return;
    case kQuireEmbedLinePicture:
        quire_pack_line_picture(w, DataRef(r));
        return;
    case kQuireEmbedPlatformPicture:
        PackRef(w, DataRef(r));
        return;
    case kQuireEmbedBoxRecord:
        // The box itself is not stored. ReadRecord makes a new one from the record's width and
        // height.
        PackRef(w, quire_records_of<quire_embed_box>(DataRef(r))->data);
        return;
    case kQuireEmbedElementPicture:
        quire_pack_element_picture(w, DataRef(r));
        return;
    case 23:
    case 24: {
        std::int32_t number = 0;
        std::int16_t shorts[2] = {};
        std::memcpy(&number, r->inline_data, sizeof number);
        std::memcpy(shorts, r->inline_data + 4, sizeof shorts);
        quire_pack_num(w, kQuirePackLong, number);
        quire_pack_num(w, kQuirePackShort, shorts[0]);
        quire_pack_num(w, kQuirePackShort, shorts[1]);
        return;
    }
    // The same inline bytes have already gone out raw in PackEmbedRecord. Here they go again as
    // four shorts and a long, and the reader stores these numbers over the raw bytes.
    case kQuireEmbedNumbers: {
        std::int16_t shorts[4] = {};
        std::int32_t number = 0;
        std::memcpy(shorts, r->inline_data, sizeof shorts);
        std::memcpy(&number, r->inline_data + 8, sizeof number);
        for (const std::int16_t value : shorts)
            quire_pack_num(w, kQuirePackShort, value);
        quire_pack_num(w, kQuirePackLong, number);
        return;
    }
    case kQuireEmbedNumber:
        // Only the low 32 bits of the data field are stored.
        quire_pack_num(w, kQuirePackLong, static_cast<std::int32_t>(r->data));
        return;
    default:
        // First the data, then the second data. The reader has no marker between them and relies
        // on this order and on the header's second-data field.
        if (IsByteData(type)) {
            PackRef(w, DataRef(r));
            PackRef(w, r->second_data);
        }
        return;
    }
}

// The read's list of records: the records each key-20 record made, in
// order; chained ones hang from the record before them.
quire_memory_ref& ReadList(void* extra)
{
    // Being a reference, this lets the first record read put a new list into the caller's
    // variable.
    return *static_cast<quire_memory_ref*>(extra);
}

void InstallProcs(quire_globals* globals, quire_style_info* style, const quire_embed_record* r)
{
    const std::int32_t type = quire_embed_type(r);
    // The whole set is copied first and single entries are replaced after it. Copied later, it
    // would overwrite the item procedures; entries not named below keep the default style's
    // behavior.
    style->procs = globals->default_style.procs;
    style->procs.init_style = quire_embed_init_style;
    style->procs.measure = quire_embed_measure;
    style->procs.draw_text = quire_embed_draw_text;
    style->procs.duplicate = quire_embed_duplicate;
    style->procs.delete_style = quire_embed_delete_style;
    style->procs.track_hook = quire_embed_track;
    style->procs.adjust_insertion_style = quire_embed_clear_mark;
    // Text items, records that ask for normal classes, and styles whose char_bytes is not 1 keep
    // the default char_info. The item version is put in for the rest.
    const bool default_classes = type == kQuireEmbedText || type == kQuireEmbedCountedText ||
                                 (r->type_word & kQuireEmbedNormalClasses) ||
                                 style->char_bytes != 1;
    if (!default_classes)
        style->procs.char_info = quire_embed_char_info;
    if (r->type_word & kQuireEmbedActivates)
        style->procs.range_hook = quire_embed_range_hook;
    style->embed_proc = reinterpret_cast<std::intptr_t>(globals->embed_proc);
}

// Gives the record to every style still waiting for its identifier.
void Reattach(quire_document_ref document, quire_memory_ref record, std::int32_t identifier)
{
    // Walks the styles carrying the identifier, resuming each search one past the last hit, so
    // each style is visited once even when it stays unattached.
    quire_globals* globals = quire_get_globals(document);
    for (std::int32_t index = quire_find_embed_identifier(document, identifier, 0); index >= 0;
         index = quire_find_embed_identifier(document, identifier, index + 1)) {
        // The procedure is called with this copy and with the lock released. No pointer into the
        // style table is held across the call, which may run code that changes the table.
        quire_style_info copy{};
        {
            StLockedDocument d(document);
            quire_style_info& style = quire_records_of<quire_style_info>(d->style_table)[index];
            // A style that already has its record is passed over; taking it again would count a
            // second use for the same style.
            if (style.style_flags & kQuireStyleEmbedAttached)
                continue;
            // The style now holds one use of the record, on top of the one the read's list holds
            // until the read ends.
            KeyedEmbedRecordOf(record)->use_count += 1;
            style.embed_ref = record;
            style.style_flags |= kQuireStyleEmbedAttached;
            InstallProcs(globals, &style, KeyedEmbedRecordOf(record));
            copy = style;
        }
        quire_embed_identifier_matched(document, index);
        quire_call_embed_proc(document, &copy, record, kQuireEmbedMsgAttachedRead, index,
                              reinterpret_cast<std::intptr_t>(&copy));
        // The procedure may have supplied data for a caller-owned type.
        StLockedDocument d(document);
        // The style is looked up again after the call, and only embed_proc is taken over from the
        // copy. Other changes made to the copy are dropped.
        quire_style_info& style = quire_records_of<quire_style_info>(d->style_table)[index];
        style.embed_proc = copy.embed_proc;
    }
}

// The record's fields and payload from the walker.
void ReadRecord(quire_unpack_walker* w, quire_memory_ref record, std::uint32_t version,
                bool wide_inline)
{
    // The handler has already taken the identifier, level and type word. From here the fields must
    // be read in exactly the order PackEmbedRecord writes them, with the stored version deciding
    // which ones are present.
    quire_memory_globals* memory = quire_get_memory_globals(record);
    const std::int32_t id = quire_get_memory_id(record);
    // This pointer is good only until memory is allocated. The cases below that make new memory
    // fetch the record again before storing into it, because an allocation may move it.
    quire_embed_record* r = KeyedEmbedRecordOf(record);
    const std::int32_t type = quire_embed_type(r);
    // Sizes from damaged bytes are kept within the stored-coordinate limit:
    // the item's style metrics add and subtract them.
    r->width = quire_clamp_stored_coordinate(quire_unpack_num(w));
    r->height = quire_clamp_stored_coordinate(quire_unpack_num(w));
    r->descent = quire_clamp_stored_coordinate(quire_unpack_num(w));
    r->stored_word = quire_unpack_num(w);
    r->data_size = quire_unpack_num(w);
    r->reference_value = quire_unpack_num(w);
    // Both stored values serve only as flags: zero means nothing follows. They are numbers from
    // the time of writing and must not be used as refs.
    const std::int32_t stored_data = quire_unpack_num(w);
    const std::int32_t stored_second = version >= kStoredV20000 ? quire_unpack_num(w) : 0;
    for (std::int16_t& inset : r->insets)
        inset = static_cast<std::int16_t>(quire_unpack_num(w));
    if (wide_inline) {
        std::uint8_t wide[kWideInlineBytes] = {};
        quire_unpack_bytes(w, wide, kWideInlineBytes);
        // Each pair gives its second byte, or its first when the second is 0. The pairs (0, 65)
        // and (65, 0) both give 65, so either byte order works for values that fit in one byte.
        for (std::int32_t i = 0; i < kQuireEmbedInlineBytes; ++i)
            r->inline_data[i] = wide[2 * i + 1] ? wide[2 * i + 1] : wide[2 * i];
    } else {
        quire_unpack_bytes(w, r->inline_data, kQuireEmbedInlineBytes);
    }
    if (version >= kQuireStoredV1000C)
        quire_unpack_bytes(w, r->frame, kQuireEmbedFrameBytes);
    // With no data there is no payload, and what is left in the walker belongs to the item
    // procedure.
    if (stored_data == 0)
        return;
    quire_picture_fields fields = PictureFields(r);
    if (HasPictureFields(type)) {
        // The record's level is still the stored one here, which tells how the fields were packed.
        // They start from the inline bytes just read and are then copied back over them.
        quire_unpack_picture_fields(w, r->level, &fields);
        std::memcpy(r->inline_data, &fields, sizeof fields);
    }
    // Gives a payload ref the same memory id as its record, and passes null through.
    auto take = [&](quire_memory_ref ref) {
        if (ref)
            quire_set_memory_id(ref, id);
        return ref;
    };
    switch (type) {
    case kQuireEmbedBitmap: {
        quire_memory_ref color = nullptr;
        quire_memory_ref bitmap = quire_unpack_bitmap(w, memory, id, &color);
        r = KeyedEmbedRecordOf(record);
        r->data = reinterpret_cast<std::intptr_t>(bitmap);
        r->second_data = color;
        break;
    }
    case kQuireEmbedLinePicture: {
        quire_memory_ref picture = quire_unpack_line_picture(w, memory, id);
        KeyedEmbedRecordOf(record)->data = reinterpret_cast<std::intptr_t>(picture);
        break;
    }
    case kQuireEmbedNumber:
        r->data = quire_unpack_num(w);
        break;
    // The stored bytes still have to be unpacked, or the walker would stand in front of them when
    // the procedure's own bytes are looked for.
    case kQuireEmbedPlatformPicture:
        // The platform's picture is not kept on this system.
        quire_unpack_memory(w, nullptr);
        break;
    // Two allocations come before the record is touched again. The box's rectangle starts at zero
    // and spans the height and width read above.
    case kQuireEmbedBoxRecord: {
        quire_memory_ref inner = take(quire_unpack_new_memory(w, memory));
        quire_memory_ref box =
            quire_new_memory_with_id(memory, sizeof(quire_embed_box), 1, 0, id, true);
        r = KeyedEmbedRecordOf(record);
        *quire_records_of<quire_embed_box>(box) = {inner, {0, 0, r->height, r->width}, {}};
        r->data = reinterpret_cast<std::intptr_t>(box);
        break;
    }
    case kQuireEmbedElementPicture: {
        quire_memory_ref picture = quire_unpack_element_picture(w, memory, id);
        KeyedEmbedRecordOf(record)->data = reinterpret_cast<std::intptr_t>(picture);
        break;
    }
    case 23:
    case 24: {
        const std::int32_t number = quire_unpack_num(w);
        const std::int16_t shorts[2] = {static_cast<std::int16_t>(quire_unpack_num(w)),
                                        static_cast<std::int16_t>(quire_unpack_num(w))};
        std::memcpy(r->inline_data, &number, sizeof number);
        std::memcpy(r->inline_data + 4, shorts, sizeof shorts);
        break;
    }
    case kQuireEmbedNumbers: {
        std::int16_t shorts[4] = {};
        for (std::int16_t& value : shorts)
            value = static_cast<std::int16_t>(quire_unpack_num(w));
        const std::int32_t number = quire_unpack_num(w);
        std::memcpy(r->inline_data, shorts, sizeof shorts);
        std::memcpy(r->inline_data + 8, &number, sizeof number);
        break;
    }
    default:
        if (IsByteData(type)) {
            // The data must be unpacked before the second data, as they were written. Streams
            // older than kStoredV20000 have no second-data field, so the second ref stays null for
            // them.
            quire_memory_ref data = take(quire_unpack_new_memory(w, memory));
            quire_memory_ref second =
                stored_second != 0 ? take(quire_unpack_new_memory(w, memory)) : nullptr;
            r = KeyedEmbedRecordOf(record);
            r->data = reinterpret_cast<std::intptr_t>(data);
            r->second_data = second;
        }
        // A caller's pointer is never taken from the stream: message 15 or
        // message 0 supplies it.
        break;
    }
}

quire_written_numbers WrittenNumbersOf(quire_document_ref document)
{
    // The lock is held only while the items are numbered. The answer is a value the caller can
    // keep for a whole save, so that a record has the same number wherever it is written.
    StLockedDocument d(document);
    return quire_number_written_items(d.Get());
}

// The record packed with the save's numbering, which the caller makes once
// for all the records it writes.
std::int32_t PackEmbedRecord(quire_document_ref document, quire_memory_ref record, bool chained,
                             quire_memory_ref pack_buffer, const quire_written_numbers& numbers)
{
    // Finds a style that owns the record, lets the item procedure add bytes of its own, then packs
    // the fields, the payload and those bytes. Fields may be added or moved only together with
    // ReadRecord and the handler.
    quire_memory_globals* memory = quire_get_memory_globals(record);
    // Starts empty and is offered to the procedure through the save message. Whatever it puts
    // there goes to the end of the packed record.
    quire_memory_ref own = quire_new_memory(memory, 1, 0, 0, true);
    quire_style_info owner{};
    bool owned = false;
    if (const std::int32_t index = quire_written_record_owner(numbers, record); index >= 0) {
        StLockedDocument d(document);
        // The numbering may be older than the style table, so the index and the style's record are
        // both checked. If either fails, the procedure gets null for the style.
        if (index < quire_get_memory_count(d->style_table)) {
            owner = quire_records_of<quire_style_info>(d->style_table)[index];
            owned = owner.embed_ref == record;
        }
    }
    // Failures are caught here so that own is disposed on each path; the failure is raised again
    // once that is done.
    const auto failed = quire_run_in_frame(memory, [&] {
        quire_call_embed_proc(document, owned ? &owner : nullptr, record, kQuireEmbedMsgSave,
                              reinterpret_cast<std::intptr_t>(own), 0);
        // Taken after the save message, because the procedure may change the record or cause
        // memory to move.
        const quire_embed_record* r = KeyedEmbedRecordOf(record);
        const bool has_data = HasData(r);
        const bool has_second = r->second_data && quire_get_memory_byte_size(r->second_data) > 0;
        quire_unpack_walker w{};
        // Packing starts at the front of the buffer, which lets a chain use one buffer for one
        // record after another.
        quire_init_unpack(&w, pack_buffer, 0);
        // The image's own number for the record, as its styles store it.
        const std::int32_t number = quire_written_record(numbers, record);
        quire_pack_num(&w, kQuirePackLong, chained ? kChained : number);
        // The current level is written, not the record's own field, since the layout below is the
        // current one.
        quire_pack_num(&w, kQuirePackLong, kQuireEmbedLevel);
        quire_pack_num(&w, kQuirePackLong, static_cast<std::int32_t>(r->type_word));
        quire_pack_num(&w, kQuirePackLong, r->width);
        quire_pack_num(&w, kQuirePackLong, r->height);
        quire_pack_num(&w, kQuirePackLong, r->descent);
        quire_pack_num(&w, kQuirePackLong, r->stored_word);
        quire_pack_num(&w, kQuirePackLong, r->data_size);
        quire_pack_num(&w, kQuirePackLong, r->reference_value);
        // Pointers go out as identifiers: 0 for none, else the record's
        // number; a number item keeps its value.
        const std::int32_t data_id = !has_data ? 0
                                     : quire_embed_type(r) == kQuireEmbedNumber
                                         ? static_cast<std::int32_t>(r->data)
                                         : number;
        // A number item holding 7 writes 7 here and 7 again as its payload; a byte item numbered 3
        // writes 3. The reader only compares the value with 0.
        quire_pack_num(&w, kQuirePackLong,
                       quire_embed_type(r) == kQuireEmbedNumber && !r->data ? 0 : data_id);
        quire_pack_num(&w, kQuirePackLong, has_second ? number : 0);
        for (const std::int16_t inset : r->insets)
            quire_pack_num(&w, kQuirePackShort, inset);
        quire_pack_bytes(&w, r->inline_data, kQuireEmbedInlineBytes);
        quire_pack_bytes(&w, r->frame, kQuireEmbedFrameBytes);
        if (has_data && !IsForeign(quire_embed_type(r)))
            PackPayload(&w, r);
        // These bytes must come last: the handler takes whatever ReadRecord leaves over as the
        // procedure's own.
        PackRef(&w, own);
        quire_end_pack(&w);
    });
    quire_dispose_memory(own);
    if (failed)
        quire_raise_failure(memory, *failed, nullptr);
    return quire_get_memory_count(pack_buffer);
}

// Writes one record and those chained to it, each as a key record of its own. Stops at the first
// nonzero result and answers that, or the code of a failure raised on the way.
std::int32_t WriteEmbedChain(quire_document_ref document, quire_memory_ref record,
                             std::int32_t value, quire_transfer_proc output,
                             quire_transfer_proc data_output, std::int32_t* position,
                             void* reference, const quire_written_numbers& numbers)
{
    quire_globals* globals = quire_get_globals(document);
    quire_memory_globals* memory = globals->memory_globals;
    quire_keyed_handler entry{};
    entry.key = kQuireEmbedKey;
    // Without an entry for the key a freshly initialized one is used, so that entry.output_proc
    // can be read either way.
    if (quire_get_handler(globals, &entry) != 0)
        quire_init_keyed_handler(&entry, kQuireEmbedKey);
    if (!output)
        output = entry.output_proc;
    // Has to follow the choice above, so that a null data_output takes the procedure really in
    // use.
    if (!data_output)
        data_output = output;
    // Declared outside the frame so the buffer can be disposed after a failure; it is still null
    // if making it was what failed.
    quire_memory_ref pack = nullptr;
    std::int32_t result = 0;
    const auto failed = quire_run_in_frame(memory, [&] {
        pack = quire_new_memory(memory, 1, 0, 0, true);
        bool chained = false;
        for (quire_memory_ref at = record; at && result == 0; at = KeyedEmbedRecordOf(at)->next) {
            const std::int32_t length = PackEmbedRecord(document, at, chained, pack, numbers);
            result = quire_write_key_record(document, kQuireEmbedKey, pack, length, value, output,
                                            data_output, position, reference);
            // A caller's own write procedure having written is no failure.
            if (result == kQuireCallerWrote)
                result = 0;
            // From the second record on, each is marked as chained, which is how the reader knows
            // not to list it.
            chained = true;
        }
    });
    quire_dispose_memory_or_null(pack);
    return failed.value_or(result);
}

} // namespace

std::int32_t quire_pack_embed_record(quire_document_ref document, quire_memory_ref record,
                                     bool chained, quire_memory_ref pack_buffer)
{
    // Numbers the document's items anew for this one record. Code that writes many records should
    // number once and pass the result on, as quire_enumerate_embeds does.
    return PackEmbedRecord(document, record, chained, pack_buffer, WrittenNumbersOf(document));
}

std::int32_t quire_write_embed_chain(quire_document_ref document, quire_memory_ref record,
                                     std::int32_t value, quire_transfer_proc output,
                                     quire_transfer_proc data_output, std::int32_t* position,
                                     void* reference)
{
    return WriteEmbedChain(document, record, value, output, data_output, position, reference,
                           WrittenNumbersOf(document));
}

std::int32_t quire_enumerate_embeds(quire_document_ref document, quire_transfer_proc output,
                                    quire_transfer_proc data_output, std::int32_t* position,
                                    void* reference)
{
    // The styles' records, each once in table order, are the ones the
    // numbering lists.
    const quire_written_numbers numbers = WrittenNumbersOf(document);
    // One numbering serves all the records, which keeps their numbers in step with each other. The
    // first nonzero code ends the walk, leaving the records after it unwritten.
    for (quire_memory_ref record : numbers.records)
        if (const std::int32_t result = WriteEmbedChain(document, record, 0, output, data_output,
                                                        position, reference, numbers))
            return result;
    return 0;
}

std::int16_t quire_read_embed_handler(quire_document_ref document, std::int16_t,
                                      quire_memory_ref data, std::int32_t*, void* extra,
                                      std::int32_t*)
{
    // Without extra there is nowhere to list the record, so nothing is made from the data.
    if (!data || !extra)
        return 1;
    quire_globals* globals = quire_get_globals(document);
    quire_memory_globals* memory = globals->memory_globals;
    std::uint32_t version = 0;
    bool wide_inline = false;
    {
        StLockedDocument d(document);
        version = d->version;
        wide_inline = (d->extended_attributes & kWideInline) != 0;
    }
    quire_unpack_walker w{};
    quire_init_unpack(&w, data, 0);
    const std::int32_t identifier = quire_unpack_num(&w);
    // Streams older than kQuireStoredV1000C have no level field. Reading one anyway would take the
    // type word for the level and shift all that follows.
    const auto level =
        static_cast<std::int16_t>(version >= kQuireStoredV1000C ? quire_unpack_num(&w) : 1);
    const auto type_word = static_cast<std::uint32_t>(quire_unpack_num(&w));

    quire_memory_ref& list = ReadList(extra);
    if (!list)
        list = quire_new_memory(memory, sizeof(quire_memory_ref), 0, 4, true);
    // The record and the payload memory made for it in ReadRecord share this id.
    const std::int32_t record_id = quire_new_memory_id(memory);
    quire_memory_ref record =
        quire_new_memory_with_id(memory, sizeof(quire_embed_record), 1, 0, record_id, true);
    quire_set_memory_purge(record, kKeyedEmbedNeverPurge, false);
    {
        quire_embed_record* r = KeyedEmbedRecordOf(record);
        r->level = level;
        r->type_word = type_word;
        r->serial = quire_new_embed_serial(globals);
        // This lasts only for a chained record; one that goes into the list has its count set to 1
        // below in either case.
        if (type_word & kQuireEmbedMadeShared)
            r->use_count = 1;
    }
    // Chained records belong to the record before them; the first record of
    // the read is listed before anything can fail, so the end of the read
    // finds it.
    quire_memory_ref head = nullptr;
    // Identifiers 1, -1, -1, 2 give a list of two records, with the middle two chained to the
    // first. A -1 with nothing listed yet has no record to follow and is listed itself.
    if (identifier == kChained && quire_get_memory_count(list) > 0)
        head = quire_records_of<quire_memory_ref>(list)[quire_get_memory_count(list) - 1];
    if (head) {
        // Goes to the end of the chain so that the records keep the order they were written in.
        quire_memory_ref tail = head;
        while (KeyedEmbedRecordOf(tail)->next)
            tail = KeyedEmbedRecordOf(tail)->next;
        KeyedEmbedRecordOf(tail)->next = record;
    } else {
        *static_cast<quire_memory_ref*>(quire_append_records(list, 1, false)) = record;
        quire_unlock_memory(list);
        // The read holds one use of each record it lists until it ends: a
        // styles record read later may let go of the styles that took it,
        // and the end of the read still looks at it.
        KeyedEmbedRecordOf(record)->use_count = 1;
    }

    ReadRecord(&w, record, version, wide_inline);
    std::int32_t own_length = 0;
    // The procedure gets the remaining bytes in place, not as a copy. The data is unlocked only
    // after the call because of that.
    const std::uint8_t* own = quire_peek_bytes(&w, &own_length);
    quire_call_embed_proc(document, nullptr, record, kQuireEmbedMsgRead,
                          reinterpret_cast<std::intptr_t>(own), own ? own_length : 0);
    quire_unpack_memory(&w, nullptr);
    quire_unlock_memory(data);

    // Styles get the record only once it is filled and its procedure has seen it. Chained records
    // are reached through their head, and 0 names no record.
    if (identifier != kChained && identifier != 0)
        Reattach(document, record, identifier);
    // The stored level was needed while unpacking. The fields now have the current form, so the
    // record takes the current level.
    KeyedEmbedRecordOf(record)->level = kQuireEmbedLevel;
    if (globals->embed_read_notice)
        globals->embed_read_notice(document, record, kNoticeRead);
    return 1;
}

void quire_end_embed_read(quire_document_ref, void* extra)
{
    if (!extra)
        return;
    quire_memory_ref& list = ReadList(extra);
    // Still null when the read met no embedded item.
    if (!list)
        return;
    // The read lets go of its own use: a record no style holds (none took
    // it, or the ones that did are gone) goes now, with its chain. A shared
    // one read from a file has no maker holding a use of its own either:
    // the styles that took it carry it alone.
    const std::int32_t count = quire_get_memory_count(list);
    for (std::int32_t i = 0; i < count; ++i) {
        quire_memory_ref record = quire_records_of<quire_memory_ref>(list)[i];
        quire_embed_record* r = KeyedEmbedRecordOf(record);
        // A record that two styles took goes from 3 uses to 2 and stays; one that no style took
        // goes from 1 to 0 and is disposed.
        r->use_count -= 1;
        if (r->use_count <= 0)
            quire_dispose_embed_ref(record);
    }
    list = quire_dispose_memory(list);
}
