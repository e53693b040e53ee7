/*
 * Moves styled text between documents and extracts plain bytes from one. Copy and paste share one
 * pipeline: CopyBytes inserts the text first, then CopyScrapFormats lays style runs, paragraph
 * formats and links over the offsets that text now occupies, so formats can't be copied before
 * their bytes. The copied ranges travel with the scrap, and paste uses them to space the pieces as
 * they were in the source. Table indexes differ between documents, so each style, font and sheet
 * is looked up or added in the target before a run names it. The public functions do their work
 * inside a failure frame and release locks and memory after it.
 */
#include "QuireScraps.h"

#include "QuireBoundaries.h"
#include "QuireDeletion.h"
#include "QuireDocuments.h"
#include "QuireDrawing.h"
#include "QuireFailure.h"
#include "QuireHighlight.h"
#include "QuireInsertion.h"
#include "QuireLinks.h"
#include "QuireMemory.h"
#include "QuireRecordEdit.h"
#include "QuireRecords.h"
#include "QuireRuns.h"
#include "QuireSelection.h"
#include "QuireSelectionRecord.h"
#include "QuireStyleSheets.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// A style's undo hook is called when this bit is set in its flags and its hook pointer is not
// null; one without the other is passed over.
constexpr std::uint32_t kStyleCallsUndoHook = 0x200;
constexpr std::int16_t kCopyVerb = 5;
constexpr std::int16_t kPasteVerb = 6;
constexpr std::int32_t kFilteredReserve = 512;

// A half-open stretch of text, start included and end not, held apart from the range list so that
// it can be shifted or clipped without touching the list.
struct Span
{
    std::int32_t start;
    std::int32_t end;
};

// Copies the list into ordinary storage, so the offsets stay good while later insertions and
// deletions work on the document's memory.
std::vector<Span> SpansOf(quire_memory_ref list)
{
    const auto* first = quire_records_of<quire_text_range>(list);
    std::vector<Span> spans;
    for (std::int32_t i = 0; i < quire_get_memory_count(list); ++i)
        spans.push_back({first[i].start, first[i].end});
    return spans;
}

// The threshold is tested against the size of the whole operation, not of the piece just done. A
// 30000 byte paste therefore reports even its small blocks, while one of exactly 24000 bytes
// reports nothing.
void Report(quire_document* d, std::int16_t verb, std::int32_t done, std::int32_t total)
{
    if (total > kQuireProgressThreshold && d->hooks.progress)
        d->hooks.progress(d->self, verb, done, total);
}

// Copies [start, end) of the source into the target at position (-1: its
// insertion point), block by block. Each piece calls before(done) first and
// after(done, piece) once it is in.
template <typename Before, typename After>
void CopyBytes(quire_document* source, std::int32_t start, std::int32_t end,
               quire_document_ref target, std::int32_t position, Before before, After after)
{
    std::int32_t done = 0;
    // Each turn takes what is left of one source block. For [100, 1000) with 300 bytes available
    // at 100, the piece is min(300, 900) = 300 and the next turn starts at 400.
    while (start + done < end) {
        quire_memory_ref text = nullptr;
        std::int32_t available = 0;
        const std::uint8_t* bytes = quire_lock_text_at(source, start + done, &text, &available);
        // When no bytes can be had the copy ends early without raising a failure; the callers
        // learn what went in through the after callback.
        if (!bytes)
            break;
        const std::int32_t piece = std::min(available, end - start - done);
        before(done);
        // The source block stays locked while its bytes go in.
        struct Unlock
        {
            quire_memory_ref ref;
            ~Unlock() { quire_unlock_memory(ref); }
        } unlock{text};
        // A given position must advance by the bytes already in, or the pieces would land in
        // reverse order. With -1 the insertion point itself has to move past each piece.
        quire_insert_text(target, bytes, piece, position < 0 ? -1 : position + done,
                          kQuireDataInsert, 0, 0);
        done += piece;
        after(done, piece);
    }
}

