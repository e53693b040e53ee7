/*
 * Rebuilds a document's settings, tables, text and areas from a keyed stream, one record per call.
 * The handler at the end opens a walker over the record's data, locks the document and passes both
 * to the reader for the key. The readers share the stored version kept in the document, which
 * decides which items a record holds, so the header or settings record has to be read before the
 * tables. Items are unpacked strictly in stored order. Stored counts are bounded by the size of
 * the data, and many coordinates are clamped before they reach the document.
 */
#include "QuireDefaultKeys.h"

#include "QuireDocument.h"
#include "QuireEmbedIdentifiers.h"
#include "QuireGeometry.h"
#include "QuireKeyedHandler.h"
#include "QuireLink.h"
#include "QuireLinks.h"
#include "QuireMemory.h"
#include "QuirePacking.h"
#include "QuireRecordEdit.h"
#include "QuireRecords.h"
#include "QuireRun.h"
#include "QuireSelectionRecord.h"
#include "QuireShape.h"
#include "QuireTextBlock.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Bits cleared from the stored attributes, whatever the stream says.
constexpr std::uint32_t kDroppedAttributes = 0x00010000 | 0x00040000 | 0x00200000;
// For this bit the document's present state wins over the stored one.
constexpr std::uint32_t kKeptAttribute = 0x00800000;
constexpr std::uint32_t kDefaultReadingSettings = 0x20000000;
constexpr std::uint32_t kFixedDisplayOffset = 0x00000010;
// With one of these three extended attributes set, the records read are appended behind the
// table's present ones; without it the table is emptied first.
constexpr std::uint32_t kKeepStyles = 0x200;
constexpr std::uint32_t kKeepPars = 0x400;
constexpr std::uint32_t kKeepFonts = 0x800;
// Set when names are stored as 16-bit units instead of bytes.
constexpr std::uint32_t kWideNames = 0x4000;
constexpr std::uint32_t kReadLanguageBits = 0x0FFFFF00;
constexpr std::int32_t kOldLanguage = 0x10000001;
constexpr std::uint16_t kFontScriptFlag = 0x0002;
// A wide name takes up to 130 bytes, that is 65 units.
constexpr std::int32_t kWideNameBytes = 130;
constexpr std::int32_t kReadNamedStyleNameSize = 64;
constexpr std::int16_t kTextSpare = 64;
constexpr std::uint16_t kReadTextPurge = 32;
constexpr std::uint16_t kReadLinesPurge = 64;

// The largest ratio by which a stored scale factor may enlarge: stored
// coordinates scaled by it, with their sums, stay within 32 bits.
constexpr std::int32_t kLargestStoredScale = 64;

// A stored scale factor the engine can use: the factor, when its ratio
// (inverted for a negative factor) has both halves positive and enlarges by
// at most kLargestStoredScale; otherwise 0, no scaling. A ratio with a zero
// half would scale by nothing or without bound.
std::int32_t UsableScale(std::int32_t factor)
{
    // The smallest 32-bit integer has no positive counterpart, so negating it below would
    // overflow.
    if (factor == 0 || factor == std::numeric_limits<std::int32_t>::min())
        return 0;
    // The ratio lies in the two halves: 0x00030002 means 3/2, and its negative means the inverse,
    // 2/3.
    const auto packed = static_cast<std::uint32_t>(factor > 0 ? factor : -factor);
    const auto numerator = static_cast<std::int16_t>(packed >> 16);
    // A lower half of 0x8000 or more turns negative in this cast and is refused by the test below.
    const auto denominator = static_cast<std::int16_t>(packed & 0xFFFF);
    if (numerator <= 0 || denominator <= 0)
        return 0;
    const std::int32_t enlarged = factor > 0 ? numerator : denominator;
    const std::int32_t reduced = factor > 0 ? denominator : numerator;
    // With a limit of 64, 0x00400001 (64/1) is kept and 0x00410001 (65/1) becomes 0. The product
    // is at most 32767 * 64, well within 32 bits.
    return enlarged <= reduced * kLargestStoredScale ? factor : 0;
}
constexpr std::int32_t kPieceBytes = 28;
constexpr std::int32_t kLinkNameInRecord = kQuireLinkNameSize;
// A style record of this stored size per record was written by a version
// that called itself 0x1000F but wrote the 0x1000E layout.
constexpr std::int32_t kMislabelledStyleSize = 190;

// A set bit means that the reader leaves the matching part of the stream out of the document.
bool ReadFilterBit(const quire_document* d, int bit)
{
    return (d->keyed_filter >> bit) & 1u;
}

// A set bit means that the document shares the matching part, so the stream must not overwrite it.
bool ReadSharingBit(const quire_document* d, int bit)
{
    return (d->sharing_flags >> bit) & 1u;
}

// A walker over a record's packed data, unlocked when the key is read.
class StRecord
{
public:
    explicit StRecord(quire_memory_ref data) : mData(data) { quire_init_unpack(&mWalker, data, 0); }
    ~StRecord() { quire_unlock_memory(mData); }
    // A copy would unlock the same memory a second time when it is destroyed.
    StRecord(const StRecord&) = delete;
    StRecord& operator=(const StRecord&) = delete;

