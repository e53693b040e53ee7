/*
 * Saves a document as a stream of keyed records, each a header of hexadecimal digits for key,
 * length and value followed by the data, and keeps the list of handlers that write and read them.
 * A save copies the wanted handlers into its own list, writes a header record, then runs each
 * entry's write procedure until it reports that it has finished. The globals' list is replaced by
 * that copy while a write procedure runs and put back afterwards. The end record is a separate,
 * later call, quire_terminate_save. Searches by key need the list in ascending order.
 */
#include "QuireKeyedStreams.h"

#include "QuireDefaultKeys.h"
#include "QuireDocuments.h"
#include "QuireFailure.h"
#include "QuireMemory.h"
#include "QuirePacking.h"
#include "QuireRecordEdit.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

constexpr std::int16_t kHandlerSpare = 23;
// Set while saving without line records.
constexpr std::uint32_t kKeyedSavingWithoutLines = 0x00008000;
constexpr std::int16_t kProgressSaving = 3;

// The keys of the default list.
constexpr std::int16_t kDefaultKeys[] = {0,  1,  2,  4,  5,  6,  7,  8,  9,  10, 11, 12,  13,
                                         14, 15, 16, 17, 18, 19, 21, 22, 23, 25, 26, 296, 297};

quire_keyed_handler* Entries(quire_memory_ref list)
{
    return quire_records_of<quire_keyed_handler>(list);
}

// Installs the defaults only when the globals have no list, so handlers set earlier are kept.
quire_memory_ref EnsureList(quire_globals* globals)
{
    if (!globals->keyed_handlers)
        quire_install_default_handlers(globals);
    return globals->keyed_handlers;
}

// Entry lookup without locking.
std::int32_t KeyIndexOf(quire_memory_ref list, std::int16_t key)
{
    // A missing list counts as one without the key, so callers need no check of their own.
    if (!list)
        return -1;
    std::int32_t index = 0;
    quire_keyed_handler* entry = quire_find_handler(list, key, &index);
    if (!entry)
        return -1;
    // quire_find_handler leaves the list locked when it finds the key; only the index is wanted
    // here, so that lock is given back.
    quire_unlock_memory(list);
    return index;
}

bool ListHas(quire_memory_ref list, std::int16_t key)
{
    return KeyIndexOf(list, key) >= 0;
}

// Builds an entry with the default procedures without touching any list. The header and end
// records are written through such entries, whichever keys were selected.
quire_keyed_handler TransientEntry(std::int16_t key)
{
    quire_keyed_handler entry;
    quire_init_keyed_handler(&entry, key);
    return entry;
}

// Packs all eight digits into a buffer and copies the last ones wanted: 0x12 becomes 00000012, and
// with four digits the copy starts at offset 4 and gives 0012. The number of digits must not
// exceed 8.
void EncodeHex(std::uint32_t value, int digits, std::uint8_t* out)
{
    bool started = true;
    std::uint8_t buffer[8];
    quire_pack_hex16(static_cast<std::uint16_t>(value >> 16), buffer, &started);
    quire_pack_hex16(static_cast<std::uint16_t>(value & 0xFFFF), buffer + 4, &started);
    std::memcpy(out, buffer + 8 - digits, static_cast<std::size_t>(digits));
}

// Lays out 20 bytes: key at 0, length at 4, value at 12. quire_read_key_header reads the same
// offsets, so the two must change together.
void EncodeHeader(std::int16_t key, std::int32_t length, std::int32_t value, std::uint8_t* out)
{
    // The cast to 16 bits keeps a negative key within its four digits: -1 is written as FFFF.
    EncodeHex(static_cast<std::uint16_t>(key), 4, out);
    EncodeHex(static_cast<std::uint32_t>(length), 8, out + 4);
    EncodeHex(static_cast<std::uint32_t>(value), 8, out + 12);
}

// Takes the most significant digit first, each step moving the earlier ones up by four bits: 0012
// gives 1 and then 18.
std::uint32_t DecodeHex(const std::uint8_t* text, int digits)
{
    std::uint32_t value = 0;
    for (int i = 0; i < digits; ++i)
        value = (value << 4) | static_cast<std::uint32_t>(quire_hex_value(text[i]));
    return value;
}