// The style's font found or added in the target's font table.
void MapFont(quire_document* source, quire_document* target, quire_style_info* style,
             bool keep_unset = true)
{
    // An unset font (-1) normally stays unset in the target. With keep_unset false it is resolved
    // to the source's font 0 by the max below and then mapped like the others.
    if (style->font_index == -1 && keep_unset)
        return;
    quire_font_info font{};
    quire_get_record(source->font_table, std::max<std::int16_t>(style->font_index, 0), &font);
    style->font_index = quire_add_font(target, &font);
}

// The index of a source style in the target: its font and style sheet found
// or added there first.
std::uint16_t MapStyle(quire_document* source, quire_document* target, std::int16_t verb,
                       const quire_style_info& style)
{
    // Work on a copy with the use count and maintenance field cleared, because those belong to the
    // source's table and would be wrong for a record entering the target's.
    quire_style_info copy = style;
    copy.used_ctr = 0;
    copy.maintenance = 0;
    MapFont(source, target, &copy);
    // A style drawn over a sheet names the target's sheet of the same content.
    if (copy.styles[kQuireOverlaySheet] != 0) {
        if (const quire_style_info* found =
                quire_find_style_sheet(source, copy.styles[kQuireOverlaySheet])) {
            // The sheet is copied by value before the unlock, since the pointer found leads into
            // the source's style table.
            quire_style_info sheet = *found;
            quire_unlock_memory(source->style_table);
            // A sheet always names its font, so that equal sheets compare equal.
            MapFont(source, target, &sheet, false);
            // The id is a number of the source document, so it is cleared before the search for a
            // matching sheet. An answer of 0 means there is no match and a new sheet is made.
            sheet.style_sheet_id = 0;
            sheet.used_ctr = 0;
            sheet.maintenance = 0;
            std::int16_t id = quire_find_style_sheet_matching(target->self, &sheet, nullptr);
            if (id == 0)
                id = quire_new_style_sheet(target->self, &sheet, nullptr);
            copy.styles[kQuireOverlaySheet] = id;
        }
    }
    return quire_add_style(target, source->self, verb, &copy);
}

// Answers the run by value because the search leaves the table locked and this unlocks it at once.
// The position, which callers may decline with null, is good until records are inserted or deleted
// before it.
quire_run RunAt(quire_memory_ref runs, std::int32_t offset, std::int32_t* position)
{
    const quire_run run = *quire_find_run(runs, offset, position);
    quire_unlock_memory(runs);
    return run;
}

