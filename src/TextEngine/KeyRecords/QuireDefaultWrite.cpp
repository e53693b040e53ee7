/*
 * Packs one keyed record of a document per call. The handler at the end chooses a writer by key,
 * the writer packs fields one after another into the caller's buffer through a shared walker, and
 * a last step closes the pack or empties it. Filter bits and sharing flags can hold a record back,
 * which leaves its pack empty rather than reporting an error. The order and width of the pack
 * calls are the stored layout, so moving or resizing one changes what a reader must expect. Live
 * pointers go out as marks or identifiers, and item numbers are replaced by ones counted for this
 * image.
 */
#include "QuireDefaultKeys.h"

#include "QuireDocument.h"
#include "QuireEmbedIdentifiers.h"
#include "QuireEmbedRecord.h"
#include "QuireKeyedHandler.h"
#include "QuireLink.h"
#include "QuireMemory.h"
#include "QuirePacking.h"
#include "QuireRun.h"
#include "QuireSelectionRecord.h"
#include "QuireTextBlock.h"
#include "QuireWrittenItemNumbers.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

// Tested against the document's attributes. The next constant is the mark it puts on each written
// block.
constexpr std::uint32_t kWriteSavingWithoutLines = 0x00008000;
constexpr std::uint16_t kBlockWrittenWithoutLines = 0x0080;
// Table entries carrying this flag, or the matching one for paragraphs and fonts below, are
// skipped and left out of the reported count.
constexpr std::uint32_t kStyleNotSaved = 0x00080000;
constexpr std::uint16_t kParNotSaved = 0x0200;
constexpr std::uint16_t kFontNotSaved = 0x0080;
constexpr std::uint16_t kWriteFontHasLanguage = 0x0100;
constexpr std::int32_t kDefaultLanguage = 3;
// Serves twice: as the first long of the settings record and as the value reported for the header
// and end keys.
constexpr std::int32_t kHeaderValue = 0x20001;
// Width of the name field at the start of a named-style record. The two shorts that are stored
// with it begin at this offset.
constexpr std::int32_t kWriteNamedStyleNameSize = 64;
// The live display states a reader drops (inactive, the caret's blink, an
// untouched drawing): stored, they would make the image of an unchanged
// document depend on the moment it is saved.
constexpr std::uint32_t kLiveDisplayAttributes = 0x00010000 | 0x00040000 | 0x00200000;

// A set bit holds records back. With keyed_filter 0x5, bits 0 and 2 are set, so keys 1, 2 and 3
// (bit 0) and keys 5 and 7 (bit 2) come out empty.
bool WriteFilterBit(const quire_document* d, int bit)
{
    return (d->keyed_filter >> bit) & 1u;
}

// Bits 2, 3 and 4 hold back the areas of keys 9, 10 and 11. The handler also tests the whole word:
// sharing_flags 0x4 skips key 9, and being non-zero it drops the settings, style, paragraph and
// font tables too.
bool WriteSharingBit(const quire_document* d, int bit)
{
    return (d->sharing_flags >> bit) & 1u;
}

// A pack left empty makes no record at all.
void FinishDefaultPack(quire_unpack_walker* w)
{
    // The position has not moved since the walker was set up, so no writer packed anything. This
    // path returns before quire_end_pack and therefore sets the buffer's count and unlocks it
    // itself.
    if (w->position == w->start_offset) {
        quire_set_memory_count(w->data, w->start_offset);
        quire_unlock_memory(w->data);
        return;
    }
    quire_end_pack(w);
}

// A table locked for as long as a writer walks it.
template <typename Record> class StTable
{
public:
    // A null ref is accepted: it leaves mRecords null, so Count() gives 0 and loops over the table
    // do not run.
    explicit StTable(quire_memory_ref ref) : mRef(ref)
    {
        mRecords = ref ? static_cast<Record*>(quire_lock_memory(ref)) : nullptr;
    }
    ~StTable()
    {
        // Tests the pointer, not the ref, so that an unlock happens only where the lock gave back
        // records.
        if (mRecords)
            quire_unlock_memory(mRef);
    }
    // A copy would unlock the same memory a second time when it is destroyed.
    StTable(const StTable&) = delete;
    StTable& operator=(const StTable&) = delete;
    std::int32_t Count() const { return mRecords ? quire_get_memory_count(mRef) : 0; }
    // There is no range check. The index must stay below Count(), except where Record is a plain
    // long or byte and the caller works out the position itself.
    Record& operator[](std::int32_t i) const { return mRecords[i]; }

private:
    quire_memory_ref mRef;
    Record* mRecords;
};