    quire_unpack_walker* operator->() { return &mWalker; }
    quire_unpack_walker* Get() { return &mWalker; }
    std::int32_t Num() { return quire_unpack_num(&mWalker); }
    // Keeps the low 16 bits of the stored number: 65535 becomes -1 here, while UShort turns 70000
    // into 4464.
    std::int16_t Short() { return static_cast<std::int16_t>(Num()); }
    std::uint16_t UShort() { return static_cast<std::uint16_t>(Num()); }
    // Coordinates and distances reach the engine's arithmetic: any stored
    // number is brought within the range that arithmetic holds.
    std::int32_t Coordinate() { return quire_clamp_stored_coordinate(Num()); }
    void Rect(quire_rect* rect)
    {
        quire_unpack_rect(&mWalker, rect);
        quire_clamp_stored_rect(rect);
    }
    // Never more records than the data could stand for, however large the
    // count in the header.
    std::int32_t Bounded(std::int32_t count, std::int32_t unpacked_per_record)
    {
        // For 700 bytes at 70 a record the most is 10, so a header count of 1000 becomes 10 and a
        // negative one 0. Callers pass the smallest size a record can have, since a larger figure
        // would cut off genuine records.
        const std::int32_t most = quire_get_packed_size(&mWalker) / unpacked_per_record;
        return std::clamp(count, 0, most);
    }
    // Written as a long, but as the field's bytes in one stored version.
    void NumberOrRun(std::uint32_t version, std::int32_t* field)
    {
        if (version == kQuireStoredV1000B) {
            *field = 0;
            quire_unpack_bytes(&mWalker, field, sizeof *field);
        } else {
            *field = Num();
        }
    }

private:
    quire_memory_ref mData;
    quire_unpack_walker mWalker;
};

void ReadSettings(quire_document* d, StRecord& r, std::int32_t length)
{
    // Stored in the document at once, because the readers of later keys take the version from
    // there.
    d->version = static_cast<std::uint32_t>(r.Num());
    const std::uint32_t version = d->version;
    // ReadBlocks and BlockFor derive the character set of their blocks from this second version.
    d->version2 = static_cast<std::uint32_t>(r.Num());
    const std::uint32_t attributes = static_cast<std::uint32_t>(r.Num());
    // Three sources are merged: the stored bits without the dropped ones, the live kept bit, and a
    // bit that is set after each read. A stored 0x00810000 read into a document without the kept
    // bit gives 0x20000000.
    d->attributes = (attributes & ~(kDroppedAttributes | kKeptAttribute)) |
                    (d->attributes & kKeptAttribute) | kDefaultReadingSettings;
    // Older streams do not hold this number, and reading it regardless would shift the items after
    // it. The document's present extended attributes then stay in force for the later tables.
    if (version >= kQuireStoredV1000B)
        d->extended_attributes = static_cast<std::uint32_t>(r.Num());
    if (version >= kQuireStoredV10010) {
        d->child_id = r.Num();
        // A document that is no child is its own root.
        if (d->child_id == 0)
            d->root = d->self;
        d->child_values[0] = r.Num();
        d->child_values[1] = r.Num();
    }
    d->resolution = r.Num();
    d->tab_base = r.Num();
    d->longs_b[0] = r.Num();
    d->longs_b[1] = r.Num();
    quire_unpack_array(r.Get(), d->scroll_params, 4, kQuirePackShort);
    d->scroll_masks[0] = r.Num();
    d->scroll_masks[1] = r.Num();
    quire_unpack_long_pair(r.Get(), d->drag_anchor);
    quire_unpack_long_pair(r.Get(), d->drag_range);
    d->scroll_position.v = r.Coordinate();
    d->scroll_position.h = r.Coordinate();
    // Unless the attribute fixes it, the display offset follows the scroll position just read.
    if (!(d->attributes & kFixedDisplayOffset))
        d->display_offset = d->scroll_position;
    d->scaling.origin_v = r.Coordinate();
    d->scaling.origin_h = r.Coordinate();
    // A ratio that cannot be used becomes 0, so the requested and the current factor both mean no
    // scaling.
    d->requested_scale = UsableScale(r.Num());
    d->scaling.factor = d->requested_scale;
    r.Rect(&d->page_bounds);
    // If the data ends at the page bounds, the document's own background colour and device origin
    // stay.
    if (r->bytes_left > 1) {
        quire_unpack_color(r.Get(), d->bg_color);
        d->device.origin.v = r.Coordinate();
        d->device.origin.h = r.Coordinate();
    }
    d->platform_word = r.Short();
    // The stored user pointer is no address: the live one stays.
    r.Num();
    d->saved_long = r.Num();
    d->longs_b[2] = r.Num();
    d->vis_corner.v = r.Coordinate();
    d->vis_corner.h = r.Coordinate();
    d->extend_anchor = r.Num();
    // Streams before 0x10017 hold one more number here; it is read only to reach the next item.
    if (version < kQuireStoredV10017)
        r.Num();
    d->long_d = r.Num();
    (void)length;
}

// Makes an empty byte buffer under the document's memory id, for ReadText to grow as text arrives.
quire_memory_ref NewBlockText(quire_document* d)
{
    quire_memory_ref text =
        quire_new_memory_with_id(d->globals->memory_globals, 1, 0, kTextSpare, d->memory_id, true);
    quire_set_memory_purge(text, kReadTextPurge, false);
    return text;
}