// Gives the target's [t0, t1) the style runs of the source's [s0, s1) and
// the text from t1 on the resume style (or the style the target had at t0).
void CopyStyleRuns(quire_document* source, quire_document* target, std::int32_t s0, std::int32_t s1,
                   std::int32_t t0, std::int32_t t1, std::int16_t verb,
                   const quire_style_info* resume)
{
    // The source runs touching [s0, s1) are gathered first. The first of them is the run holding
    // s0, which may begin before s0; the loop after it stops short of the terminator record.
    std::vector<quire_run> collected;
    std::int32_t p = 0;
    collected.push_back(RunAt(source->style_runs, s0, &p));
    for (++p; p < quire_get_memory_count(source->style_runs) - 1; ++p) {
        const quire_run run = quire_records_of<quire_run>(source->style_runs)[p];
        if (run.offset >= s1)
            break;
        collected.push_back(run);
    }

    std::int32_t position = 0;
    // The style in force at t0 is read before the target's runs are replaced, as it is the
    // fallback for the text after t1.
    std::uint16_t resume_index = RunAt(target->style_runs, t0, &position).index;
    if (resume) {
        // The resume style is one of the target's own records.
        quire_style_info copy = *resume;
        copy.used_ctr = 0;
        copy.maintenance = 0;
        resume_index = quire_add_style(target, target->self, verb, &copy);
    }

    std::vector<quire_run> made;
    // Remembers indexes already mapped, so a source style used by several runs goes through the
    // font, sheet and style lookups once.
    std::vector<std::pair<std::uint16_t, std::uint16_t>> mapped; // source index, target index
    for (const quire_run& run : collected) {
        const auto known = std::find_if(mapped.begin(), mapped.end(),
                                        [&](const auto& m) { return m.first == run.index; });
        std::uint16_t index = 0;
        if (known != mapped.end()) {
            index = known->second;
        } else {
            quire_style_info style{};
            quire_get_record(source->style_table, run.index, &style);
            index = MapStyle(source, target, verb, style);
            mapped.emplace_back(run.index, index);
        }
        // The first run is pinned to t0 because its own offset may lie before s0. With s0 = 10 and
        // t0 = 100, source runs at 4 and 15 become runs at 100 and 105.
        made.push_back({made.empty() ? t0 : run.offset + t0 - s0, index});
    }
    // Closes the copied stretch; without this run the last copied style would spread over the text
    // that follows t1.
    made.push_back({t1, resume_index});

    // The target's runs from t0 through t1 give way to the new ones.
    quire_memory_ref runs = target->style_runs;
    RunAt(runs, t0, &position);
    // A run that starts before t0 stays, now ending at t0. One that starts exactly at t0 is
    // replaced.
    if (quire_records_of<quire_run>(runs)[position].offset < t0)
        ++position;
    // Position stands still because each deletion brings the next run to it. With t0 = 100 and t1
    // = 120, runs at 0, 100, 110, 120 and 150 shrink to 0 and 150; the one at t1 goes too, as the
    // resume run takes its place.
    while (position < quire_get_memory_count(runs) - 1 &&
           quire_records_of<quire_run>(runs)[position].offset <= t1) {
        // The use is given back while the run can still be read for its index.
        quire_change_run_use(target->style_table, true,
                             quire_records_of<quire_run>(runs)[position].index, -1);
        quire_delete_records(runs, position, 1);
    }
    quire_reserve_records(runs, static_cast<std::int32_t>(made.size()));
    auto* room = static_cast<quire_run*>(
        quire_insert_records_in_place(runs, position, static_cast<std::int32_t>(made.size())));
    std::copy(made.begin(), made.end(), room);
    for (std::size_t i = 0; i < made.size(); ++i) {
        // Each new run, the resume run included, counts one use of its style, balancing the uses
        // given back for the deleted runs.
        quire_change_run_use(target->style_table, true, -1, made[i].index);
        quire_style_info style{};
        quire_get_record(target->style_table, made[i].index, &style);
        if (!(style.style_flags & kStyleCallsUndoHook) || !style.procs.undo_hook)
            continue;
        // The hook hears the text the run covers within its block.
        const std::int32_t at = made[i].offset;
        const std::int32_t next = i + 1 < made.size() ? made[i + 1].offset : target->text_size;
        quire_memory_ref text = nullptr;
        std::int32_t available = 0;
        const std::uint8_t* bytes = quire_lock_text_at(target, at, &text, &available);
        // The length is cut to what the locked block holds and to the next new run, and is 0 when
        // no text could be locked at this offset, for example at the end of the text.
        style.procs.undo_hook(source->self, target->self, verb, &style, at, at, bytes,
                              bytes ? std::min(available, next - at) : 0);
        if (text)
            quire_unlock_memory(text);
    }
}

// Run procedure for quire_change_runs that ignores the run it is given: every run in the range
// gets the one index that quire_apply_par_format left in or_flags.
std::uint16_t TakeParagraph(quire_change_info* change, quire_run)
{
    return static_cast<std::uint16_t>(change->or_flags);
}

void ApplyParagraph(quire_document* target, std::int32_t start, std::int32_t end,
                    const par_info& format)
{
    quire_apply_par_format(target, start, end, &format);
}

// Either result may be declined with null, as the callers below often need just one end of the
// paragraph.
void ParagraphAt(quire_document* d, std::int32_t offset, std::int32_t* start, std::int32_t* end)
{
    quire_find_paragraph_bounds(d->self, offset, start, end);
}