// The size grows by a fixed 1156, whatever the packed fields add up to, so adding a field here
// does not change the reported size by itself.
void WriteSettings(quire_unpack_walker* w, const quire_document* d, std::int32_t* size)
{
    quire_pack_num(w, kQuirePackLong, kHeaderValue);
    quire_pack_num(w, kQuirePackLong, static_cast<std::int32_t>(d->version2));
    // The mask comes to 0x00250000. Attributes of 0x00058000 are stored as 0x00008000, while the
    // document keeps its own bits.
    quire_pack_num(w, kQuirePackLong,
                   static_cast<std::int32_t>(d->attributes & ~kLiveDisplayAttributes));
    quire_pack_num(w, kQuirePackLong, static_cast<std::int32_t>(d->extended_attributes));
    quire_pack_num(w, kQuirePackLong, d->child_id);
    quire_pack_num(w, kQuirePackLong, d->child_values[0]);
    quire_pack_num(w, kQuirePackLong, d->child_values[1]);
    quire_pack_num(w, kQuirePackLong, d->resolution);
    quire_pack_num(w, kQuirePackLong, d->tab_base);
    quire_pack_num(w, kQuirePackLong, d->longs_b[0]);
    quire_pack_num(w, kQuirePackLong, d->longs_b[1]);
    quire_pack_array(w, d->scroll_params, 4, kQuirePackShort);
    quire_pack_num(w, kQuirePackLong, d->scroll_masks[0]);
    quire_pack_num(w, kQuirePackLong, d->scroll_masks[1]);
    quire_pack_long_pair(w, d->drag_anchor);
    quire_pack_long_pair(w, d->drag_range);
    quire_pack_num(w, kQuirePackLong, d->scroll_position.v);
    quire_pack_num(w, kQuirePackLong, d->scroll_position.h);
    quire_pack_num(w, kQuirePackLong, d->scaling.origin_v);
    quire_pack_num(w, kQuirePackLong, d->scaling.origin_h);
    quire_pack_num(w, kQuirePackLong, d->requested_scale);
    quire_pack_rect(w, &d->page_bounds);
    quire_pack_color(w, d->bg_color);
    quire_pack_num(w, kQuirePackLong, d->device.origin.v);
    quire_pack_num(w, kQuirePackLong, d->device.origin.h);
    quire_pack_num(w, kQuirePackLong, d->platform_word);
    // The user pointer is the program's live back pointer: only whether
    // there is one is stored.
    quire_pack_num(w, kQuirePackLong, d->user_pointer ? 1 : 0);
    // The image's own item counter, not the session's.
    quire_pack_num(w, kQuirePackLong, quire_written_item_count(quire_number_written_items(d)));
    quire_pack_num(w, kQuirePackLong, d->longs_b[2]);
    quire_pack_num(w, kQuirePackLong, d->vis_corner.v);
    quire_pack_num(w, kQuirePackLong, d->vis_corner.h);
    quire_pack_num(w, kQuirePackLong, d->extend_anchor);
    quire_pack_num(w, kQuirePackShort, d->long_d);
    *size += 1156;
}

// Reports the number of blocks as the value and counts 92 bytes for each: three blocks give value
// 3 and add 276 to the size. The text and the lines of a block are not in this record; keys 2 and
// 3 write them one block at a time.
void WriteBlocks(quire_unpack_walker* w, const quire_document* d, std::int32_t* value,
                 std::int32_t* size)
{
    StTable<quire_text_block> blocks(d->text_blocks);
    const bool without_lines = d->attributes & kWriteSavingWithoutLines;
    for (std::int32_t i = 0; i < blocks.Count(); ++i) {
        const quire_text_block& b = blocks[i];
        quire_pack_num(w, kQuirePackLong, b.start);
        quire_pack_num(w, kQuirePackLong, b.end);
        // The mark is added only to the number being packed, so flags of 0x0001 go out as 0x0081
        // and the block in memory stays as it was.
        quire_pack_num(w, kQuirePackShort,
                       b.flags | (without_lines ? kBlockWrittenWithoutLines : 0));
        quire_pack_num(w, kQuirePackLong, b.lines_before);
        quire_pack_num(w, kQuirePackShort, b.line_count);
        quire_pack_num(w, kQuirePackLong, b.pars_before);
        quire_pack_num(w, kQuirePackShort, b.par_count);
        quire_pack_num(w, kQuirePackLong, b.spare);
        quire_pack_rect(w, &b.bounds);
        quire_pack_line_pieces(w, &b.last_line, 1);
        quire_pack_num(w, kQuirePackLong, 0);
    }
    *value = blocks.Count();
    *size += 92 * blocks.Count();
}

