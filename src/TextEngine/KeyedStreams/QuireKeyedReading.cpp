#include "QuireKeyedStreams.h"

#include "QuireDefaultKeys.h"
#include "QuireDeletion.h"
#include "QuireDocuments.h"
#include "QuireEmbedIdentifiers.h"
#include "QuireFailure.h"
#include "QuireLink.h"
#include "QuireMemory.h"
#include "QuirePagination.h"
#include "QuireParInfo.h"
#include "QuirePositions.h"
#include "QuireRecordEdit.h"
#include "QuireRun.h"
#include "QuireSelectionRecord.h"
#include "QuireStyleInfo.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr std::uint32_t kKeyedReadingSettings = 0x20000000;
constexpr std::uint32_t kExtendedReadBits = 0x00800000 | 0x00008000 | 0x00004000;
constexpr std::uint32_t kStyleReadFlag = 0x00200000;
constexpr std::uint16_t kFontReadFlags = 0x20 | 0x04;
constexpr std::uint16_t kKeyedFontHasLanguage = 0x100;
constexpr std::uint32_t kKeyedLanguageBits = 0x0FFFFF00;
constexpr std::int16_t kProgressReading = 4;
constexpr std::uint32_t kDeviceChanged = 0x100; // device change bit 8

const quire_keyed_handler* EntryOf(quire_memory_ref list, std::int16_t key,
                                   quire_keyed_handler* out)
{
    quire_keyed_handler* entry = quire_find_handler(list, key, nullptr);
    if (!entry)
        return nullptr;
    *out = *entry;
    quire_unlock_memory(list);
    return out;
}

// Report a code; raise it when it stays.
void Check(quire_document_ref document, quire_memory_ref list, std::int32_t code, void* data)
{
    if (code == 0)
        return;
    code = quire_report_error(document, list, code, false, data);
    if (code != 0)
        quire_raise_keyed_failure(quire_get_globals(document), code);
}

// Runs that name records the table lacks point at record 0; the first run
// starts the text and the terminator stands at the text size + 2, however
// few runs the stream gave. A run that adds nothing to the one before it (at
// or before its offset, or naming the same record) goes, as the engine keeps
// its runs: an edit cleans up only the runs around what it changed.
void ClampRuns(quire_memory_ref runs, std::int32_t records, std::int32_t text_size)
{
    if (!runs)
        return;
    if (quire_get_memory_count(runs) < 2) {
        quire_set_memory_count(runs, 2);
        quire_records_of<quire_run>(runs)[0] = quire_run{0, 0};
        quire_records_of<quire_run>(runs)[1] = quire_run{0, 0};
    }
    const std::int32_t count = quire_get_memory_count(runs);
    auto* run = quire_records_of<quire_run>(runs);
    for (std::int32_t i = 0; i < count; ++i)
        if (run[i].index >= records)
            run[i].index = 0;
    run[0].offset = 0;
    std::int32_t kept = 0;
    for (std::int32_t i = 1; i < count - 1; ++i) {
        const quire_run next{std::clamp(run[i].offset, run[kept].offset, text_size), run[i].index};
        if (next.offset > run[kept].offset && next.index != run[kept].index)
            run[++kept] = next;
    }
    run[kept + 1] = quire_run{text_size + kQuireTerminatorPad, run[count - 1].index};
    quire_set_memory_count(runs, kept + 2);
}

// A record's use count says how many runs name it, and a style's small-caps
// companion counts the runs of the style it serves as well (the engine moves
// those uses with every run it changes). The stored count is not trusted
// below that, or an edit that drops a run would take a count to 0 and remove
// a record a run still names.
void AddUse(std::vector<std::int32_t>& uses, const quire_style_info* styles, std::int32_t index)
{
    const std::int32_t records = static_cast<std::int32_t>(uses.size());
    ++uses[static_cast<std::size_t>(index)];
    const std::int32_t companion = styles[index].small_caps_style;
    if (styles[index].styles[kQuireSmallCaps] && companion > 0 && companion < records &&
        companion != index)
        ++uses[static_cast<std::size_t>(companion)];
}

void AddUse(std::vector<std::int32_t>& uses, const par_info*, std::int32_t index)
{
    ++uses[static_cast<std::size_t>(index)];
}