// Gives the paragraphs the text [t0, t1) went into the source formats of
// [s0, s1); with mode 0 the paragraph the first piece joined keeps its own.
void CopyParagraphFormats(quire_document* source, quire_document* target, std::int32_t s0,
                          std::int32_t s1, std::int32_t t0, std::int32_t t1, std::int16_t mode)
{
    // Taken from the source, which is the scrap when pasting; copying hands the attribute on to
    // the scrap for that reason.
    const bool every = (source->extended_attributes & kQuireCopyParFormats) != 0;
    std::int32_t p = 0;
    quire_run run = RunAt(source->par_runs, s0, &p);
    std::int32_t at = s0;
    bool first = true;
    while (at < s1) {
        // Reading p + 1 is within the table: the search never answers the terminator, and the loop
        // leaves before p reaches it.
        const quire_run next = quire_records_of<quire_run>(source->par_runs)[p + 1];
        const std::int32_t piece_end = std::min(next.offset, s1);
        if (piece_end > at) {
            // The piece is carried over by its distance from s0, which holds because the text was
            // copied without gaps.
            const std::int32_t t = t0 + (at - s0);
            std::int32_t start = 0;
            std::int32_t joined_end = 0;
            ParagraphAt(target, t, &start, &joined_end);
            std::int32_t last_end = 0;
            // Asks for the paragraph of the piece's last character, hence the -1; the offset after
            // it could already belong to the next paragraph.
            ParagraphAt(target, t + (piece_end - at) - 1, nullptr, &last_end);
            // A piece starting inside a paragraph skips to the next one. If text goes in at 10 in
            // a paragraph that now spans [0, 25), start becomes 25; without a paragraph break in
            // the piece, last_end is 25 too and nothing is applied. In a nonzero mode the first
            // piece reformats the joined paragraph from its start.
            if ((!first || mode == 0) && start < t)
                start = joined_end;
            // Without the attribute, a piece is passed over when its last paragraph runs on beyond
            // t1, so existing text after the insertion keeps its format.
            if (start < last_end && (every || last_end <= t1)) {
                par_info format{};
                quire_get_record(source->par_table, run.index, &format);
                ApplyParagraph(target, start, last_end, format);
            }
            first = false;
        }
        at = piece_end;
        if (p + 1 >= quire_get_memory_count(source->par_runs) - 1)
            break;
        run = next;
        ++p;
    }
    // Text that ended at a paragraph start gives that paragraph's format to
    // the paragraph it now runs into.
    std::int32_t holding_start = 0;
    // If s1 is itself a paragraph start, the copied text ended just after a paragraph break.
    ParagraphAt(source, s1, &holding_start, nullptr);
    if (every && holding_start == s1) {
        const std::int32_t t = t0 + (s1 - s0);
        std::int32_t end = 0;
        ParagraphAt(target, t, nullptr, &end);
        par_info format{};
        quire_get_record(source->par_table, RunAt(source->par_runs, s1, nullptr).index, &format);
        ApplyParagraph(target, t, std::max(end, t), format);
    }
    quire_clean_document_runs(target, false, true);
}