// Finds a block in one of two ways. If extra is given it points to the index and start is ignored;
// otherwise start must equal a block's first offset exactly. With blocks at 0, 500 and 900, a
// start of 500 gives 1 and 600 gives -1.
std::int32_t BlockIndex(const quire_document* d, std::int32_t start, const void* extra)
{
    const std::int32_t count = quire_get_memory_count(d->text_blocks);
    if (extra) {
        const std::int32_t index = *static_cast<const std::int32_t*>(extra);
        // An index outside the table gives -1 and does not fall back to the search by offset.
        return index >= 0 && index < count ? index : -1;
    }
    for (std::int32_t i = 0; i < count; ++i)
        if (quire_records_of<quire_text_block>(d->text_blocks)[i].start == start)
            return i;
    return -1;
}

// Takes the document reference instead of a locked document, because the load hook has to run with
// no lock held by this function. Each access to the document therefore takes its own short lock.
void WriteText(quire_unpack_walker* w, quire_document_ref document, std::int32_t start,
               const void* extra, std::int32_t* size)
{
    // The hooks are copied out under the lock so that load_block can still be called after the
    // lock is gone.
    quire_hook_record hooks;
    std::int32_t index = -1;
    {
        StLockedDocument d(document);
        index = BlockIndex(d.Get(), start, extra);
        hooks = d->hooks;
    }
    if (index < 0)
        return;
    // The block is copied as well, since a pointer into the table must not be used once the
    // document is unlocked.
    quire_text_block block;
    {
        StLockedDocument d(document);
        block = quire_records_of<quire_text_block>(d->text_blocks)[index];
    }
    // Its bytes may still be on disk.
    if (hooks.load_block) {
        // The hook fills in the copy, and the whole copy then replaces the table entry so that
        // loaded text stays with the document. The entry is found by the earlier index, so the
        // hook must not add, remove or reorder blocks.
        hooks.load_block(document, &block);
        StLockedDocument d(document);
        quire_records_of<quire_text_block>(d->text_blocks)[index] = block;
    }
    const std::int32_t length = block.end - block.start;
    // An empty block, or one that still has no text after the hook, packs nothing and ends as an
    // empty record.
    if (length <= 0 || !block.text)
        return;
    const void* bytes = quire_lock_memory(block.text);
    // The smaller of the two lengths is used so that the read stays inside the text memory: a
    // block spanning 10 bytes whose memory holds 8 packs 8.
    quire_pack_bytes(w, bytes, std::min(length, quire_get_memory_byte_size(block.text)));
    quire_unlock_memory(block.text);
    *size += length;
}

// Writes the line pieces of a single block, chosen as in WriteText. The value is left alone,
// because on entry it holds the block's start, and the size grows by the table's bytes in memory,
// not by the packed length.
void WriteLines(quire_unpack_walker* w, const quire_document* d, std::int32_t start,
                const void* extra, std::int32_t* size)
{
    const std::int32_t index = BlockIndex(d, start, extra);
    if (index < 0)
        return;
    quire_memory_ref lines = quire_records_of<quire_text_block>(d->text_blocks)[index].lines;
    // A block without a line table makes no record.
    if (!lines)
        return;
    StTable<quire_line_piece> pieces(lines);
    quire_pack_line_pieces(w, &pieces[0], pieces.Count());
    *size += quire_get_memory_byte_size(lines);
}