// Holds the globals' list in place of another for a scope.
class StSwappedList
{
public:
    StSwappedList(quire_globals* globals, quire_memory_ref list)
        : mGlobals(globals), mSaved(globals->keyed_handlers)
    {
        globals->keyed_handlers = list;
    }
    // Only the pointer is put back; the list swapped in is not disposed of and stays with whoever
    // made it.
    ~StSwappedList() { mGlobals->keyed_handlers = mSaved; }
    StSwappedList(const StSwappedList&) = delete;
    StSwappedList& operator=(const StSwappedList&) = delete;

private:
    quire_globals* mGlobals;
    quire_memory_ref mSaved;
};

// What one save or termination carries through its calls to WriteLoop. The pack is a single
// buffer, emptied and filled again for every record.
struct SaveState
{
    quire_document_ref document;
    quire_globals* globals;
    quire_memory_ref list;
    quire_memory_ref pack;
    // Points to the caller's own position, which therefore moves on as records are written.
    std::int32_t* position;
    // May be null; each entry's own output procedure is used then.
    quire_transfer_proc output;
    void* reference;
    std::int32_t done;
    // A sum of estimates that serves progress reports only; the bytes really written may differ.
    std::int32_t total;
};

// Calls the entry's write procedure until it has nothing more to write,
// writing a record for every pack it leaves.
void WriteLoop(SaveState& s, const quire_keyed_handler& entry, std::int32_t value, void* extra)
{
    std::int32_t code = 0;
    {
        // Code that looks at the globals' list during the write, such as the check at the end of
        // quire_write_key_record, must see the handlers of this save.
        StSwappedList swapped(s.globals, s.list);
        std::int16_t finished = 0;
        do {
            // Emptied before each pass, so that the size measured afterwards counts only what this
            // pass left.
            quire_set_memory_count(s.pack, 0);
            // The write procedure may change the value that goes into the record's header, so each
            // pass starts again from the one passed in.
            std::int32_t record_value = value;
            std::int32_t covered = 0;
            finished =
                entry.write_proc(s.document, entry.key, s.pack, &record_value, extra, &covered);
            const std::int32_t length = quire_get_memory_byte_size(s.pack);
            // An empty pack gives no record, but the loop still goes on if the procedure has not
            // finished.
            if (length > 0) {
                const quire_transfer_proc out = s.output ? s.output : entry.output_proc;
                code = quire_write_key_record(s.document, entry.key, s.pack, length, record_value,
                                              out, out, s.position, s.reference);
                // The report can turn the code into 0, in which case the loop carries on with the
                // next pack.
                if (code != 0)
                    code = quire_report_error(s.document, s.list, code, true, nullptr);
            }
            // Stays at least one below the total, so that completion is shown only by the last
            // report of the save. With a total of 100, 90 done and 30 covered give 99; a negative
            // amount covered counts as 0.
            s.done = std::min(s.done + std::max(covered, 0), std::max(s.total - 1, 0));
        } while (code == 0 && finished == 0);
    }
    // Raised outside the block above, so the globals have their own list back before the failure
    // leaves this function.
    if (code != 0)
        quire_raise_keyed_failure(s.globals, code);
}

std::int32_t TableBytes(quire_memory_ref ref)
{
    return ref ? quire_get_memory_byte_size(ref) : 0;
}

// Gives a rough size for a key, used for the progress total. A wrong figure makes progress uneven
// but does not change what is written.
std::int32_t EstimateKey(const quire_document* d, std::int16_t key)
{
    switch (key) {
    case 0:
        return 1156;
    case 2:
        return d->text_size;
    // Lines are kept per text block, so their tables are added up; a block without one adds 0.
    case 3: {
        std::int32_t bytes = 0;
        const std::int32_t count = quire_get_memory_count(d->text_blocks);
        for (std::int32_t i = 0; i < count; ++i)
            bytes += TableBytes(quire_records_of<quire_text_block>(d->text_blocks)[i].lines);
        return bytes;
    }
    case 12:
        // Five selections give 360, while none still counts as 36.
        return d->selection_count ? d->selection_count * 72 : 36;
    case 15:
        return 308;
    case 1:
        return TableBytes(d->text_blocks);
    case 4:
        return TableBytes(d->style_runs);
    case 5:
        return TableBytes(d->par_runs);
    case 6:
        return TableBytes(d->style_table);
    case 7:
        return TableBytes(d->par_table);
    case 8:
        return TableBytes(d->font_table);
    case 9:
        return TableBytes(d->vis_area);
    case 10:
        return TableBytes(d->page_area);
    case 11:
        return TableBytes(d->exclude_area);
    case 13:
        return TableBytes(d->user_table);
    case 14:
        return TableBytes(d->copied_ranges);
    case 16:
        return TableBytes(d->page_values);
    case 17:
        return TableBytes(d->exclusion_values);
    default:
        // Other keys add nothing to the total, though their writing may still report an amount
        // covered.
        return 0;
    }
}