template <typename Record>
void RaiseUseCounts(quire_memory_ref table, quire_memory_ref runs, bool terminator_uses)
{
    if (!table || !runs)
        return;
    const std::int32_t records = quire_get_memory_count(table);
    std::vector<std::int32_t> uses(static_cast<std::size_t>(records), 0);
    auto* record = quire_records_of<Record>(table);
    // A style run terminator holds a use like every run: the clean-up moves
    // it when the last run changes, and a record short of it would go while
    // a run still names it. The paragraph terminator names a record without
    // using it.
    const std::int32_t count = quire_get_memory_count(runs) - (terminator_uses ? 0 : 1);
    const auto* run = quire_records_of<quire_run>(runs);
    for (std::int32_t i = 0; i < count; ++i)
        if (run[i].index < records)
            AddUse(uses, record, run[i].index);
    for (std::int32_t i = 0; i < records; ++i)
        record[i].used_ctr = std::max(record[i].used_ctr, uses[static_cast<std::size_t>(i)]);
}

// A small-caps style's companion is a record of the table: measuring and
// drawing index the table with it, and a removal that renumbered one past
// the end into the table would give it uses it never counted. A stored index
// outside the table makes the style its own companion.
void ClampCompanions(quire_memory_ref table)
{
    if (!table)
        return;
    const std::int32_t records = quire_get_memory_count(table);
    auto* style = quire_records_of<quire_style_info>(table);
    for (std::int32_t i = 0; i < records; ++i)
        if (style[i].styles[kQuireSmallCaps] &&
            (style[i].small_caps_style < 0 || style[i].small_caps_style >= records))
            style[i].small_caps_style = i;
}

// A table the stream left empty gets the engine's default record, so that
// every run names a record.
void EnsureRecord(quire_memory_ref table, const void* record)
{
    if (!table || quire_get_memory_count(table) > 0)
        return;
    void* at = quire_append_records_in_place(table, 1, false);
    std::memcpy(at, record, quire_get_record_size(table));
}

// The blocks follow one another and each spans exactly the text it holds,
// whatever the stream said of their offsets.
void ChainBlocks(quire_document* d)
{
    std::int32_t count = quire_get_memory_count(d->text_blocks);
    std::int32_t at = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        quire_text_block& block = quire_records_of<quire_text_block>(d->text_blocks)[i];
        block.start = at;
        at += block.text ? quire_get_memory_byte_size(block.text) : 0;
        block.end = at;
    }
    d->blocks_unchained = false;
    d->repack_clean_below = 0;
    // Empty blocks after the first hold nothing of the text.
    while (count > 1) {
        quire_text_block& last = quire_records_of<quire_text_block>(d->text_blocks)[count - 1];
        if (last.end > last.start)
            break;
        quire_dispose_text_block(&last);
        quire_delete_records(d->text_blocks, count - 1, 1);
        --count;
    }
    d->text_size = at;
}

void ClampSelection(quire_document* d)
{
    const std::int32_t count = quire_get_memory_count(d->selections);
    for (std::int32_t i = 0; i < count; ++i) {
        quire_selection_record& s = quire_records_of<quire_selection_record>(d->selections)[i];
        s.offset = std::clamp(s.offset, 0, d->text_size);
    }
    d->selection_count =
        static_cast<std::int16_t>(std::clamp<std::int32_t>(d->selection_count, 0, count / 2));
}

// A scrap's copied ranges place the pieces of its text one after another
// where it is pasted: each starts at or after the end of the one before, the
// first at 0 or after, and none ends before it starts. Pasting pieces that
// overlapped or ran backwards formatted text outside the range the paste
// cleaned up after.
void OrderCopiedRanges(quire_memory_ref ranges)
{
    if (!ranges)
        return;
    const std::int32_t count = quire_get_memory_count(ranges);
    auto* range = quire_records_of<quire_text_range>(ranges);
    std::int32_t end = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        range[i].start = std::max(range[i].start, end);
        range[i].end = std::max(range[i].end, range[i].start);
        end = range[i].end;
    }
}

void FixLinkMarker(quire_memory_ref links, std::int32_t text_size)
{
    const std::int32_t count = links ? quire_get_memory_count(links) : 0;
    if (count == 0)
        return;
    quire_link& marker = quire_records_of<quire_link>(links)[count - 1];
    marker.start = text_size + kQuireTerminatorPad;
    marker.end = text_size + kQuireTerminatorPad;
}