// Packs one style from a copy the caller has prepared. The identifier is passed separately because
// it takes the place of embed_ref, which means nothing outside this session.
void WriteStyle(quire_unpack_walker* w, std::int32_t identifier, const quire_style_info& s)
{
    quire_pack_num(w, kQuirePackShort, s.font_index);
    quire_pack_num(w, kQuirePackShort, s.char_bytes);
    quire_pack_num(w, kQuirePackShort, s.word4);
    quire_pack_num(w, kQuirePackShort, s.ascent);
    quire_pack_num(w, kQuirePackShort, s.descent);
    quire_pack_num(w, kQuirePackShort, s.leading);
    quire_pack_num(w, kQuirePackShort, s.shift_unit);
    quire_pack_num(w, kQuirePackLong, static_cast<std::int32_t>(s.style_flags));
    quire_pack_num(w, kQuirePackLong, s.style_sheet_id);
    quire_pack_color(w, s.fg_color);
    quire_pack_color(w, s.bg_color);
    quire_pack_num(w, kQuirePackLong, s.long16);
    quire_pack_num(w, kQuirePackLong, s.point_size);
    quire_pack_array(w, s.longs18, 2, kQuirePackLong);
    quire_pack_array(w, s.longs19, 4, kQuirePackLong);
    quire_pack_num(w, kQuirePackLong, s.font_cache_key);
    quire_pack_num(w, kQuirePackLong, s.proc_refcon);
    quire_pack_array(w, s.longs22, 2, kQuirePackLong);
    quire_pack_num(w, kQuirePackLong, s.embed_refcon);
    quire_pack_num(w, kQuirePackLong, s.used_ctr);
    // Field 24 and embed_ref: the procedure and the record are live pointers,
    // stored as a mark and as the record's identifier.
    quire_pack_array(w, s.longs24, 3, kQuirePackLong);
    quire_pack_num(w, kQuirePackLong, s.embed_proc ? 1 : 0);
    quire_pack_array(w, s.longs24_tail, 3, kQuirePackLong);
    quire_pack_num(w, kQuirePackLong, identifier);
    quire_pack_array(w, s.styles, 32, kQuirePackShort);
    quire_pack_num(w, kQuirePackLong, s.small_caps_style);
    quire_pack_num(w, kQuirePackLong, s.long23);
    quire_pack_num(w, kQuirePackShort, s.words7[0]);
    quire_pack_num(w, kQuirePackShort, s.words7[1]);
    quire_pack_num(w, kQuirePackShort, s.words7[3]);
    quire_pack_num(w, kQuirePackLong, s.named_style_index);
}

// Reports the number of styles written, while the size counts the whole table, skipped styles
// included. With five styles and one marked as not saved, the value is 4.
void WriteStyles(quire_unpack_walker* w, quire_document_ref document, std::int32_t* value,
                 std::int32_t* size)
{
    StLockedDocument d(document);
    StTable<quire_style_info> styles(d->style_table);
    // Goes out once, ahead of the styles, so this record has content even if every style is
    // skipped.
    quire_pack_num(w, kQuirePackShort, d->insertion_style);
    const quire_written_numbers numbers = quire_number_written_items(d.Get());
    std::int32_t written = 0;
    for (std::int32_t i = 0; i < styles.Count(); ++i) {
        if (styles[i].style_flags & kStyleNotSaved)
            continue;
        // The hook and the renumbering below both change fields, so they work on a copy and the
        // live style keeps its session values.
        quire_style_info copy = styles[i];
        if (copy.procs.prepare_save)
            copy.procs.prepare_save(document, &copy);
        // Looked up after prepare_save, so that it follows whatever embed_ref the hook leaves in
        // the copy.
        std::int32_t identifier = quire_embed_identifier(d->globals, copy.embed_ref);
        if (copy.embed_ref) {
            // The session's item number is exchanged for the image's own, taken from the same
            // numbering whose count the settings record stores.
            copy.longs24_tail[kQuireStyleEmbedId] =
                quire_written_item(numbers, copy.longs24_tail[kQuireStyleEmbedId]);
            // An identifier of 0 is kept as it is; only a non-zero one is exchanged for the
            // record's number in the image.
            if (identifier != 0)
                identifier = quire_written_record(numbers, copy.embed_ref);
        }
        WriteStyle(w, identifier, copy);
        ++written;
    }
    *value = written;
    *size += quire_get_memory_byte_size(d->style_table);
}

// Packs one paragraph format. Its length varies with the number of tabs, so the fields after the
// tabs have no fixed offset.
void WritePar(quire_unpack_walker* w, const par_info& p)
{
    quire_pack_num(w, kQuirePackShort, p.justification);
    quire_pack_num(w, kQuirePackShort, p.direction);
    quire_pack_num(w, kQuirePackShort, p.style_sheet_id);
    quire_pack_num(w, kQuirePackLong, p.indents.left_indent);
    quire_pack_num(w, kQuirePackLong, p.indents.right_indent);
    quire_pack_num(w, kQuirePackLong, p.indents.first_indent);
    quire_pack_num(w, kQuirePackLong, p.spacing);
    quire_pack_num(w, kQuirePackLong, p.leading_extra);
    quire_pack_num(w, kQuirePackLong, p.leading_fixed);
    quire_pack_num(w, kQuirePackLong, p.leading_variable);
    for (const std::int32_t v : {p.top_extra, p.bot_extra, p.left_extra, p.right_extra, p.user_id,
                                 p.user_data, p.user_data2, p.partial_just})
        quire_pack_num(w, kQuirePackLong, v);
    quire_pack_num(w, kQuirePackShort, p.outline_level);
    quire_pack_num(w, kQuirePackLong, p.user_var.refcon);
    quire_pack_num(w, kQuirePackLong, p.used_ctr);
    quire_pack_array(w, p.future, 8, kQuirePackLong);
    // The limited count is packed ahead of the tabs, so it agrees with the number of tab entries
    // that follow and the loop does not run past kQuireMaxTabs.
    const std::int32_t tabs = std::min<std::int32_t>(p.num_tabs, kQuireMaxTabs);
    quire_pack_num(w, kQuirePackShort, tabs);
    for (std::int32_t t = 0; t < tabs; ++t) {
        quire_pack_num(w, kQuirePackLong, p.tabs[t].tab_type);
        quire_pack_num(w, kQuirePackLong, p.tabs[t].position);
        quire_pack_num(w, kQuirePackLong, p.tabs[t].leader);
        quire_pack_num(w, kQuirePackLong, p.tabs[t].ref_con);
    }
    quire_pack_num(w, kQuirePackLong, p.def_tab_space);
    quire_pack_num(w, kQuirePackShort, p.class_info);
    quire_pack_num(w, kQuirePackLong, p.key_equiv);
    quire_pack_num(w, kQuirePackShort, p.style_num);
    quire_pack_num(w, kQuirePackShort, p.style_basedon);
    quire_pack_num(w, kQuirePackShort, p.next_style);
    quire_pack_num(w, kQuirePackLong, p.named_style_index);
}