// Copies of the source table's links that lie within [s0, s1), moved to t0.
void CopyScrapLinks(quire_document* target, quire_memory_ref from, quire_memory_ref to,
                    std::int32_t s0, std::int32_t s1, std::int32_t t0)
{
    std::int32_t index = 0;
    quire_find_link_index(from, s0, &index);
    quire_unlock_memory(from);
    const std::int32_t count = quire_get_memory_count(from);
    // The link found may begin before s0 and so be only partly in the range; it is skipped.
    if (index < count - 1 && quire_records_of<quire_link>(from)[index].start < s0)
        ++index;
    std::vector<quire_link> copies;
    // The last record is a marker rather than a link, so the walk stops before it.
    for (; index < count - 1; ++index) {
        const quire_link& link = quire_records_of<quire_link>(from)[index];
        if (link.end > s1)
            break;
        copies.push_back(link);
    }
    // Links go in from this index on, with at advancing after each, which keeps the copies in
    // their source order.
    std::int32_t at = 0;
    quire_find_link_index(to, t0, &at);
    quire_unlock_memory(to);
    for (quire_link link : copies) {
        // Shifts both ends by the same distance: with s0 = 50 and t0 = 200, a link over [60, 70)
        // becomes [210, 220).
        link.start += t0 - s0;
        link.end += t0 - s0;
        // Each table owns the long names of its links.
        if (link.long_name) {
            link.long_name = quire_duplicate_memory(link.long_name);
            quire_set_memory_id(link.long_name, target->memory_id);
        }
        *static_cast<quire_link*>(quire_insert_records_in_place(to, at++, 1)) = link;
    }
    // The marker is looked up again after the insertions, by count, and set beyond the target's
    // present text end.
    quire_link& marker = quire_records_of<quire_link>(to)[quire_get_memory_count(to) - 1];
    marker.start = marker.end = target->text_size + kQuireTerminatorPad;
}

// The text must already be in the target at [t0, t1). Cleaning of the style runs waits until the
// end, when neighbouring runs that turned out alike, such as the resume run and its follower, can
// be merged.
void CopyScrapFormats(quire_document* source, quire_document* target, std::int32_t s0,
                      std::int32_t s1, std::int32_t t0, std::int32_t t1, std::int16_t verb,
                      const quire_style_info* resume, std::int16_t mode)
{
    CopyStyleRuns(source, target, s0, s1, t0, t1, verb, resume);
    CopyParagraphFormats(source, target, s0, s1, t0, t1, mode);
    CopyScrapLinks(target, source->source_links, target->source_links, s0, s1, t0);
    CopyScrapLinks(target, source->target_links, target->target_links, s0, s1, t0);
    quire_clean_document_runs(target, true, true);
}

// Judges one stretch of a single style within a single block, so the style tests need one look.
// The stretch passes or fails as a whole.
bool PassesFilter(quire_document* d, quire_style_walker* walker, const std::uint8_t* bytes,
                  std::int32_t block_start, std::int32_t block_length, std::int32_t first,
                  std::int32_t count, std::int16_t filter)
{
    const quire_style_info* style = walker->style;
    const bool hidden = (d->attributes & kQuireHideText) && style->styles[kQuireHidden] != 0;
    // Without a char_info procedure the stretch counts as free of multi-byte characters. Otherwise
    // each byte position is asked about, and one nonzero answer rejects the whole stretch.
    auto no_multi_byte = [&] {
        if (!style->procs.char_info)
            return true;
        for (std::int32_t i = 0; i < count; ++i)
            if (style->procs.char_info(d->self, walker, bytes, block_start, 0, block_length,
                                       first + i, 0x3000000))
                return false;
        return true;
    };
    switch (filter) {
    case kQuireFilterOneByte:
        return style->char_bytes == 0;
    case kQuireFilterNoMultiByte:
        return no_multi_byte();
    case kQuireFilterVisible:
        return !hidden;
    case kQuireFilterVisibleOneByte:
        return !hidden && style->char_bytes == 0;
    case kQuireFilterVisibleNoMultiByte:
        return !hidden && no_multi_byte();
    // A filter outside the listed values, 0 included, lets everything through.
    default:
        return true;
    }
}

} // namespace

void quire_apply_par_format(quire_document* document, std::int32_t start, std::int32_t end,
                            const par_info* format)
{
    // The caller's record is left as it was; the counters are cleared in a copy before it is added
    // to the table.
    par_info copy = *format;
    copy.used_ctr = 0;
    copy.maintenance = 0;
    quire_change_info change{};
    change.document = document->self;
    change.par = &copy;
    // The field serves here as the carrier of the new index to TakeParagraph, so it must be set
    // before the runs are changed.
    change.or_flags = quire_add_par(document, nullptr, kCopyVerb, &copy);
    quire_change_runs(document->par_runs, &change, TakeParagraph, start, end);
    quire_clean_document_runs(document, false, true);
}