void CallTranslate(quire_document_ref document, const quire_keyed_handler& entry)
{
    quire_memory_ref tables[3];
    {
        StLockedDocument d(document);
        tables[0] = d->font_table;
        tables[1] = d->style_table;
        tables[2] = d->par_table;
    }
    auto call = [&](std::int16_t verb, std::int32_t index, void* record, std::int32_t size) {
        quire_translate_notice notice{verb, index, record, size};
        std::int32_t value = verb;
        std::int32_t length = size;
        entry.read_proc(document, kQuireTranslateKey, nullptr, &value, &notice, &length);
    };
    call(kQuireTranslateBegin, 0, nullptr, 0);
    const std::int16_t verbs[3] = {kQuireTranslateFont, kQuireTranslateStyle, kQuireTranslatePar};
    for (int t = 0; t < 3; ++t) {
        const std::int32_t count = quire_get_memory_count(tables[t]);
        for (std::int32_t i = 0; i < count; ++i) {
            void* record = quire_lock_record(tables[t], i, true);
            call(verbs[t], i, record, quire_get_record_size(tables[t]));
            quire_unlock_memory(tables[t]);
        }
    }
    call(kQuireTranslateEnd, 0, nullptr, 0);
}

// What reading leaves for the document to be used: runs and tables made
// consistent, resolution and device brought up to date, lines to be built.
void FinishDocument(quire_document_ref document, quire_memory_ref list)
{
    quire_keyed_handler translate{};
    const bool has_translate = EntryOf(list, kQuireTranslateKey, &translate) != nullptr;
    quire_keyed_handler unused{};
    const bool has_text = EntryOf(list, 2, &unused) || EntryOf(list, 1, &unused);
    const bool has_lines = quire_find_handler(list, 3, nullptr) != nullptr;
    if (has_lines)
        quire_unlock_memory(list);

    {
        StLockedDocument d(document);
        d->device.scaling = d->scaling;
        d->caret_window_position = quire_point{};
        if (has_text)
            ChainBlocks(d.Get());
        ClampSelection(d.Get());
        OrderCopiedRanges(d->copied_ranges);
        EnsureRecord(d->style_table, &d->globals->default_style);
        EnsureRecord(d->par_table, &d->globals->default_par);
        EnsureRecord(d->font_table, &d->globals->default_font);
        ClampRuns(d->style_runs, quire_get_memory_count(d->style_table), d->text_size);
        ClampRuns(d->par_runs, quire_get_memory_count(d->par_table), d->text_size);
        // A stored insertion style the table lacks would be applied to the
        // next bytes typed.
        if (d->insertion_style != kQuireNoRecord &&
            d->insertion_style >= quire_get_memory_count(d->style_table))
            d->insertion_style = kQuireNoRecord;
        ClampCompanions(d->style_table);
        RaiseUseCounts<quire_style_info>(d->style_table, d->style_runs, true);
        RaiseUseCounts<par_info>(d->par_table, d->par_runs, false);
        FixLinkMarker(d->source_links, d->text_size);
        FixLinkMarker(d->target_links, d->text_size);
        // A stored block may be longer than this engine's line pieces address.
        if (has_text)
            quire_split_long_blocks(d.Get());

        const std::int32_t device_resolution = (std::int32_t{d->device.resolution[0]} << 16) |
                                               static_cast<std::uint16_t>(d->device.resolution[1]);
        if (d->resolution == 0)
            d->resolution = device_resolution;
        const auto saved_h = static_cast<std::int16_t>(d->resolution >> 16);
        if (saved_h != d->device.resolution[0] && saved_h > 0)
            quire_scale_document_areas(d.Get(), d->device.resolution[0], saved_h, true);
        d->resolution = device_resolution;

        if (!has_lines) {
            quire_mark_selection_stale(d.Get());
            const std::int32_t count = quire_get_memory_count(d->text_blocks);
            for (std::int32_t i = 0; i < count; ++i)
                quire_records_of<quire_text_block>(d->text_blocks)[i].flags |= kQuireBlockRebuild;
        }
        // (Blocks beyond the text were dropped when the blocks were chained.)
    }

    if (has_translate)
        CallTranslate(document, translate);

    quire_hook_record hooks;
    quire_get_hooks(document, &hooks);
    StLockedDocument d(document);
    const bool batching = d->insertion_batches != nullptr;
    const std::int32_t fonts = quire_get_memory_count(d->font_table);
    for (std::int32_t i = 0; i < fonts; ++i) {
        quire_font_info& font = quire_records_of<quire_font_info>(d->font_table)[i];
        font.font_flags &= static_cast<std::uint16_t>(~kFontReadFlags);
        if (static_cast<std::uint32_t>(font.language) & kKeyedLanguageBits) {
            font.font_flags |= kKeyedFontHasLanguage;
            font.longs9[4] = font.long8;
        }
        if (!batching && hooks.normalize_font)
            hooks.normalize_font(document, &font);
    }
    const std::int32_t styles = quire_get_memory_count(d->style_table);
    for (std::int32_t i = 0; i < styles; ++i) {
        quire_style_info& style = quire_records_of<quire_style_info>(d->style_table)[i];
        style.style_flags &= ~kStyleReadFlag;
        style.face_bits = 0;
        style.long15 = 0;
        if (style.font_index < 0)
            style.font_index = 0;
        if (fonts > 0 && style.font_index >= fonts)
            style.font_index = static_cast<std::int16_t>(fonts - 1);
        if (!batching && style.procs.init_style && fonts > 0) {
            quire_font_info* font =
                &quire_records_of<quire_font_info>(d->font_table)[style.font_index];
            style.procs.init_style(document, &style, font);
        }
    }
    if (d->version2 != kQuireDocumentVersion2)
        quire_invalidate_all_text(d.Get());
    const std::int32_t blocks = quire_get_memory_count(d->text_blocks);
    for (std::int32_t i = 0; i < blocks; ++i)
        quire_block_text_from_utf16(d.Get(),
                                    &quire_records_of<quire_text_block>(d->text_blocks)[i]);
    d->version = kQuireDocumentVersion;
    d->extended_attributes &= ~kExtendedReadBits;
    if (!batching)
        d->version2 = kQuireDocumentVersion2;
}