// As with styles, the value counts only what was written and the size covers the whole table.
void WritePars(quire_unpack_walker* w, const quire_document* d, std::int32_t* value,
               std::int32_t* size)
{
    StTable<par_info> pars(d->par_table);
    std::int32_t written = 0;
    for (std::int32_t i = 0; i < pars.Count(); ++i) {
        if (pars[i].class_info & kParNotSaved)
            continue;
        WritePar(w, pars[i]);
        ++written;
    }
    *value = written;
    *size += quire_get_memory_byte_size(d->par_table);
}

void WriteFonts(quire_unpack_walker* w, const quire_document* d, std::int32_t* value,
                std::int32_t* size)
{
    StTable<quire_font_info> fonts(d->font_table);
    std::int32_t written = 0;
    for (std::int32_t i = 0; i < fonts.Count(); ++i) {
        const quire_font_info& f = fonts[i];
        if (f.font_flags & kFontNotSaved)
            continue;
        // Both names go out at their full field size with no length in front, so the bytes after a
        // short name are stored too.
        quire_pack_bytes(w, f.name, sizeof f.name);
        quire_pack_bytes(w, f.alt_name, sizeof f.alt_name);
        quire_pack_num(w, kQuirePackShort, f.font_flags);
        quire_pack_num(w, kQuirePackShort, f.words4[0]);
        quire_pack_num(w, kQuirePackShort, f.words4[1]);
        quire_pack_num(w, kQuirePackShort, f.words6[0]);
        quire_pack_num(w, kQuirePackLong, f.words6[1]);
        const bool has_language = f.font_flags & kWriteFontHasLanguage;
        // longs9[4] takes the place of long8 only if the language flag is set and it is not zero.
        // With the flag set and longs9[4] at 7, 7 is packed; with the flag clear, or longs9[4] at
        // 0, long8 is.
        quire_pack_num(w, kQuirePackLong, has_language && f.longs9[4] != 0 ? f.longs9[4] : f.long8);
        quire_pack_num(w, kQuirePackLong, f.font_refcon);
        quire_pack_array(w, f.longs9, 8, kQuirePackLong);
        // Without the flag the font's language field is not relied on, and the default is stored
        // instead.
        quire_pack_num(w, kQuirePackLong, has_language ? f.language : kDefaultLanguage);
        quire_pack_num(w, kQuirePackShort, f.script);
        ++written;
    }
    *value = written;
    *size += quire_get_memory_byte_size(d->font_table);
}

// The value is whatever quire_pack_rect_list returns for the shape; the size grows by the shape's
// bytes in memory.
void WriteShape(quire_unpack_walker* w, quire_shape shape, std::int32_t* value, std::int32_t* size)
{
    *value = quire_pack_rect_list(w, shape);
    *size += quire_get_memory_byte_size(shape);
}

void WriteSelection(quire_unpack_walker* w, const quire_document* d, std::int32_t* value,
                    std::int32_t* size)
{
    StTable<quire_selection_record> records(d->selections);
    // Each selection takes two records, and with no selection one record is still written. The
    // table's own count is the upper limit: 3 selections give 6 records, or 4 if the table holds
    // only 4, and 0 selections give 1, or 0 if the table is empty.
    const std::int32_t count =
        std::min(d->selection_count ? 2 * d->selection_count : 1, records.Count());
    for (std::int32_t i = 0; i < count; ++i) {
        const quire_selection_record& r = records[i];
        for (const std::int32_t v : {r.offset, r.unit_start, r.unit_end, r.hit_v, r.hit_h})
            quire_pack_num(w, kQuirePackLong, v);
        quire_pack_num(w, kQuirePackShort, r.piece_index);
        quire_pack_num(w, kQuirePackLong, r.caret_distance);
        quire_pack_num(w, kQuirePackLong, r.remembered_distance);
        quire_pack_num(w, kQuirePackShort, r.flags);
    }
    *value = count;
    *size += 36 * count;
}