// Fills the block table from the stream. The text and lines come in later records, which find
// their block by the offsets set here, so this record should precede them; BlockFor appends a
// block where none fits.
void ReadBlocks(quire_document* d, StRecord& r, std::int32_t count)
{
    const std::uint32_t version = d->version;
    d->blocks_unchained = true;
    d->repack_clean_below = 0;
    // Every block stands for 70 unpacked bytes at least.
    count = r.Bounded(count, 70);
    const std::int32_t had = quire_get_memory_count(d->text_blocks);
    // The table grows but never shrinks here. New entries are zeroed so that their text and lines
    // refs are null, which is what the loop tests before creating them.
    if (had < count) {
        quire_set_memory_count(d->text_blocks, count);
        std::memset(static_cast<void*>(&quire_records_of<quire_text_block>(d->text_blocks)[had]), 0,
                    sizeof(quire_text_block) * static_cast<std::size_t>(count - had));
    }
    const std::int32_t blocks = quire_get_memory_count(d->text_blocks);
    std::int32_t text_size = 0;
    // Blocks past the stored count are visited too: they keep their offsets but still get missing
    // refs, the character set and a share in the text size.
    for (std::int32_t i = 0; i < blocks; ++i) {
        // The block is changed as a copy and stored back at the end, so no pointer into the table
        // is held across the calls that create memory.
        quire_text_block b = quire_records_of<quire_text_block>(d->text_blocks)[i];
        if (i < count) {
            // Offsets into the text: never before it, a block never ending
            // before it starts (the read chains the blocks over the text
            // once it ends).
            b.start = std::max(r.Num(), 0);
            // A stored start of 100 with an end of 40 gives an empty block at 100, which keeps the
            // length added below from being negative.
            b.end = std::max(r.Num(), b.start);
            b.flags = r.UShort();
            b.lines_before = r.Num();
            b.line_count = r.UShort();
            b.pars_before = r.Num();
            b.par_count = r.UShort();
            r.NumberOrRun(version, &b.spare);
            r.Rect(&b.bounds);
            quire_unpack_line_pieces(r.Get(), &b.last_line, 1);
            if (version >= kQuireStoredV10012)
                r.Num();
        }
        if (!b.text)
            b.text = NewBlockText(d);
        // A fresh block is set up just to obtain a lines ref; the rest of it is discarded.
        if (!b.lines) {
            quire_text_block fresh;
            quire_init_text_block(d, b.start, nullptr, &fresh, true);
            b.lines = fresh.lines;
        }
        quire_set_memory_purge(b.lines, kReadLinesPurge, false);
        b.char_set = quire_char_set_of(d->version2);
        quire_records_of<quire_text_block>(d->text_blocks)[i] = b;
        // Summed in 64 bits and capped, because the stored offsets may claim any length: two
        // blocks of 2000000000 bytes give 2147483647 instead of overflowing. The size comes from
        // the offsets, not from the bytes received.
        text_size = static_cast<std::int32_t>(std::min<std::int64_t>(
            std::int64_t{text_size} + (b.end - b.start), std::numeric_limits<std::int32_t>::max()));
    }
    d->text_size = text_size;
}

// The block that holds offset, or a new one appended there.
quire_text_block* BlockFor(quire_document* d, std::int32_t offset)
{
    std::int32_t index = 0;
    quire_text_block* block = quire_find_text_block(d, offset, &index, false);
    quire_unlock_memory(d->text_blocks);
    // An end equal to the offset is accepted, so an empty block at 0 takes the text addressed to
    // offset 0.
    if (block && block->end >= offset)
        return block;
    // The appended block may lack its text or lines; ReadText and ReadLines each create the ref
    // they need when it is null.
    quire_text_block fresh;
    quire_init_text_block(d, offset, nullptr, &fresh, false);
    fresh.char_set = quire_char_set_of(d->version2);
    // The block goes to the end of the table whatever its offset, so the same two marks are set as
    // after ReadBlocks.
    d->blocks_unchained = true;
    d->repack_clean_below = 0;
    auto* added = static_cast<quire_text_block*>(quire_append_records(d->text_blocks, 1, false));
    *added = fresh;
    quire_unlock_memory(d->text_blocks);
    // The address is looked up again, since the one used for the append was given up with the
    // unlock.
    return &quire_records_of<quire_text_block>(
        d->text_blocks)[quire_get_memory_count(d->text_blocks) - 1];
}

// Adds one record of text to the block at the offset. Peeking tells the length before anything is
// consumed, and an empty record returns before BlockFor could append a block for it.
void ReadText(quire_document* d, StRecord& r, std::int32_t offset)
{
    std::int32_t length = 0;
    const std::uint8_t* bytes = quire_peek_bytes(r.Get(), &length);
    if (!bytes || length == 0)
        return;
    quire_text_block* block = BlockFor(d, offset);
    if (!block->text)
        block->text = NewBlockText(d);
    quire_memory_ref text = block->text;
    const std::int32_t had = quire_get_memory_count(text);
    // Bytes are added behind those already there, so a block's text may come in several records:
    // 300 bytes followed by 200 make 500, the new ones written from index 300.
    quire_set_memory_count(text, had + length);
    quire_unpack_bytes(r.Get(), quire_memory_data(text) + had, length);
}

// Replaces the lines of the block at the offset. The key's value is that offset, so the number of
// pieces has to come from the data: 280 bytes hold 10 pieces of 28.
void ReadLines(quire_document* d, StRecord& r, std::int32_t offset)
{
    const std::int32_t count = quire_get_packed_size(r.Get()) / kPieceBytes;
    quire_text_block* block = BlockFor(d, offset);
    if (!block->lines) {
        quire_text_block fresh;
        quire_init_text_block(d, offset, nullptr, &fresh, true);
        block->lines = fresh.lines;
    }
    quire_memory_ref lines = block->lines;
    quire_set_memory_count(lines, count);
    quire_unpack_line_pieces(r.Get(), quire_records_of<quire_line_piece>(lines), count);
}