quire_document_ref quire_copy_text(quire_document_ref document, const std::int32_t* range)
{
    return quire_copy_to_document(document, nullptr, range);
}

// The list and the scrap are declared outside the frame so that the failure branch can reach
// whatever had been made by then.
quire_document_ref quire_copy_to_document(quire_document_ref document, quire_document_ref target,
                                          const std::int32_t* range)
{
    quire_globals* globals = quire_get_globals(document);
    quire_memory_globals* memory = globals->memory_globals;
    quire_memory_ref list = nullptr;
    quire_document_ref made = target;
    bool nothing = false;
    const auto failed = quire_run_in_frame(memory, [&] {
        list = quire_get_range_list(document, range, false, false);
        std::vector<Span> spans;
        if (list)
            spans = SpansOf(list);
        std::int32_t total = 0;
        for (const Span& s : spans)
            total += s.end - s.start;
        // An empty range leaves before a scrap is created. The flag lets the end answer null for
        // this case without disposing a target the caller gave.
        if (total <= 0) {
            nothing = true;
            return;
        }
        StLockedDocument source(document);
        if (!made)
            made = quire_new_default_document(globals);
        if (!made)
            quire_raise_failure(memory, kQuireOutOfMemory, nullptr);
        StLockedDocument t(made);
        // Replaces just this one bit, so that pasting the scrap later follows the paragraph rule
        // of the document it came from.
        t->extended_attributes = (t->extended_attributes & ~kQuireCopyParFormats) |
                                 (source->extended_attributes & kQuireCopyParFormats);
        const std::uint16_t saved_style = t->insertion_style;
        std::int32_t done = 0;
        const std::int32_t first_start = spans.front().start;
        for (Span& s : spans) {
            const std::int32_t t0 = t->text_size;
            // Set for every range: cleaning runs renumbers the field.
            t->insertion_style = kQuireNoRecord;
            CopyBytes(
                source.Get(), s.start, s.end, made, -1,
                [&](std::int32_t) { Report(source.Get(), kQuireProgressCopy, done, total); },
                [&](std::int32_t, std::int32_t piece) { done += piece; });
            CopyScrapFormats(source.Get(), t.Get(), s.start, s.end, t0, t->text_size, kCopyVerb,
                             nullptr, 0);
            // Ranges become relative to the first: [100, 110) and [150, 170) turn into [0, 10) and
            // [50, 70). The scrap's text is the 30 bytes without the gap; the gap survives in
            // these ranges.
            s.start -= first_start;
            s.end -= first_start;
        }
        // The record the saved index named may have gone with the cleaning.
        t->insertion_style = saved_style;
        if (saved_style != kQuireNoRecord)
            quire_reset_insertion_style(t.Get());
        Report(source.Get(), kQuireProgressCopy, total, total);
        // The moved list becomes the scrap's copied ranges.
        auto* pairs = quire_records_of<quire_text_range>(list);
        for (std::size_t i = 0; i < spans.size(); ++i)
            pairs[i] = {spans[i].start, spans[i].end};
        // A given target may hold ranges from an earlier copy, which are released before the new
        // list takes their place.
        quire_dispose_memory_or_null(t->copied_ranges);
        t->copied_ranges = list;
        quire_set_memory_id(list, t->memory_id);
        // The scrap owns the list from here on, so the cleanup after the frame must not dispose
        // it.
        list = nullptr;
    });
    if (failed) {
        if (list)
            quire_force_dispose_memory(list);
        if (made)
            quire_dispose_child_document(made);
        quire_unlock_all_memory(memory, StLockedDocument(document)->memory_id);
        return nullptr;
    }
    // Reached with a list just when there was nothing to copy, since a finished copy has handed
    // its list over.
    if (list)
        quire_dispose_memory(list);
    return nothing ? nullptr : made;
}

void quire_paste_text(quire_document_ref document, quire_document_ref scrap, std::int32_t offset,
                      bool text_only, std::int16_t draw_mode)
{
    quire_paste_document(document, scrap, offset, text_only, draw_mode, 0);
}