// The numbers in the field names do not follow the packed order. The sequence of calls is what
// counts, so sorting them by name would change the layout.
void WriteDocInfo(quire_unpack_walker* w, const quire_doc_info& i, std::int32_t* size)
{
    quire_pack_num(w, kQuirePackLong, i.flags);
    quire_pack_num(w, kQuirePackShort, i.f3);
    quire_pack_num(w, kQuirePackLong, i.f7);
    quire_pack_num(w, kQuirePackLong, i.f10);
    quire_pack_num(w, kQuirePackLong, i.f11);
    quire_pack_rect(w, &i.f12);
    quire_pack_rect(w, &i.f13);
    quire_pack_num(w, kQuirePackShort, i.f6);
    quire_pack_num(w, kQuirePackLong, i.f41);
    quire_pack_array(w, i.f40, 8, kQuirePackLong);
    quire_pack_num(w, kQuirePackLong, i.f15);
    quire_pack_num(w, kQuirePackShort, i.f8);
    quire_pack_num(w, kQuirePackShort, i.f9);
    quire_pack_num(w, kQuirePackLong, i.f2);
    quire_pack_num(w, kQuirePackShort, i.f4);
    quire_pack_num(w, kQuirePackShort, i.f5);
    quire_pack_rect(w, &i.f14);
    quire_pack_num(w, kQuirePackShort, i.f16);
    quire_pack_num(w, kQuirePackShort, i.f17);
    quire_pack_num(w, kQuirePackShort, i.f18);
    quire_pack_num(w, kQuirePackShort, i.f19);
    quire_pack_num(w, kQuirePackShort, i.f20);
    quire_pack_num(w, kQuirePackLong, i.f21);
    quire_pack_num(w, kQuirePackLong, i.f22);
    quire_pack_num(w, kQuirePackLong, i.f23);
    quire_pack_array(w, i.f24_27, 4, kQuirePackShort);
    quire_pack_num(w, kQuirePackLong, i.f28);
    quire_pack_num(w, kQuirePackLong, i.f29);
    quire_pack_num(w, kQuirePackShort, i.f30);
    quire_pack_num(w, kQuirePackShort, i.f31);
    quire_pack_num(w, kQuirePackShort, i.f32);
    quire_pack_num(w, kQuirePackLong, i.f33);
    quire_pack_num(w, kQuirePackLong, i.f34);
    for (const auto& pair : i.f35)
        quire_pack_long_pair(w, pair);
    quire_pack_num(w, kQuirePackLong, i.f37);
    quire_pack_array(w, i.f39, 7, kQuirePackLong);
    // An empty ref writes nothing, so a later ref's run would be read into its
    // slot: only leading refs may hold anything.
    const quire_memory_ref refs[7] = {i.f36[0], i.f36[1], i.f36[2], i.f36[3],
                                      i.f36[4], i.f36[5], i.f38};
    bool seen_empty = false;
    for (const quire_memory_ref ref : refs) {
        // A null ref and a ref to zero bytes count as the same thing, since neither puts anything
        // in the pack.
        const bool empty = !ref || quire_get_memory_byte_size(ref) == 0;
        // Filled, empty, filled trips this on the third ref. The check is an assert, so it is
        // absent from builds that define NDEBUG.
        assert(!(seen_empty && !empty) && "doc-info refs must be filled from the first on");
        seen_empty = seen_empty || empty;
        quire_pack_memory(w, ref);
    }
    *size += 308;
}

// A null or empty table still sets the value to 0, and is not locked because there is no first
// element to point to.
void WriteLongs(quire_unpack_walker* w, quire_memory_ref table, std::int32_t* value,
                std::int32_t* size)
{
    const std::int32_t count = table ? quire_get_memory_count(table) : 0;
    if (count > 0) {
        StTable<std::int32_t> longs(table);
        quire_pack_array(w, &longs[0], count, kQuirePackLong);
        *size += quire_get_memory_byte_size(table);
    }
    *value = count;
}