// Fills one style whose fields the caller has zeroed, so items missing in an older version read as
// 0. The index is the style's final place in the table, under which its embed identifier is noted.
void ReadStyle(quire_document_ref document, quire_document* d, StRecord& r, quire_style_info& s,
               std::int32_t index)
{
    const std::uint32_t version = d->version;
    s.font_index = r.Short();
    // Characters are one or two bytes wide; a stored width beyond that would
    // make every walk over the text step past its end.
    s.char_bytes = static_cast<std::int16_t>(std::clamp<std::int32_t>(r.Short(), 0, 1));
    s.word4 = r.Short();
    s.ascent = r.Short();
    s.descent = r.Short();
    s.leading = r.Short();
    s.shift_unit = r.Short();
    s.style_flags = static_cast<std::uint32_t>(r.Num());
    s.style_sheet_id = r.Num();
    quire_unpack_color(r.Get(), s.fg_color);
    quire_unpack_color(r.Get(), s.bg_color);
    if (version < kQuireStoredV1000B)
        s.face_bits = static_cast<std::uint32_t>(r.Num());
    s.long16 = r.Num();
    s.point_size = r.Num();
    // The distances scaled with the document's resolution.
    for (std::int32_t& distance : s.longs18)
        distance = r.Coordinate();
    s.longs19[0] = r.Coordinate();
    s.longs19[1] = r.Coordinate();
    s.longs19[2] = r.Num();
    s.longs19[3] = r.Num();
    s.font_cache_key = r.Num();
    s.proc_refcon = r.Num();
    s.longs22[0] = r.Num();
    // Before 0x1000B a second flags number follows, and it replaces the flags read near the start.
    if (version < kQuireStoredV1000B)
        s.style_flags = static_cast<std::uint32_t>(r.Num());
    if (version >= kQuireStoredV1000F)
        s.longs22[1] = r.Num();
    r.NumberOrRun(version, &s.embed_refcon);
    s.used_ctr = r.Num();
    quire_unpack_array(r.Get(), s.longs24, 3, kQuirePackLong);
    // The stored procedure and record are never taken as addresses: the
    // procedure comes with the record when one matches the identifier.
    r.Num();
    s.embed_proc = 0;
    quire_unpack_array(r.Get(), s.longs24_tail, 3, kQuirePackLong);
    const std::int32_t identifier = r.Num();
    s.embed_ref = nullptr;
    // Remembered until an embed record with this identifier is read and can be joined to the
    // style.
    quire_note_embed_identifier(document, index, identifier);
    // Streams before 0x101 hold 16 entries; the other 16 stay zero.
    quire_unpack_array(r.Get(), s.styles, version >= kQuireStoredV101 ? 32 : 16, kQuirePackShort);
    if (version >= kQuireStoredV10000)
        s.small_caps_style = r.Num();
    if (version >= kQuireStoredV10010) {
        s.long23 = r.Num();
        // The record holds three of these words: index 2 is not stored and keeps its zero.
        s.words7[0] = r.Short();
        s.words7[1] = r.Short();
        s.words7[3] = r.Short();
    }
    if (version >= kQuireStoredV10013)
        s.named_style_index = r.Num();
}

void ReadStyles(quire_document_ref document, quire_document* d, StRecord& r, std::int32_t count)
{
    d->insertion_style = r.UShort();
    // A style holds at least 60 unpacked bytes in every version.
    count = r.Bounded(count, 60);
    // Ten records in 1900 bytes match the mislabelled layout. Lowering the version makes ReadStyle
    // pass over the number that only 0x1000F added, and it stays lowered for the records read
    // after this one.
    if (count > 0 && d->version == kQuireStoredV1000F &&
        quire_get_packed_size(r.Get()) == kMislabelledStyleSize * count)
        d->version = kQuireStoredV1000E;
    if (!(d->extended_attributes & kKeepStyles)) {
        // Identifiers noted earlier refer to places in the table that is about to be emptied.
        quire_forget_embed_identifiers(document);
        // The styles read replace the document's own: what those carry (an
        // embedded item's record) is let go as for any style removed, or it
        // would stay in the engine's memory for good.
        const std::int32_t had = quire_get_memory_count(d->style_table);
        for (std::int32_t i = 0; i < had; ++i) {
            quire_style_info style = quire_records_of<quire_style_info>(d->style_table)[i];
            if (style.procs.delete_style)
                style.procs.delete_style(document, d->globals, kQuireVerbRecordRemoved,
                                         d->style_table, &style);
        }
        quire_set_memory_count(d->style_table, 0);
    }
    // With kept styles the new ones start behind them: after 5 kept styles, the third one read is
    // at index 7.
    const std::int32_t first = quire_get_memory_count(d->style_table);
    quire_append_records_in_place(d->style_table, count, true);
    for (std::int32_t i = 0; i < count; ++i) {
        quire_style_info style{};
        ReadStyle(document, d, r, style, first + i);
        // Procedures are not taken from the stream; each style gets those of the globals' default
        // style.
        style.procs = d->globals->default_style.procs;
        quire_records_of<quire_style_info>(d->style_table)[first + i] = style;
    }
    if (d->version < kQuireStoredV10011 && quire_get_memory_count(d->style_table) > 0)
        ++quire_records_of<quire_style_info>(d->style_table)[0].used_ctr;
}