// Puts the scrap's pieces in one after another, formatting each before the next, and draws once at
// the end. On failure the locks of both documents are released and the failure goes on to the
// caller's frame; text already inserted is not taken out here.
void quire_paste_document(quire_document_ref document, quire_document_ref scrap,
                          std::int32_t offset, bool text_only, std::int16_t draw_mode,
                          std::int16_t paragraph_mode)
{
    if (draw_mode == kQuireDrawChanged)
        draw_mode = kQuireDrawErase;
    quire_memory_globals* memory = quire_get_globals(document)->memory_globals;
    const auto failed = quire_run_in_frame(memory, [&] {
        StLockedDocument d(document);
        StLockedDocument s(scrap);
        // Saved so that the deletion and all the insertions together end up as a single step of
        // the change counter.
        const std::int32_t counter = d->change_counter;
        if (draw_mode != 0)
            quire_erase_hilite(d.Get(), true);
        // The selection goes before the offset is clamped, because the deletion shortens the text
        // the offset must fit in.
        if (d->selection_count > 0)
            quire_delete_text(document, nullptr, 0);
        const std::int32_t base = quire_clamp_offset(d.Get(), offset);
        quire_reset_insertion_style(d.Get());

        const std::int32_t total = s->text_size;
        std::vector<Span> pieces;
        if (s->copied_ranges && quire_get_memory_count(s->copied_ranges) > 0) {
            pieces = SpansOf(s->copied_ranges);
            // A scrap can hold less text than its first range claims, so that range is clipped to
            // it.
            pieces.front().end = std::min(pieces.front().end, total);
        } else {
            // A document without copied ranges is pasted whole, as one piece.
            pieces.push_back({0, total});
        }
        std::int32_t source_at = 0;
        std::int32_t done = 0;
        for (const Span& piece : pieces) {
            // source_at runs through the scrap without gaps, while piece.start sets the place in
            // the document. With base 40 and ranges [0, 10) and [50, 70), scrap bytes 0 to 10 go
            // to 40 and bytes 10 to 30 go to 90, or to the text's end if that is nearer.
            const std::int32_t length = std::min(piece.end - piece.start, total - source_at);
            if (length <= 0)
                continue;
            // In 64 bits: a piece read from a scrap may start anywhere.
            const auto t0 = static_cast<std::int32_t>(
                std::min<std::int64_t>(std::int64_t{base} + piece.start, d->text_size));
            Report(d.Get(), kQuireProgressPaste, 0, total);
            quire_style_info resume{};
            std::uint16_t resume_index = 0;
            if (!text_only) {
                // One more use keeps the record through the run cleaning the
                // insertion does.
                resume_index = RunAt(d->style_runs, t0, nullptr).index;
                // This added use must be given back after the insertion, or the record would stay
                // counted for good.
                quire_change_run_use(d->style_table, true, -1, resume_index);
                quire_get_record(d->style_table, resume_index, &resume);
                d->held_style = resume_index;
            }
            const std::uint16_t saved_style = d->insertion_style;
            d->insertion_style = kQuireNoRecord;
            CopyBytes(
                s.Get(), source_at, source_at + length, document, t0, [](std::int32_t) {},
                [&](std::int32_t, std::int32_t block) {
                    done += block;
                    // The full total is kept for the very last report. If a 4000 byte block
                    // completes a 30000 byte paste, 28000 is reported here, then 29999 before
                    // drawing and 30000 after it.
                    Report(d.Get(), kQuireProgressPaste, done >= total ? done - block / 2 : done,
                           total);
                });
            d->insertion_style = saved_style;
            if (!text_only) {
                // The record held, wherever the cleaning moved it; not the
                // first equal one, which may be another.
                if (d->held_style != kQuireNoRecord)
                    quire_change_run_use(d->style_table, true, d->held_style, -1);
                d->held_style = kQuireNoRecord;
                // The style is passed as the copy read before the insertion, because its index may
                // have changed since.
                CopyScrapFormats(s.Get(), d.Get(), source_at, source_at + length, t0, t0 + length,
                                 kPasteVerb, &resume, paragraph_mode);
            }
            quire_invalidate_range(document, t0, t0 + length);
            source_at += length;
        }
        Report(d.Get(), kQuireProgressPaste, total - 1, total);
        d->change_counter = counter + 1;
        if (draw_mode != 0)
            quire_update_text(d.Get(), nullptr, 0, -1, nullptr, nullptr, draw_mode, 1);
        Report(d.Get(), kQuireProgressPaste, total, total);
    });
    if (failed) {
        // The error recorded in the memory globals takes precedence; the frame's own code is used
        // when that is 0.
        const std::int32_t code = memory->last_error ? memory->last_error : *failed;
        quire_unlock_all_memory(memory, StLockedDocument(document)->memory_id);
        quire_unlock_all_memory(memory, StLockedDocument(scrap)->memory_id);
        quire_raise_failure(memory, code, nullptr);
    }
}