// The table's count is in pairs, so entry 3 is longs 6 and 7. No size is reported for this record.
void WriteCopiedRanges(quire_unpack_walker* w, quire_memory_ref table, std::int32_t* value)
{
    const std::int32_t count = table ? quire_get_memory_count(table) : 0;
    // Returns with the value as the caller passed it, where WriteLongs would set it to 0.
    if (count == 0)
        return;
    StTable<std::int32_t> longs(table);
    for (std::int32_t i = 0; i < count; ++i)
        quire_pack_long_pair(w, &longs[2 * i]);
    *value = count;
}

// Takes its content from the globals, not from the document, and reports neither a value nor a
// size.
void WriteGlobalSettings(quire_unpack_walker* w, const quire_globals* g)
{
    quire_pack_array(w, g->control_codes, kQuireControlCodeCount, kQuirePackShort);
    quire_pack_bytes(w, g->definitions, sizeof g->definitions);
    quire_pack_color(w, g->default_bg_color);
    quire_pack_color(w, g->second_color);
}

// The table must exist; the handler checks that before calling. Only the name and the two shorts
// of each record are stored, and anything further in the record stays behind.
void WriteNamedStyles(quire_unpack_walker* w, quire_memory_ref table, std::int32_t* value,
                      std::int32_t* size)
{
    const std::int32_t count = quire_get_memory_count(table);
    // The step between records comes from the table itself. With records of 72 bytes, record 2
    // starts at byte 144. A record must hold at least the name and two shorts, 68 bytes.
    const std::int32_t record = quire_get_record_size(table);
    StTable<std::uint8_t> bytes(table);
    for (std::int32_t i = 0; i < count; ++i) {
        const std::uint8_t* at = &bytes[i * record];
        std::int16_t sheets[2];
        // Copied out because the table is walked as plain bytes, which may not be aligned for
        // reading shorts.
        std::memcpy(sheets, at + kWriteNamedStyleNameSize, sizeof sheets);
        quire_pack_bytes(w, at, kWriteNamedStyleNameSize);
        quire_pack_num(w, kQuirePackShort, sheets[0]);
        quire_pack_num(w, kQuirePackShort, sheets[1]);
    }
    *value = count;
    *size += quire_get_memory_byte_size(table);
}

// Packs each link with its name as a length followed by that many bytes. The size counts a flat 88
// for each link, however long its name is.
void WriteLinks(quire_unpack_walker* w, quire_memory_ref table, std::int32_t* value,
                std::int32_t* size)
{
    const std::int32_t count = table ? quire_get_memory_count(table) : 0;
    StTable<quire_link> links(table);
    for (std::int32_t i = 0; i < count; ++i) {
        const quire_link& link = links[i];
        quire_pack_num(w, kQuirePackLong, link.start);
        quire_pack_num(w, kQuirePackLong, link.end);
        quire_pack_num(w, kQuirePackShort, link.current_style);
        quire_pack_array(w, link.state_styles, 3, kQuirePackShort);
        const char* name = link.name;
        // The search for the end stops at the field's size, so a name that fills the field without
        // a closing zero is still measured correctly.
        std::int32_t length = static_cast<std::int32_t>(strnlen(link.name, kQuireLinkNameSize));
        // A long name replaces the one held in the link. It is measured within its own memory
        // block, for the same reason.
        if (link.long_name) {
            name = reinterpret_cast<const char*>(quire_lock_memory(link.long_name));
            length = static_cast<std::int32_t>(strnlen(
                name, static_cast<std::size_t>(quire_get_memory_byte_size(link.long_name))));
        }
        // The length has to come first, as no closing zero is packed. An empty name is stored as a
        // length of 0.
        quire_pack_num(w, kQuirePackLong, length);
        quire_pack_bytes(w, name, length);
        // Unlocked only now, because name points into this memory until the bytes have been
        // packed.
        if (link.long_name)
            quire_unlock_memory(link.long_name);
    }
    *value = count;
    *size += count * 88;
}

} // namespace