// Fills one paragraph record that the caller has zeroed, so items an older version lacks stay 0.
// The tab list varies in length and has further items behind it, so its stored count must be
// followed exactly.
void ReadPar(const quire_document* d, StRecord& r, par_info& p)
{
    const std::uint32_t version = d->version;
    p.justification = r.Short();
    p.direction = r.Short();
    p.style_sheet_id = r.Num();
    p.indents.left_indent = r.Coordinate();
    p.indents.right_indent = r.Coordinate();
    p.indents.first_indent = r.Coordinate();
    p.spacing = r.Num();
    p.leading_extra = r.Coordinate();
    p.leading_fixed = r.Coordinate();
    if (version >= kQuireStoredV1000B)
        p.leading_variable = r.Coordinate();
    for (std::int32_t* v : {&p.top_extra, &p.bot_extra, &p.left_extra, &p.right_extra})
        *v = r.Coordinate();
    for (std::int32_t* v : {&p.user_id, &p.user_data, &p.user_data2, &p.partial_just})
        *v = r.Num();
    if (version >= kQuireStoredV10010)
        p.outline_level = r.Short();
    r.NumberOrRun(version, &p.user_var.refcon);
    p.used_ctr = r.Num();
    quire_unpack_array(r.Get(), p.future, 8, kQuirePackLong);
    const std::int32_t tabs = r.UShort();
    p.num_tabs = static_cast<std::uint16_t>(std::min(tabs, kQuireMaxTabs));
    // The loop runs over the stored count, not the capped one. Past the record's room it stops
    // once the data is used up, so a false count of 65535 does not keep it running on an exhausted
    // record.
    for (std::int32_t t = 0; t < tabs; ++t) {
        tab_stop tab{};
        tab.tab_type = r.Num();
        tab.position = r.Coordinate();
        tab.leader = r.Num();
        r.NumberOrRun(version, &tab.ref_con);
        // Tabs past the record's room are read to keep the data in step.
        if (t < kQuireMaxTabs)
            p.tabs[t] = tab;
        else if (r->bytes_left <= 0)
            break;
    }
    if (version >= kQuireStoredV8)
        p.def_tab_space = r.Coordinate();
    if (version >= kQuireStoredV1000C)
        p.class_info = r.Short();
    if (version >= kQuireStoredV10010) {
        p.key_equiv = r.Num();
        p.style_num = r.Short();
        p.style_basedon = r.Short();
        p.next_style = r.Short();
    }
    if (version >= kQuireStoredV10013)
        p.named_style_index = r.Num();
}

void ReadPars(quire_document* d, StRecord& r, std::int32_t count)
{
    count = r.Bounded(count, 80);
    // Without the keep flag the stored paragraphs replace the document's own; with it they follow
    // them.
    if (!(d->extended_attributes & kKeepPars))
        quire_set_memory_count(d->par_table, 0);
    const std::int32_t first = quire_get_memory_count(d->par_table);
    quire_append_records_in_place(d->par_table, count, true);
    for (std::int32_t i = 0; i < count; ++i) {
        par_info par{};
        ReadPar(d, r, par);
        // As with styles, the procedures come from the globals' defaults.
        par.procs = d->globals->default_par.procs;
        quire_records_of<par_info>(d->par_table)[first + i] = par;
    }
    if (d->version < kQuireStoredV10011 && quire_get_memory_count(d->par_table) > 0)
        ++quire_records_of<par_info>(d->par_table)[0].used_ctr;
}

// A name as stored: bytes, or 16-bit units narrowed to bytes.
void ReadName(const quire_document* d, StRecord& r, std::uint8_t* name, std::int32_t size)
{
    // Whatever the stored name does not fill stays zero.
    std::memset(name, 0, static_cast<std::size_t>(size));
    if (!(d->extended_attributes & kWideNames)) {
        quire_unpack_bytes(r.Get(), name, size);
        return;
    }
    // One unit more than can be read, so the last one stays zero.
    std::uint16_t units[kWideNameBytes / 2 + 1] = {};
    const std::int32_t bytes = quire_unpack_bytes(r.Get(), units, kWideNameBytes);
    std::uint8_t narrowed[kWideNameBytes / 2 + 1] = {};
    // The unpacked length is in bytes, the conversion counts units: 20 bytes are 10 units.
    const std::int32_t count = quire_default_chars_to_bytes(units, narrowed, bytes / 2);
    // The converted length may exceed the field, which takes no more than its own size.
    std::memcpy(name, narrowed, static_cast<std::size_t>(std::clamp(count, 0, size)));
}

// A stored name's length byte may claim more than the field holds: it is
// cut to the field, and a zero-terminated name ends inside it.
void KeepNamesInBounds(quire_font_info& f)
{
    // The first byte of a counted name is its length, so one byte less than the field remains for
    // characters; a terminated name needs that last byte for its zero.
    constexpr std::uint8_t kLongest = sizeof f.name - 1;
    for (auto [name, c_flag] :
         {std::pair{f.name, kQuireFontNameIsC}, std::pair{f.alt_name, kQuireAltNameIsC}}) {
        // The flags tell the two forms apart, so font_flags has to be read before this runs.
        if (f.font_flags & c_flag)
            name[kLongest] = 0;
        else if (name[0] > kLongest)
            name[0] = kLongest;
    }
}