bool SettingsDiffer(const quire_globals* a, const quire_globals* b)
{
    return std::memcmp(a->control_codes, b->control_codes, sizeof a->control_codes) != 0 ||
           std::memcmp(a->definitions, b->definitions, sizeof a->definitions) != 0 ||
           std::memcmp(a->default_bg_color, b->default_bg_color, sizeof a->default_bg_color) != 0 ||
           std::memcmp(a->second_color, b->second_color, sizeof a->second_color) != 0;
}

struct ReadState
{
    quire_document_ref root;
    quire_document_ref target; // the document records go to
    quire_document_ref sub;    // the sub-document being read, if any
    bool skipping;             // records of a sub-document nobody supplied
    quire_globals* globals;
    quire_memory_ref list;
    quire_memory_ref data;
    std::int32_t size;
    bool reached_end;
    void* extra;
};

// A sub-document is finished as the document is, and released.
void EndSubDocument(ReadState& r)
{
    if (!r.sub)
        return;
    FinishDocument(r.sub, r.list);
    StLockedDocument(r.sub)->attributes &= ~kKeyedReadingSettings;
    r.sub = nullptr;
}

void StartSubDocument(ReadState& r, std::int32_t value, std::int32_t length)
{
    EndSubDocument(r);
    r.target = r.root;
    r.skipping = true;
    quire_keyed_handler entry{};
    if (!EntryOf(r.list, kQuireSubDocumentKey, &entry))
        return;
    quire_document_ref sub = nullptr;
    std::int32_t v = value;
    std::int32_t l = length;
    entry.read_proc(r.root, kQuireSubDocumentKey, nullptr, &v, &sub, &l);
    if (!sub)
        return;
    r.sub = sub;
    r.target = sub;
    r.skipping = false;
    r.globals->memory_globals->current_id = StLockedDocument(sub)->memory_id;
}

} // namespace