// Returns 1 for every key, also when nothing was written. The value works both ways: for keys 2
// and 3 it brings in the block's start offset, for table keys it takes back the count. A record
// that is held back leaves it as it came.
std::int16_t quire_default_write_handler(quire_document_ref document, std::int16_t key,
                                         quire_memory_ref pack_buffer, std::int32_t* value,
                                         void* extra, std::int32_t* size)
{
    // Answered before the walker is set up, so the pack buffer is not touched. Only the
    // kQuireCallerWrote value is cleared to 0; any other stays for the caller.
    if (key == kQuireErrorKey) {
        if (*value == kQuireCallerWrote)
            *value = 0;
        return 1;
    }
    quire_unpack_walker walker;
    // From here on each path must go through FinishDefaultPack before it returns, since that is
    // where the buffer is closed or emptied.
    quire_init_unpack(&walker, pack_buffer, 0);
    quire_unpack_walker* w = &walker;
    std::int32_t ignored = 0;
    // The caller may pass no size. Pointing it at a local spares the writers a null check.
    if (!size)
        size = &ignored;
    if (key == 2) {
        // The text loader may run: the document is not held locked across it.
        bool filtered = false;
        {
            StLockedDocument d(document);
            filtered = WriteFilterBit(d.Get(), 0);
        }
        if (!filtered)
            WriteText(w, document, *value, extra, size);
        FinishDefaultPack(w);
        return 1;
    }
    // Held until the handler returns. WriteStyles locks the same document again inside it, so
    // these locks have to nest.
    StLockedDocument d(document);
    // Any sharing bit at all holds back the settings, the style, paragraph, font and named-style
    // tables, the doc info and the global settings.
    const bool shares = d->sharing_flags != 0;
    switch (key) {
    case kQuireHeaderKey:
    case kQuireEndKey:
        *value = kHeaderValue;
        quire_pack_num(w, kQuirePackShort, kQuireStreamMark);
        break;
    case 0:
        // The header value stays the caller's reference value.
        if (!shares)
            WriteSettings(w, d.Get(), size);
        break;
    case 1:
        if (!WriteFilterBit(d.Get(), 0))
            WriteBlocks(w, d.Get(), value, size);
        break;
    case 3:
        if (!WriteFilterBit(d.Get(), 0))
            WriteLines(w, d.Get(), *value, extra, size);
        break;
    case 4:
    case 5:
        // Runs are held back by the same bit as the table they belong to, but not by sharing: a
        // document that shares still writes its own runs while its style and paragraph tables are
        // left out.
        if (!WriteFilterBit(d.Get(), key == 4 ? 1 : 2))
            *value = quire_pack_runs(w, key == 4 ? d->style_runs : d->par_runs, size);
        break;
    case 6:
        if (!WriteFilterBit(d.Get(), 1) && !shares)
            WriteStyles(w, document, value, size);
        break;
    case 7:
        if (!WriteFilterBit(d.Get(), 2) && !shares)
            WritePars(w, d.Get(), value, size);
        break;
    case 8:
        if (!WriteFilterBit(d.Get(), 1) && !shares)
            WriteFonts(w, d.Get(), value, size);
        break;
    case 9:
        if (!WriteSharingBit(d.Get(), 2))
            WriteShape(w, d->vis_area, value, size);
        break;
    case 10:
        if (!WriteFilterBit(d.Get(), 4) && !WriteSharingBit(d.Get(), 3))
            WriteShape(w, d->page_area, value, size);
        break;
    case 11:
        if (!WriteSharingBit(d.Get(), 4))
            WriteShape(w, d->exclude_area, value, size);
        break;
    case 12:
        WriteSelection(w, d.Get(), value, size);
        break;
    case 14:
        // Copied ranges, like the selection, depend on neither the filter nor sharing.
        WriteCopiedRanges(w, d->copied_ranges, value);
        break;
    case 15:
        if (!WriteFilterBit(d.Get(), 3) && !shares)
            WriteDocInfo(w, d->doc_info, size);
        break;
    case 16:
        if (!WriteFilterBit(d.Get(), 4))
            WriteLongs(w, d->page_values, value, size);
        break;
    case 17:
        WriteLongs(w, d->exclusion_values, value, size);
        break;
    case kQuireSettingsKey:
        if (!shares)
            WriteGlobalSettings(w, d->globals);
        break;
    case 23:
        // The null test is needed here because WriteNamedStyles asks the table for its count and
        // record size straight away.
        if (!WriteFilterBit(d.Get(), 10) && d->named_styles && !shares)
            WriteNamedStyles(w, d->named_styles, value, size);
        break;
    case 26:
        // An absent or empty table leaves the value unchanged. The null passed for the size means
        // these runs add nothing to the caller's total.
        if (d->exclusion_anchors && quire_get_memory_count(d->exclusion_anchors) > 0)
            *value = quire_pack_runs(w, d->exclusion_anchors, nullptr);
        break;
    case 296:
    case 297:
        // Source and target links share one layout; only the key tells which of the two tables a
        // record came from.
        WriteLinks(w, key == 296 ? d->source_links : d->target_links, value, size);
        break;
    default:
        // Keys 13, 18, 20, 21, 24, 25 and any other have no default content.
        break;
    }
    // Reached by every key in the switch, including those that packed nothing, whose buffer goes
    // back to its starting count.
    FinishDefaultPack(w);
    return 1;
}