// Clears the attribute saving set and gives new blocks the id they had.
void EndSave(quire_document_ref document, std::int32_t saved_id)
{
    StLockedDocument d(document);
    // Cleared whether or not this save set it, so the attribute does not outlast the save.
    d->attributes &= ~kKeyedSavingWithoutLines;
    d->globals->memory_globals->current_id = saved_id;
}

} // namespace

void quire_init_keyed_handler(quire_keyed_handler* handler, std::int16_t key)
{
    handler->key = key;
    // Both flags say that the procedures are the default ones. quire_set_handler clears a flag
    // when it replaces the procedure, and quire_write_key_record relies on that.
    handler->flags = kQuireDefaultWriter | kQuireDefaultReader;
    handler->read_proc = quire_default_read_handler;
    handler->write_proc = quire_default_write_handler;
    handler->input_proc = quire_file_input;
    handler->output_proc = quire_file_output;
}

// Also works as a reset: an existing list is cut or extended to the default length and every entry
// is overwritten, so handlers set by callers are lost.
void quire_install_default_handlers(quire_globals* globals)
{
    constexpr std::int32_t count = sizeof kDefaultKeys / sizeof kDefaultKeys[0];
    if (!globals->keyed_handlers)
        // The list outlives the document whose save or read first needs it.
        globals->keyed_handlers =
            quire_new_memory_with_id(globals->memory_globals, sizeof(quire_keyed_handler), 0,
                                     kHandlerSpare, kQuireEngineMemoryId, true);
    quire_set_memory_count(globals->keyed_handlers, count);
    for (std::int32_t i = 0; i < count; ++i)
        quire_init_keyed_handler(&Entries(globals->keyed_handlers)[i], kDefaultKeys[i]);
}

// On a hit the list stays locked and the caller must unlock it once done with the entry. On a miss
// it is already unlocked, and the index tells where the key belongs: looking for 3 among 0, 1, 2,
// 4 gives null and index 3.
quire_keyed_handler* quire_find_handler(quire_memory_ref list, std::int16_t key,
                                        std::int32_t* index)
{
    const std::int32_t count = quire_get_memory_count(list);
    auto* entries = static_cast<quire_keyed_handler*>(quire_lock_memory(list));
    std::int32_t i = 0;
    // Ascending keys: the search stops at the first key not below the one sought.
    while (i < count && entries[i].key < key)
        ++i;
    // Filled in on a miss too, since quire_set_handler inserts at this place.
    if (index)
        *index = i;
    if (i < count && entries[i].key == key)
        return &entries[i];
    quire_unlock_memory(list);
    return nullptr;
}

// Replaces only the procedures that are given. A null one leaves what the entry has, which for a
// new key is the default.
void quire_set_handler(quire_globals* globals, std::int16_t key, quire_keyed_read_proc read,
                       quire_keyed_write_proc write, quire_transfer_proc input,
                       quire_transfer_proc output)
{
    quire_memory_ref list = EnsureList(globals);
    // Negative keys are not accepted, but the default list has been installed by now if there was
    // none.
    if (key < 0)
        return;
    std::int32_t index = 0;
    quire_keyed_handler* entry = quire_find_handler(list, key, &index);
    if (!entry) {
        // Inserting at the index found keeps the keys ascending, which later searches need.
        quire_insert_records(list, index, 1);
        entry = &Entries(list)[index];
        quire_init_keyed_handler(entry, key);
    }
    if (read) {
        entry->read_proc = read;
        // Only the read and write procedures have such a flag; changing just the input or output
        // procedure leaves the entry marked as default.
        entry->flags &= static_cast<std::uint16_t>(~kQuireDefaultReader);
    }
    if (write) {
        entry->write_proc = write;
        entry->flags &= static_cast<std::uint16_t>(~kQuireDefaultWriter);
    }
    if (input)
        entry->input_proc = input;
    if (output)
        entry->output_proc = output;
    quire_unlock_memory(list);
}

// Does not install the defaults first, so without a list the answer is kQuireNoHandler.
std::int32_t quire_remove_handler(quire_globals* globals, std::int16_t key)
{
    const std::int32_t index = KeyIndexOf(globals->keyed_handlers, key);
    if (index < 0)
        return kQuireNoHandler;
    quire_delete_records(globals->keyed_handlers, index, 1);
    if (quire_get_memory_count(globals->keyed_handlers) == 0)
        globals->keyed_handlers = quire_dispose_memory(globals->keyed_handlers);
    return 0;
}