std::int32_t quire_read_document(quire_document_ref document, std::int32_t* position,
                                 const std::int16_t* keys, std::int32_t count,
                                 quire_transfer_proc input, void* reference)
{
    quire_globals* globals = quire_get_globals(document);
    quire_memory_globals* memory = globals->memory_globals;
    ReadState r{document, document, nullptr, false, globals, nullptr, nullptr, 0, false, nullptr};
    const std::int32_t saved_id = memory->current_id;
    const quire_memory_ref saved_pending = globals->pending_embed_ids;
    globals->pending_embed_ids = nullptr;
    std::int32_t memory_id = 0;

    const std::optional<std::int32_t> failed = quire_run_in_frame(memory, [&] {
        if (!globals->keyed_handlers)
            quire_install_default_handlers(globals);
        r.list = quire_select_handlers(globals, keys, count);
        {
            StLockedDocument d(document);
            memory_id = d->memory_id;
            quire_forget_doc_positions(d.Get());
        }
        memory->current_id = memory_id;
        r.data = quire_new_memory(memory, 1, 0, 0, true);

        // Bytes come from the caller's input, else from each entry's.
        quire_keyed_handler header_entry;
        quire_init_keyed_handler(&header_entry, kQuireHeaderKey);
        const quire_transfer_proc stream_input = input ? input : header_entry.input_proc;
        std::int32_t unused = 0;
        Check(document, r.list,
              stream_input(&r.size, kQuireTransferSize, &unused, &unused, reference), nullptr);
        if (r.size <= *position)
            quire_raise_keyed_failure(globals, kQuireEndOfInput);
        quire_report_keyed_progress(document, kProgressReading, 0, r.size);

        bool first = true;
        while (*position < r.size) {
            // A header cut short, or data said to run past the input, ends
            // the read before anything is made for it.
            if (r.size - *position < kQuireKeyHeaderSize)
                quire_raise_keyed_failure(globals, kQuireEndOfInput);
            std::int16_t key = 0;
            std::int32_t length = 0;
            std::int32_t value = 0;
            Check(document, r.list,
                  quire_read_key_header(stream_input, position, reference, &key, &length, &value),
                  nullptr);
            if (length < 0 || length > r.size - *position)
                quire_raise_keyed_failure(globals, kQuireEndOfInput);
            if (key == kQuireEndKey) {
                *position += length;
                r.reached_end = true;
                break;
            }
            if (first && key > 0)
                quire_raise_keyed_failure(globals, kQuireNotKeyedStream);
            first = false;
            if (key == 0 && value != 0)
                StartSubDocument(r, value, length);

            quire_keyed_handler entry{};
            const bool known = key == kQuireHeaderKey
                                   ? (quire_init_keyed_handler(&entry, key), true)
                                   : EntryOf(r.list, key, &entry) != nullptr;
            if (!known || r.skipping) {
                if (!known)
                    Check(document, r.list, kQuireNoHandler, nullptr);
                *position += length;
                quire_report_keyed_progress(document, kProgressReading, *position, r.size);
                continue;
            }
            const quire_transfer_proc data_input = input ? input : entry.input_proc;
            std::int32_t data_length = length;
            Check(document, r.list,
                  data_input(r.data, kQuireTransferMemory, position, &data_length, reference),
                  nullptr);

            if (key == kQuireSettingsKey) {
                quire_globals copy = *globals;
                std::int32_t v = value;
                std::int32_t l = length;
                while (entry.read_proc(r.target, key, r.data, &v, &copy, &l) == 0) {
                }
                if (SettingsDiffer(&copy, globals))
                    Check(document, r.list, kQuireSettingsDiffer, &copy);
            } else if (key == kQuireHeaderKey) {
                std::int32_t v = value;
                std::int32_t l = length;
                if (entry.read_proc(r.target, key, r.data, &v, &r.extra, &l) == 0)
                    quire_raise_keyed_failure(globals, kQuireNotKeyedStream);
            } else {
                std::int32_t v = value;
                std::int32_t l = length;
                while (entry.read_proc(r.target, key, r.data, &v, &r.extra, &l) == 0) {
                }
            }
            quire_report_keyed_progress(document, kProgressReading, *position, r.size);
        }
    });

    const bool stopped = failed && *failed == kQuireStopReading;
    if (!stopped && r.list) {
        // What was read is made usable, even when reading failed part-way.
        quire_run_in_frame(memory, [&] {
            EndSubDocument(r);
            FinishDocument(document, r.list);
        });
    }
    if (globals->embed_read_end)
        globals->embed_read_end(document, &r.extra);
    quire_drop_pending_embed_identifiers(globals);
    globals->pending_embed_ids = saved_pending;
    quire_dispose_memory_or_null(r.list);
    quire_dispose_memory_or_null(r.data);
    memory->current_id = saved_id;
    if (stopped)
        return 0;
    if (failed || r.reached_end)
        quire_report_keyed_progress(document, kProgressReading, r.size, r.size);
    {
        StLockedDocument d(document);
        d->attributes &= ~kKeyedReadingSettings;
        d->device.change_flags |= static_cast<std::int32_t>(kDeviceChanged);
    }
    if (failed) {
        quire_unlock_all_memory(memory, memory_id);
        return *failed;
    }
    return 0;
}