// Walks each range in stretches of one style and one text block and appends those that pass. If
// nothing passes the result is an empty block; null means there was no range list or a failure
// occurred.
quire_memory_ref quire_get_filtered_text(quire_document_ref document, const std::int32_t* range,
                                         std::int16_t filter)
{
    quire_memory_globals* memory = quire_get_globals(document)->memory_globals;
    quire_memory_ref list = nullptr;
    quire_memory_ref bytes = nullptr;
    const auto failed = quire_run_in_frame(memory, [&] {
        list = quire_get_range_list(document, range, false, false);
        if (!list)
            return;
        StLockedDocument d(document);
        bytes = quire_new_memory_with_id(memory, 1, 0, kFilteredReserve, d->memory_id, false);
        for (const Span& span : SpansOf(list)) {
            std::int32_t at = span.start;
            while (at < span.end) {
                quire_style_walker walker{};
                quire_prepare_style_walk(d.Get(), at, &walker, false);
                // The run's end is needed as a number because the table it comes from is unlocked
                // before the next stretch.
                const std::int32_t run_end = std::min(walker.next_style_run->offset, span.end);
                std::int32_t index = 0;
                quire_text_block* block = quire_find_text_block(d.Get(), at, &index, true);
                // The block's bounds and text reference are copied out before the block table is
                // unlocked.
                const std::int32_t block_start = block->start;
                const std::int32_t block_length = block->end - block->start;
                quire_memory_ref text = block->text;
                quire_unlock_memory(d->text_blocks);
                // The stretch ends at the nearest boundary. For a range [0, 100) with a style
                // change at 30 and a block end at 64, the stretches are [0, 30), [30, 64) and [64,
                // 100).
                const std::int32_t end = std::min(run_end, block_start + block_length);
                const auto* block_bytes = static_cast<const std::uint8_t*>(quire_lock_memory(text));
                const bool passes = PassesFilter(d.Get(), &walker, block_bytes, block_start,
                                                 block_length, at - block_start, end - at, filter);
                if (passes && end > at) {
                    // The room is filled at once, before a further append could move the result's
                    // memory.
                    auto* room = static_cast<std::uint8_t*>(
                        quire_append_records_in_place(bytes, end - at, false));
                    std::memcpy(room, block_bytes + (at - block_start), end - at);
                }
                quire_unlock_memory(text);
                quire_prepare_style_walk(d.Get(), 0, nullptr, false);
                // A stretch of no length would leave at where it is and loop forever, so this
                // range is given up.
                if (end <= at)
                    break;
                at = end;
            }
        }
    });
    quire_dispose_memory_or_null(list);
    // A partly gathered result is thrown away rather than answered as if it were complete.
    if (failed) {
        quire_force_dispose_memory_or_null(bytes);
        quire_unlock_all_memory(memory, StLockedDocument(document)->memory_id);
        return nullptr;
    }
    return bytes;
}