// The caller sets the key beforehand and gets the whole entry back in the same record, which is
// left as it was if the key is not found.
std::int32_t quire_get_handler(quire_globals* globals, quire_keyed_handler* handler)
{
    quire_memory_ref list = EnsureList(globals);
    quire_keyed_handler* entry = quire_find_handler(list, handler->key, nullptr);
    if (!entry)
        return kQuireNoHandler;
    *handler = *entry;
    quire_unlock_memory(list);
    return 0;
}

// Returns a new list that the caller must dispose of. Null keys select everything; otherwise
// entries follow the order of the keys, repeats are kept and unknown keys are skipped. The keys
// must ascend if the result is to be searched by key.
quire_memory_ref quire_select_handlers(quire_globals* globals, const std::int16_t* keys,
                                       std::int32_t count)
{
    quire_memory_ref list = EnsureList(globals);
    if (!keys)
        return quire_duplicate_memory(list);
    quire_memory_ref selected = quire_new_memory(
        globals->memory_globals, sizeof(quire_keyed_handler), 0, kHandlerSpare, true);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t index = KeyIndexOf(list, keys[i]);
        if (index < 0)
            continue;
        // Taken by value, because the list is no longer locked after KeyIndexOf.
        const quire_keyed_handler entry = Entries(list)[index];
        *static_cast<quire_keyed_handler*>(quire_append_records(selected, 1, false)) = entry;
        quire_unlock_memory(selected);
    }
    return selected;
}

// Lets the handler for kQuireErrorKey, if there is one, judge a code. It gets a pointer to the
// result and may change it, and 0 tells the caller to carry on.
std::int32_t quire_report_error(quire_document_ref document, quire_memory_ref list,
                                std::int32_t code, bool saving, void* data)
{
    quire_globals* globals = quire_get_globals(document);
    quire_memory_globals* memory = globals->memory_globals;
    // Set before the handler runs, so that it can find the original code here; the final result
    // replaces it below.
    memory->last_error = code;
    if (!list)
        list = globals->keyed_handlers;
    const std::int32_t index = KeyIndexOf(list, kQuireErrorKey);
    std::int32_t result = code;
    if (index >= 0) {
        const quire_keyed_handler entry = Entries(list)[index];
        std::int32_t length = 0;
        if (saving) {
            // Called without a pack, and again until it returns something other than 0.
            while (entry.write_proc(document, kQuireErrorKey, nullptr, &result, data, &length) ==
                   0) {
            }
        } else {
            while (entry.read_proc(document, kQuireErrorKey, nullptr, &result, data, &length) ==
                   0) {
            }
        }
    } else {
        // With no one to judge the code, only the harmless ones are dropped:
        // a real input or output error must never pass as success.
        const bool harmless = saving ? code == kQuireCallerWrote
                                     : code == kQuireNoHandler || code == kQuireSettingsDiffer;
        if (harmless)
            result = 0;
    }
    memory->last_error = result;
    return result;
}

// Writes the header with the expected length, then the data, and corrects the header if another
// amount was written. This needs an output procedure that can write at an earlier position.
std::int32_t quire_write_key_record(quire_document_ref document, std::int16_t key,
                                    quire_memory_ref data, std::int32_t length, std::int32_t value,
                                    quire_transfer_proc header_output,
                                    quire_transfer_proc data_output, std::int32_t* position,
                                    void* reference)
{
    if (length <= 0)
        return 0;
    std::uint8_t header[kQuireKeyHeaderSize];
    EncodeHeader(key, length, value, header);
    const std::int32_t header_at = *position;
    std::int32_t header_length = kQuireKeyHeaderSize;
    std::int32_t result =
        header_output(header, kQuireTransferBytes, position, &header_length, reference);
    if (result != 0)
        return result;
    // A copy, since the procedure gets a pointer to it. What was really written is worked out from
    // the position instead.
    std::int32_t data_length = length;
    result = data_output(data, kQuireTransferMemory, position, &data_length, reference);
    if (result != 0)
        return result;
    // With a header of 20 bytes at 100 and a length of 50, the position should end at 170. If it
    // ends at 160, 40 bytes were written and the header is written again with 40.
    const std::int32_t written = *position - header_at - kQuireKeyHeaderSize;
    if (written != length) {
        // The data procedure wrote another amount: the header tells the truth.
        EncodeHeader(key, written, value, header);
        // The correction moves a position of its own, so the caller's stays at the end of the
        // record.
        std::int32_t at = header_at;
        header_length = kQuireKeyHeaderSize;
        result = header_output(header, kQuireTransferBytes, &at, &header_length, reference);
        if (result != 0)
            return result;
    }
    quire_globals* globals = quire_get_globals(document);
    // The record is complete by now. The code only tells that a caller's write procedure supplied
    // it, and quire_report_error drops it when no error handler is listed.
    if (globals->keyed_handlers) {
        const std::int32_t index = KeyIndexOf(globals->keyed_handlers, key);
        if (index >= 0 && !(Entries(globals->keyed_handlers)[index].flags & kQuireDefaultWriter))
            return kQuireCallerWrote;
    }
    return 0;
}