void ReadFonts(quire_document* d, StRecord& r, std::int32_t count)
{
    const std::uint32_t version = d->version;
    count = r.Bounded(count, 40);
    if (!(d->extended_attributes & kKeepFonts))
        quire_set_memory_count(d->font_table, 0);
    const std::int32_t first = quire_get_memory_count(d->font_table);
    quire_append_records_in_place(d->font_table, count, true);
    for (std::int32_t i = 0; i < count; ++i) {
        quire_font_info f{};
        // The names precede the flags in the record, so they are first read as they stand and
        // checked at the end of the loop.
        ReadName(d, r, f.name, sizeof f.name);
        if (version >= kQuireStoredV1000E)
            ReadName(d, r, f.alt_name, sizeof f.alt_name);
        f.font_flags = r.UShort();
        f.words4[0] = r.Short();
        f.words4[1] = r.Short();
        // This number is passed over and the field it would fill is set to 0.
        r.Num();
        f.words6[0] = 0;
        if (version >= kQuireStoredV10010)
            f.words6[1] = r.Short();
        f.long8 = r.Num();
        r.NumberOrRun(version, &f.font_refcon);
        quire_unpack_array(r.Get(), f.longs9, 8, kQuirePackLong);
        if (version >= kQuireStoredV100) {
            f.language = r.Num();
            f.script = r.Short();
        } else {
            // Streams before 0x100 have neither language nor script, so a fixed language is
            // supplied and the script flag is cleared to match the missing script.
            f.language = kOldLanguage;
            f.script = 0;
            f.font_flags &= static_cast<std::uint16_t>(~kFontScriptFlag);
        }
        // A language without any of the masked bits leaves just the low byte of the long: 0x1234
        // becomes 0x34. The fixed language above has none of them, so fonts older than 0x100
        // always pass through here.
        if (version < kQuireStoredV10012 &&
            !(static_cast<std::uint32_t>(f.language) & kReadLanguageBits))
            f.long8 &= 0xFF;
        KeepNamesInBounds(f);
        quire_records_of<quire_font_info>(d->font_table)[first + i] = f;
    }
}

void ReadShape(StRecord& r, quire_shape shape, std::int32_t count)
{
    // A shape keeps its bounds and one rectangle at least.
    count = std::max(r.Bounded(count, 16), 1);
    // Record 0 holds the bounds and the rectangles start at 1, hence one record more than the
    // count.
    quire_set_memory_count(shape, count + 1);
    // Zeroed so that rectangles the data does not supply are empty ones.
    std::memset(quire_memory_data(shape), 0,
                static_cast<std::size_t>(quire_get_memory_byte_size(shape)));
    quire_unpack_rect_list(r.Get(), shape);
    const std::int32_t rects = quire_count_shape_rects(shape);
    for (std::int32_t i = 1; i <= rects; ++i)
        quire_clamp_stored_rect(&quire_records_of<quire_rect>(shape)[i]);
    // Clamping may have moved edges, so the bounds are worked out anew from the rectangles instead
    // of being taken from the stream.
    quire_recompute_shape_bounds(shape);
}

void ReadSelectionRecords(quire_document* d, StRecord& r, std::int32_t count)
{
    count = r.Bounded(count, 28);
    // Two zeroed records are kept behind those read.
    quire_set_memory_count(d->selections, count + 2);
    auto* records = quire_records_of<quire_selection_record>(d->selections);
    std::memset(static_cast<void*>(records), 0,
                sizeof(quire_selection_record) * static_cast<std::size_t>(count + 2));
    for (std::int32_t i = 0; i < count; ++i) {
        quire_selection_record& s = records[i];
        s.offset = r.Num();
        s.unit_start = r.Num();
        s.unit_end = r.Num();
        s.hit_v = r.Coordinate();
        s.hit_h = r.Coordinate();
        s.piece_index = r.UShort();
        s.caret_distance = r.Num();
        // Streams before version 10 do not hold the remembered distance; the caret distance stands
        // in for it.
        s.remembered_distance = d->version >= kQuireStoredV10 ? r.Num() : s.caret_distance;
        s.flags = r.UShort();
    }
    // Two records make one selection, so 6 records count as 3.
    d->selection_count = static_cast<std::int16_t>(count / 2);
}

void ReadCopiedRanges(quire_document* d, StRecord& r, std::int32_t count)
{
    count = r.Bounded(count, 8);
    // No ranges are represented by a null ref, not by an empty table.
    if (count == 0) {
        d->copied_ranges = quire_dispose_memory_or_null(d->copied_ranges);
        return;
    }
    if (!d->copied_ranges)
        d->copied_ranges =
            quire_new_memory_with_id(d->globals->memory_globals, 8, 0, 4, d->memory_id, true);
    quire_set_memory_count(d->copied_ranges, count);
    // Each 8-byte record is a pair of longs, so 3 ranges unpack 6 numbers.
    quire_unpack_array(r.Get(), quire_memory_data(d->copied_ranges), 2 * count, kQuirePackLong);
}