std::int32_t quire_save_document(quire_document_ref document, std::int32_t* position,
                                 const std::int16_t* keys, std::int32_t count,
                                 quire_transfer_proc output, void* reference,
                                 std::int32_t reference_value)
{
    quire_globals* globals = quire_get_globals(document);
    quire_memory_globals* memory = globals->memory_globals;
    SaveState s{document, globals, nullptr, nullptr, position, output, reference, 0, 0};
    std::int32_t saved_id = memory->current_id;
    // Kept outside the frame because the failure path below needs it to unlock the document's
    // memory.
    std::int32_t memory_id = 0;

    const std::optional<std::int32_t> failed = quire_run_in_frame(memory, [&] {
        {
            StLockedDocument d(document);
            d->version = kQuireDocumentVersion;
            memory_id = d->memory_id;
        }
        // Blocks made during the save get the document's id, so those left locked by a failure can
        // be unlocked together with the document's.
        memory->current_id = memory_id;
        EnsureList(globals);
        s.list = quire_select_handlers(globals, keys, count);
        const std::int32_t entries = quire_get_memory_count(s.list);
        // The default list has no key 3, so a save with null keys sets this attribute unless a
        // handler for 3 was added.
        if (!ListHas(s.list, 3))
            StLockedDocument(document)->attributes |= kKeyedSavingWithoutLines;
        {
            StLockedDocument d(document);
            for (std::int32_t i = 0; i < entries; ++i)
                s.total += EstimateKey(d.Get(), Entries(s.list)[i].key);
        }
        // Records of one byte, so the pack's size is the length of the data.
        s.pack = quire_new_memory(memory, 1, 0, 0, true);
        quire_report_keyed_progress(document, kProgressSaving, 0, s.total);

        // Must come first: quire_verify_keyed_stream looks for this record at the start of the
        // stream.
        WriteLoop(s, TransientEntry(kQuireHeaderKey), 0, nullptr);
        for (std::int32_t i = 0; i < entries; ++i) {
            const quire_keyed_handler entry = Entries(s.list)[i];
            // Text and lines are written block by block, each record carrying the start of its
            // block as the value.
            if (entry.key == 2 || entry.key == 3) {
                const std::int32_t blocks = quire_count_text_blocks(document);
                for (std::int32_t b = 0; b < blocks; ++b) {
                    quire_text_block block;
                    {
                        // Locked just long enough to copy the block, so the write procedure does
                        // not run inside this lock.
                        StLockedDocument d(document);
                        block = quire_records_of<quire_text_block>(d->text_blocks)[b];
                    }
                    // The block's index goes along, so that blocks sharing a
                    // start offset are told apart.
                    std::int32_t index = b;
                    WriteLoop(s, entry, block.start, &index);
                    quire_report_keyed_progress(document, kProgressSaving, s.done, s.total);
                }
            } else if (entry.key == 13) {
                quire_memory_ref table = StLockedDocument(document)->user_table;
                const std::int32_t items = table ? quire_get_memory_count(table) : 0;
                for (std::int32_t n = 0; n < items; ++n) {
                    void* item = quire_records_of<void*>(table)[n];
                    // Empty slots give no record but still use up a number, so the value tells the
                    // slot: slot 0 gives -16 and slot 3 gives -13.
                    if (item)
                        WriteLoop(s, entry, -16 + n, item);
                }
                quire_report_keyed_progress(document, kProgressSaving, s.done, s.total);
            } else {
                // Only key 0 carries the caller's reference value; the other keys handled here
                // start from 0.
                WriteLoop(s, entry, entry.key == 0 ? reference_value : 0, nullptr);
                quire_report_keyed_progress(document, kProgressSaving, s.done, s.total);
            }
        }
    });

    // Done outside the frame, so both blocks are disposed of and the state is restored after
    // success and failure alike.
    s.pack = quire_dispose_memory_or_null(s.pack);
    s.list = quire_dispose_memory_or_null(s.list);
    EndSave(document, saved_id);
    if (failed) {
        quire_report_keyed_progress(document, kProgressSaving, 0, 0);
        quire_unlock_all_memory(memory, memory_id);
        return *failed;
    }
    // The only report that reaches the full total, since WriteLoop stops short of it.
    quire_report_keyed_progress(document, kProgressSaving, s.total, s.total);
    return 0;
}