void ReadDocInfo(quire_document* d, StRecord& r)
{
    quire_doc_info& i = d->doc_info;
    const std::uint32_t version = d->version;
    i.flags = r.Num();
    i.f3 = r.Short();
    i.f7 = r.Num();
    i.f10 = r.Num();
    i.f11 = r.Num();
    quire_unpack_rect(r.Get(), &i.f12);
    quire_unpack_rect(r.Get(), &i.f13);
    i.f6 = r.UShort();
    i.f41 = r.Num();
    quire_unpack_array(r.Get(), i.f40, 8, kQuirePackLong);
    i.f15 = r.Num();
    i.f8 = r.Short();
    i.f9 = r.Short();
    // The remaining fields keep what the document already has; they are not cleared.
    if (version < kQuireStoredV10010)
        return;
    i.f2 = r.Num();
    i.f4 = r.Short();
    i.f5 = r.Short();
    quire_unpack_rect(r.Get(), &i.f14);
    i.f16 = r.Short();
    i.f17 = r.Short();
    i.f18 = r.Short();
    i.f19 = static_cast<std::uint8_t>(r.Num());
    i.f20 = static_cast<std::uint8_t>(r.Num());
    i.f21 = r.Num();
    i.f22 = r.Num();
    i.f23 = r.Num();
    quire_unpack_array(r.Get(), i.f24_27, 4, kQuirePackShort);
    i.f28 = r.Num();
    i.f29 = r.Num();
    i.f30 = static_cast<std::uint8_t>(r.Num());
    i.f31 = static_cast<std::uint8_t>(r.Num());
    i.f32 = r.Short();
    i.f33 = r.Num();
    i.f34 = r.Num();
    for (auto& pair : i.f35)
        quire_unpack_long_pair(r.Get(), pair);
    if (version < kQuireStoredV10011)
        return;
    i.f37 = r.Num();
    quire_unpack_array(r.Get(), i.f39, 7, kQuirePackLong);
    quire_memory_ref* refs[7] = {&i.f36[0], &i.f36[1], &i.f36[2], &i.f36[3],
                                 &i.f36[4], &i.f36[5], &i.f38};
    // The writer stores only leading refs that hold bytes; one that follows
    // an empty ref came from damaged data and could not be written back, so
    // it is read past and dropped.
    bool ended = false;
    for (quire_memory_ref* ref : refs) {
        *ref = quire_dispose_memory_or_null(*ref);
        *ref = quire_unpack_new_memory(r.Get(), d->globals->memory_globals);
        if (*ref && (ended || quire_get_memory_byte_size(*ref) == 0))
            *ref = quire_dispose_memory_or_null(*ref);
        // Memory made while unpacking is given the document's id here; the other readers pass the
        // id when they create theirs.
        if (*ref)
            quire_set_memory_id(*ref, d->memory_id);
        ended = ended || !*ref;
    }
}

// Replaces a table of longs, creating it when the document has none. A count of 0 leaves an empty
// table, not a null ref.
void ReadLongs(quire_document* d, StRecord& r, quire_memory_ref* table, std::int32_t count)
{
    count = r.Bounded(count, 4);
    if (!*table)
        *table = quire_new_memory_with_id(d->globals->memory_globals, 4, 0, 4, d->memory_id, true);
    quire_set_memory_count(*table, count);
    quire_unpack_array(r.Get(), quire_memory_data(*table), count, kQuirePackLong);
}

// Writes into the globals copy handed in by the caller, so the running engine's settings are
// untouched.
void ReadGlobalSettings(StRecord& r, quire_globals* copy)
{
    quire_unpack_array(r.Get(), copy->control_codes, kQuireControlCodeCount, kQuirePackShort);
    // The definitions are stored as raw bytes, 17 entries of 4 bytes, and so depend on that
    // layout.
    quire_unpack_bytes(r.Get(), copy->definitions, sizeof copy->definitions);
    quire_unpack_color(r.Get(), copy->default_bg_color);
    quire_unpack_color(r.Get(), copy->second_color);
}

// Appends to the named styles already present. Each table record needs room for the 64-byte name
// and the two 16-bit numbers behind it; bytes beyond those stay as the append cleared them.
void ReadNamedStyles(quire_document* d, StRecord& r, std::int32_t count)
{
    count = r.Bounded(count, 4);
    quire_memory_ref table = d->named_styles;
    const std::int32_t record = quire_get_record_size(table);
    const std::int32_t first = quire_get_memory_count(table);
    quire_append_records_in_place(table, count, true);
    for (std::int32_t i = 0; i < count; ++i) {
        std::uint8_t name[kReadNamedStyleNameSize];
        ReadName(d, r, name, kReadNamedStyleNameSize);
        // The braces fix the order of evaluation, left to right, so the first stored number lands
        // in the first element.
        const std::int16_t sheets[2] = {r.Short(), r.Short()};
        std::uint8_t* at = quire_memory_data(table) + (first + i) * record;
        std::memcpy(at, name, sizeof name);
        std::memcpy(at + kReadNamedStyleNameSize, sheets, sizeof sheets);
    }
}

void ReadLinks(quire_document* d, StRecord& r, quire_memory_ref table, std::int32_t count,
               quire_link_proc procedure)
{
    count = r.Bounded(count, 20);
    // Long names have memory of their own, which would be lost if the records were dropped or
    // overwritten before it is disposed.
    for (std::int32_t i = 0; i < quire_get_memory_count(table); ++i)
        quire_records_of<quire_link>(table)[i].long_name =
            quire_dispose_memory_or_null(quire_records_of<quire_link>(table)[i].long_name);
    quire_set_memory_count(table, count);
    for (std::int32_t i = 0; i < count; ++i) {
        quire_link link{};
        link.start = r.Num();
        link.end = r.Num();
        link.current_style = r.Short();
        quire_unpack_array(r.Get(), link.state_styles, 3, kQuirePackShort);
        // The procedure depends on which table is read, source or target, and is supplied by the
        // caller.
        link.procedure = procedure;
        const std::int32_t length = r.Num();
        // The stored length only chooses the form. The memory is sized by the bytes really
        // present, with one more that stays zero to end the name.
        if (length >= kLinkNameInRecord) {
            std::int32_t stored = 0;
            quire_peek_bytes(r.Get(), &stored);
            link.long_name = quire_new_memory_with_id(d->globals->memory_globals, 1, stored + 1, 0,
                                                      d->memory_id, true);
            quire_unpack_bytes(r.Get(), quire_memory_data(link.long_name), stored);
        } else if (length > 0) {
            // At most the field's size less one is copied, so the zeroed record keeps a
            // terminating zero.
            quire_unpack_bytes(r.Get(), link.name, kLinkNameInRecord - 1);
        }
        quire_records_of<quire_link>(table)[i] = link;
    }
}

} // namespace