// Writes the end record with the globals' own list, which may be null here. That list is not a
// copy, so only the pack is disposed of afterwards.
std::int32_t quire_terminate_save(quire_document_ref document, std::int32_t* position,
                                  quire_transfer_proc output, void* reference)
{
    quire_globals* globals = quire_get_globals(document);
    quire_memory_globals* memory = globals->memory_globals;
    SaveState s{document, globals, globals->keyed_handlers, nullptr, position, output, reference,
                0,        0};
    const std::optional<std::int32_t> failed = quire_run_in_frame(memory, [&] {
        s.pack = quire_new_memory(memory, 1, 0, 0, true);
        WriteLoop(s, TransientEntry(kQuireEndKey), 0, nullptr);
    });
    quire_dispose_memory_or_null(s.pack);
    return failed.value_or(0);
}

// Moves the position through the input procedure and sets the three results only on success. The
// key is narrowed to 16 signed bits, so FFFF comes back as -1.
std::int32_t quire_read_key_header(quire_transfer_proc input, std::int32_t* position,
                                   void* reference, std::int16_t* key, std::int32_t* length,
                                   std::int32_t* value)
{
    std::uint8_t header[kQuireKeyHeaderSize] = {};
    std::int32_t count = kQuireKeyHeaderSize;
    const std::int32_t result = input(header, kQuireTransferBytes, position, &count, reference);
    if (result != 0)
        return result;
    *key = static_cast<std::int16_t>(DecodeHex(header, 4));
    *length = static_cast<std::int32_t>(DecodeHex(header + 4, 8));
    *value = static_cast<std::int32_t>(DecodeHex(header + 12, 8));
    return 0;
}

// Checks the first record and its data. The position is a copy, so the caller can start reading
// from the same place afterwards.
std::int32_t quire_verify_keyed_stream(void* reference, quire_transfer_proc input,
                                       std::int32_t position)
{
    // Covers the key FFFF and the length 6, the size of the mark below; the value that follows in
    // the header is not compared.
    static constexpr std::uint8_t kHeaderStart[] = {'F', 'F', 'F', 'F', '0', '0',
                                                    '0', '0', '0', '0', '0', '6'};
    static constexpr std::uint8_t kMark[] = {0x01, '7', '7', 'A', 'A', 0x03};
    if (!input)
        input = quire_memory_input;
    // Zeroed, so bytes the input does not fill cannot match by chance.
    std::uint8_t header[kQuireKeyHeaderSize] = {};
    std::uint8_t mark[sizeof kMark] = {};
    std::int32_t count = kQuireKeyHeaderSize;
    std::int32_t result = input(header, kQuireTransferBytes, &position, &count, reference);
    if (result == 0 && std::memcmp(header, kHeaderStart, sizeof kHeaderStart) != 0)
        result = kQuireNotKeyedStream;
    if (result == 0) {
        count = sizeof mark;
        result = input(mark, kQuireTransferBytes, &position, &count, reference);
        if (result == 0 && std::memcmp(mark, kMark, sizeof kMark) != 0)
            result = kQuireNotKeyedStream;
    }
    std::int32_t none = 0;
    // Tells the input procedure that reading is over, after a failure as well. Its own result is
    // ignored so that the verdict is kept.
    input(nullptr, kQuireTransferDone, &position, &none, reference);
    return result;
}

void quire_raise_keyed_failure(quire_globals* globals, std::int32_t code)
{
    quire_raise_failure(globals->memory_globals, code, nullptr);
}

// Does nothing without a progress hook. The hooks are fetched for each report, so a change made
// during a save is noticed.
void quire_report_keyed_progress(quire_document_ref document, std::int16_t verb, std::int32_t done,
                                 std::int32_t total)
{
    quire_hook_record hooks;
    quire_get_hooks(document, &hooks);
    if (hooks.progress)
        hooks.progress(document, verb, done, total);
}