// Reads the record of one key into the document. For tables the value is the record count, for
// text and lines an offset; it is read whenever there is data, so it must not be null then.
std::int16_t quire_default_read_handler(quire_document_ref document, std::int16_t key,
                                        quire_memory_ref data, std::int32_t* value, void* extra,
                                        std::int32_t* length)
{
    if (key == kQuireErrorKey) {
        // These two results do not make the read fail: they are reset to 0, while other errors
        // stay in the value.
        if (*value == kQuireNoHandler || *value == kQuireSettingsDiffer)
            *value = 0;
        return 1;
    }
    if (!data)
        return 1;
    // The walker is made before the document is locked, so on return the document is unlocked
    // first and the record's data after it.
    StRecord r(data);
    StLockedDocument d(document);
    const bool shares_tables = ReadSharingBit(d.Get(), 0);
    const std::int32_t count = *value;
    switch (key) {
    case kQuireHeaderKey:
        // A wrong mark is the one case answered with 0.
        if (r.Num() != kQuireStreamMark)
            return 0;
        // With sharing flags set, the version is taken from the header's value, so the table
        // readers have one without relying on key 0.
        if (d->sharing_flags != 0)
            d->version = static_cast<std::uint32_t>(*value);
        break;
    case 0:
        ReadSettings(d.Get(), r, length ? *length : 0);
        break;
    case 1:
        if (!ReadFilterBit(d.Get(), 0))
            ReadBlocks(d.Get(), r, count);
        break;
    case 2:
        if (!ReadFilterBit(d.Get(), 0))
            ReadText(d.Get(), r, *value);
        break;
    case 3:
        if (!ReadFilterBit(d.Get(), 0))
            ReadLines(d.Get(), r, *value);
        break;
    case 4:
    case 5:
        // The same filter bits govern the matching tables: bit 1 covers style runs, styles and
        // fonts, bit 2 paragraph runs and paragraphs. Runs are thus not read without the tables
        // they belong to, unless those are shared.
        if (!ReadFilterBit(d.Get(), key == 4 ? 1 : 2))
            quire_unpack_runs(r.Get(), key == 4 ? d->style_runs : d->par_runs, r.Bounded(count, 6));
        break;
    case 6:
        if (!ReadFilterBit(d.Get(), 1) && !shares_tables)
            ReadStyles(document, d.Get(), r, count);
        break;
    case 7:
        if (!ReadFilterBit(d.Get(), 2) && !shares_tables)
            ReadPars(d.Get(), r, count);
        break;
    case 8:
        if (!ReadFilterBit(d.Get(), 1) && !shares_tables)
            ReadFonts(d.Get(), r, count);
        break;
    case 10:
        // The page area is left alone if either the document info (bit 3) or the page values (bit
        // 4) are filtered out, or if the area is shared.
        if (!ReadFilterBit(d.Get(), 3) && !ReadFilterBit(d.Get(), 4) && !ReadSharingBit(d.Get(), 3))
            ReadShape(r, d->page_area, count);
        break;
    case 11:
        if (!ReadSharingBit(d.Get(), 4))
            ReadShape(r, d->exclude_area, count);
        break;
    case 12:
        ReadSelectionRecords(d.Get(), r, count);
        break;
    case 14:
        ReadCopiedRanges(d.Get(), r, count);
        break;
    case 15:
        if (!ReadFilterBit(d.Get(), 3))
            ReadDocInfo(d.Get(), r);
        break;
    case 16:
        if (!ReadFilterBit(d.Get(), 4))
            ReadLongs(d.Get(), r, &d->page_values, count);
        break;
    case 17:
        ReadLongs(d.Get(), r, &d->exclusion_values, count);
        break;
    case kQuireSettingsKey:
        if (extra)
            ReadGlobalSettings(r, static_cast<quire_globals*>(extra));
        break;
    case 23:
        // Named styles are read only into a table that exists, since its record size sets the
        // layout.
        if (!ReadFilterBit(d.Get(), 10) && !shares_tables && d->named_styles)
            ReadNamedStyles(d.Get(), r, count);
        break;
    case 26:
        // Skipped for older streams and for documents without an anchors table; none is created
        // here.
        if (d->version >= kQuireStoredV10017 && d->exclusion_anchors)
            quire_unpack_runs(r.Get(), d->exclusion_anchors, r.Bounded(count, 6));
        break;
    case 296:
        ReadLinks(d.Get(), r, d->source_links, count, quire_default_source_link_proc);
        break;
    case 297:
        ReadLinks(d.Get(), r, d->target_links, count, quire_default_target_link_proc);
        break;
    default:
        // Key 9 (the vis area stays the document's own), 13, 18, 21, 25 and
        // any other key have no default content.
        break;
    }
    return 1;
}
