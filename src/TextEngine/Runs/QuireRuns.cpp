/*
 * Keeps the style and paragraph runs of a document, two lists in text order that map offsets to
 * table records and end in a terminator run. A change splits and rewrites runs through a callback;
 * finishing it then removes redundant runs, gives back their uses, and marks the touched blocks
 * for rebuilding. Finding a run locks its list, and the caller has to unlock it. A style walker
 * instead holds its locks for the whole walk: it is prepared once, stepped any number of times,
 * and released by calling the prepare function again with a null walker.
 */
#include "QuireRuns.h"

#include "QuireMemory.h"
#include "QuirePositions.h"
#include "QuireRecordEdit.h"
#include "QuireRecords.h"
#include "QuireSelectionRecord.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <cassert>

namespace {

quire_run* RunsOf(quire_memory_ref runs)
{
    return reinterpret_cast<quire_run*>(quire_memory_data(runs));
}

bool IsStyleRuns(const quire_document* document, quire_memory_ref runs)
{
    return runs == document->style_runs;
}

// A handle other than the document's style runs is taken for the paragraph runs, without a check.
quire_memory_ref RunTableOf(const quire_document* document, quire_memory_ref runs)
{
    return IsStyleRuns(document, runs) ? document->style_table : document->par_table;
}

// Stores the run only. Use counts are left to the caller, and a pointer into the runs taken
// earlier should be fetched again after the insertion.
void InsertRun(quire_memory_ref runs, std::int32_t position, quire_run run)
{
    *static_cast<quire_run*>(quire_insert_records_in_place(runs, position, 1)) = run;
}

// A use leaves the record and no run takes it.
void DropUse(quire_memory_ref table, bool styles, std::int32_t index)
{
    quire_change_run_use(table, styles, index, -1);
}

// Takes out redundant runs one at a time, each giving back its use.
void RemoveRedundantRuns(quire_document* document, quire_memory_ref runs, bool styles)
{
    quire_memory_ref table = RunTableOf(document, runs);
    // Position 0 can mean "none found" because the first run is never reported. The use is given
    // back before the delete, while the index just reported still belongs to a run.
    std::uint16_t index = 0;
    // Each search looks at the runs up to the one it finds, or at all.
    while (const std::int32_t position = quire_find_redundant_run(runs, document, &index)) {
        document->runs_examined += position + 1;
        DropUse(table, styles, index);
        quire_delete_records(runs, position, 1);
    }
    document->runs_examined += quire_get_memory_count(runs);
}

// Whether next adds nothing after run: the test of quire_find_redundant_run.
bool IsRedundantAfter(const quire_run& run, const quire_run& next, std::int32_t text_size)
{
    // The later run is the one that goes, so of two runs at the same offset the first in the list
    // wins. With a text size of 10, a run at 12 or beyond is redundant, while one at 10 or 11
    // passes this test.
    return next.offset <= run.offset || next.index == run.index ||
           next.offset >= text_size + kQuireTerminatorPad;
}

// The same as RemoveRedundantRuns for runs that were clean outside the
// offsets [low, high] before a change within them: only the runs from the one
// before low's run to high's run are looked at, so a change costs the runs it
// touched, not the document's. Each run taken out is compared with the last
// one kept, as the search from the start would after every removal.
void RemoveRedundantRunsAround(quire_document* document, quire_memory_ref runs, bool styles,
                               std::int32_t low, std::int32_t high)
{
    const std::int32_t text_size = document->text_size;
    // An empty text makes all runs between the first and the terminator redundant, and low > high
    // is how a caller asks for the full search.
    if (text_size == 0 || low > high)
        return RemoveRedundantRuns(document, runs, styles);
    std::int32_t first = 0;
    std::int32_t last = 0;
    quire_find_run(runs, low, &first);
    quire_find_run(runs, high, &last);
    // Both searches above locked the runs, so two unlocks are needed.
    quire_unlock_memory(runs);
    quire_unlock_memory(runs);
    // One run further back, because the run holding low may now have the same record as the one
    // before it.
    first = std::max(first - 1, 0);
    quire_memory_ref table = RunTableOf(document, runs);
    std::int32_t kept = first;
    // The loop goes one run past high's run, which may now match its neighbour, but never reaches
    // the terminator. For runs 0:A, 5:B, 10:B, 15:A in a text of 20 with low 5 and high 10, first
    // is 0 and last is 2. The run at 5 is kept, the one at 10 goes and last becomes 1, then 15:A
    // is compared with 5:B and kept.
    for (std::int32_t i = first + 1; i <= last + 1 && i < quire_get_memory_count(runs) - 1;) {
        const quire_run* all = RunsOf(runs);
        if (IsRedundantAfter(all[kept], all[i], text_size)) {
            DropUse(table, styles, all[i].index);
            quire_delete_records(runs, i, 1);
            // The runs behind the deleted one moved down by one, so the limit follows and i stays
            // where it is.
            --last;
        } else {
            kept = i++;
        }
        document->runs_examined += 1;
    }
#ifndef NDEBUG
    std::uint16_t ignored = 0;
    // Fails if a redundant run was left outside the given offsets, which means that the caller's
    // range was too narrow.
    assert(quire_find_redundant_run(runs, document, &ignored) == 0);
#endif
}

// The blocks that hold [low, high] must be built again.
void InvalidateRange(quire_document* document, std::int32_t low, std::int32_t high)
{
    auto* blocks = static_cast<quire_text_block*>(quire_lock_memory(document->text_blocks));
    const std::int32_t count = quire_get_memory_count(document->text_blocks);
    // Chained blocks lie in text order: the walk starts at the first that
    // ends after low and stops at the first that starts after high, so that
    // a change of one paragraph costs the same in a long text as in a short
    // one. Blocks a stored read has not chained yet may lie in any order.
    std::int32_t i = 0;
    if (!document->blocks_unchained && count > 0) {
        // The last block is left out of the search, so the result is at worst that block and never
        // past the array.
        const quire_text_block* first =
            std::partition_point(blocks, blocks + count - 1,
                                 [low](const quire_text_block& block) { return block.end <= low; });
        i = static_cast<std::int32_t>(first - blocks);
    }
    for (; i < count; ++i) {
        quire_text_block& block = blocks[i];
        if (!document->blocks_unchained && block.start > high)
            break;
        // A block's end is exclusive, so a change at the very end of the text lies in no block;
        // the last block takes it.
        const bool meets = block.start <= high && (block.end > low || i == count - 1);
        if (meets) {
            quire_invalidate_block_lines(document, &block, low, high - low);
            // Its text keeps its length, so the cached positions would pass
            // for current though measured in the old runs' fonts.
            quire_forget_block_positions(document, &block);
        }
    }
    quire_unlock_memory(document->text_blocks);
}

constexpr std::uint32_t kNoLinkOverlay = 0x01000000; // extended attribute bit 24

// The first link whose end is beyond offset; the end marker stops the search.
quire_link* SeekLink(quire_link* first, std::int32_t offset)
{
    // The end marker is recognised by a start that is not below its end. Without such a record the
    // walk would run off the array.
    quire_link* link = first;
    while (link->end <= offset && link->start < link->end)
        ++link;
    return link;
}

bool LinkHolds(const quire_link* link, std::int32_t offset)
{
    // Half open: with a link from 10 to 20, offset 10 is inside and 20 is not. An end marker holds
    // no offset.
    return link->start <= offset && offset < link->end;
}

// Re-seeks a link pointer whose record no longer holds offset; answers
// whether it moved.
bool FollowLink(quire_link*& link, quire_link* first, std::int32_t offset)
{
    // A null pointer means there are no links to follow and counts as not moved.
    if (!link || LinkHolds(link, offset))
        return false;
    // The walker steps a byte at a time: mostly the seek would stop where the
    // pointer already is (always so for a document without links).
    const bool stops_here = link->end > offset || link->start >= link->end;
    // The pointer is already right if the link before it ends at or before offset. After a step
    // backwards that may fail, and the search starts again from the first link.
    if (stops_here && (link == first || link[-1].end <= offset))
        return false;
    quire_link* found = SeekLink(first, offset);
    const bool moved = found != link;
    link = found;
    return moved;
}

// Whether stepping from old to now moved the link pointer or took the offset
// into or out of its link.
bool LinkChanged(quire_link*& link, quire_link* first, std::int32_t old, std::int32_t now)
{
    // No links at all: the pointer stays on the end marker.
    if (link == first && link && link->start >= link->end)
        return false;
    // Taken before the pointer moves, since entering a link need not move it. With a link from 10
    // to 20 and a step from 9 to 10, the pointer already stands on that link, and only the
    // difference between held and not held reports the change.
    const bool held = link && LinkHolds(link, old);
    const bool moved = FollowLink(link, first, now);
    return moved || held != (link && LinkHolds(link, now));
}

void Refresh(quire_style_walker* walker)
{
    // Derives the record pointers from the current runs. They point into the locked tables and are
    // valid only while the walk holds its locks.
    walker->style = walker->style_base + walker->style_run->index;
    if (walker->par_base)
        walker->par = walker->par_base + walker->par_run->index;
    // A negative font index is read as font record 0.
    const std::int32_t font = walker->style->font_index < 0 ? 0 : walker->style->font_index;
    if (font != walker->font_cache) {
        walker->font = walker->font_base + font;
        walker->font_cache = font;
    }
    walker->overlay_sheet = walker->style->styles[kQuireOverlaySheet];
    if (walker->doc_attributes & kNoLinkOverlay)
        return;
    // A link's style sheet overlays the style's; a source link wins over a
    // target link.
    if (walker->target_link && LinkHolds(walker->target_link, walker->offset))
        walker->overlay_sheet = walker->target_link->current_style;
    // Comes after the target link so that its style sheet overwrites the one set there.
    if (walker->source_link && LinkHolds(walker->source_link, walker->offset))
        walker->overlay_sheet = walker->source_link->current_style;
}

// Moves a run pointer until its run holds offset; answers whether it moved.
bool Follow(quire_run*& run, quire_run*& next, std::int32_t offset, std::int32_t terminator,
            std::int64_t& passed)
{
    const quire_run* const was = run;
    // The terminator is never entered: for an offset beyond the text, run stays on the last real
    // run and next on the terminator. With runs at 0, 5 and 9, going from the first run to offset
    // 9 makes two steps and adds 2 to passed.
    while (next->offset <= offset && next->offset < terminator)
        run = next++;
    // Stops at the first run at the latest, because that run starts at 0 and the walker never goes
    // below 0.
    while (run->offset > offset)
        next = run--;
    passed += run > was ? run - was : was - run;
    return run != was;
}

} // namespace

// Returns the run that holds offset and leaves the runs locked; each call needs one
// quire_unlock_memory from the caller. An offset of 0 or less gives the first run, and one beyond
// the text gives the last run before the terminator.
quire_run* quire_find_run(quire_memory_ref runs, std::int32_t offset, std::int32_t* out_position)
{
    auto* first = static_cast<quire_run*>(quire_lock_memory(runs));
    const std::int32_t count = quire_get_memory_count(runs);
    assert(count >= 2);
    std::int32_t position = 0;
    if (offset > 0) {
        // Greatest position before the terminator whose offset is <= offset.
        std::int32_t low = 0;
        std::int32_t high = count - 2;
        while (low < high) {
            // Rounds up, since low = middle would otherwise repeat forever once high is low + 1.
            // For offsets 0, 5, 9 and a terminator, searching 7 tries position 1 (5 fits), then 2
            // (9 is too far), and ends at 1.
            const std::int32_t middle = (low + high + 1) / 2;
            if (first[middle].offset <= offset)
                low = middle;
            else
                high = middle - 1;
        }
        position = low;
    }
    if (out_position)
        *out_position = position;
    return first + position;
}

quire_run* quire_find_style_run(quire_document* document, std::int32_t offset,
                                std::int32_t* out_position)
{
    return quire_find_run(document->style_runs, offset, out_position);
}

quire_run* quire_find_par_run(quire_document* document, std::int32_t offset,
                              std::int32_t* out_position)
{
    return quire_find_run(document->par_runs, offset, out_position);
}

// Calls proc for the run holding start, even if that run begins earlier or the range is empty, and
// then for each run that begins before end. The count is read once, so proc must not insert or
// delete runs.
void quire_walk_runs(quire_memory_ref runs, void* context, quire_walk_proc proc, std::int32_t start,
                     std::int32_t end)
{
    std::int32_t position = 0;
    quire_find_run(runs, start, &position);
    const std::int32_t count = quire_get_memory_count(runs);
    quire_run* first = RunsOf(runs);
    proc(context, &first[position], 0);
    for (std::int32_t ordinal = 1; position + ordinal < count - 1; ++ordinal) {
        first = RunsOf(runs);
        if (first[position + ordinal].offset >= end)
            break;
        proc(context, &first[position + ordinal], ordinal);
    }
    quire_unlock_memory(runs);
}

// Replaces the records of the runs in [start, end) with what proc answers, splitting runs at both
// edges. In a text of 20 with the single run 0:A, changing 5 to 10 to B gives 0:A, 5:B, 10:A.
// Redundant runs may remain; quire_clean_runs takes them out.
void quire_change_runs(quire_memory_ref runs, quire_change_info* change, quire_run_proc proc,
                       std::int32_t start, std::int32_t end)
{
    StLockedDocument document(change->document);
    const bool styles = IsStyleRuns(document.Get(), runs);
    quire_memory_ref table = RunTableOf(document.Get(), runs);
    const std::int32_t text_size = document->text_size;

    // Read before anything is rewritten: the run holding end may be the one changed below, and the
    // text from end on must keep its old record.
    const std::uint16_t index_at_end = quire_find_run(runs, end, nullptr)->index;
    quire_unlock_memory(runs);
    std::int32_t position = 0;
    const quire_run run = *quire_find_run(runs, start, &position);
    const std::uint16_t first_index = proc(change, run);

    // There is no text to split here, in an empty document or at a run that begins at the end of
    // the text, so the run takes the new record in place.
    if (text_size == 0 || (start == end && run.offset == start && start == text_size)) {
        quire_change_run_use(table, styles, run.index, first_index);
        RunsOf(runs)[position].index = first_index;
        quire_unlock_memory(runs);
        return;
    }
    if (first_index != run.index) {
        // The run begins before start, so its front part keeps the old record and a new run is
        // added. A use of -1 as the old record means that none is given up.
        if (run.offset < start) {
            InsertRun(runs, ++position, {start, first_index});
            quire_change_run_use(table, styles, -1, first_index);
        } else {
            quire_change_run_use(table, styles, run.index, first_index);
            RunsOf(runs)[position].index = first_index;
        }
    }
    std::int32_t next = position + 1;
    for (; next < quire_get_memory_count(runs) - 1; ++next) {
        const quire_run following = RunsOf(runs)[next];
        if (following.offset >= end)
            break;
        const std::uint16_t index = proc(change, following);
        quire_change_run_use(table, styles, following.index, index);
        RunsOf(runs)[next].index = index;
    }
    // A run that already begins at end keeps the following text as it was. Otherwise one is
    // inserted with the saved record, even if it equals its neighbour.
    const bool terminator = next == quire_get_memory_count(runs) - 1;
    if (terminator || RunsOf(runs)[next].offset != end) {
        InsertRun(runs, next, {end, index_at_end});
        quire_change_run_use(table, styles, -1, index_at_end);
    }
    quire_unlock_memory(runs);
}

// Ends a change begun with quire_change_runs. It disposes of ranges in every case, so the caller
// must not use that handle afterwards.
void quire_finish_run_change(quire_document_ref document, quire_change_info* change,
                             quire_memory_ref ranges, bool invalidate, std::int16_t)
{
    quire_dispose_memory_or_null(ranges);
    StLockedDocument locked(document);
    // Cleaning comes before the early return, so the runs are tidied even when nothing is counted
    // as changed.
    quire_clean_runs(locked.Get(), change);
    if (change->change_count == 0 && !(locked->attributes & kQuireRunsChanged))
        return;
    if (invalidate)
        InvalidateRange(locked.Get(), change->lowest_start, change->highest_end);
    locked->attributes |= kQuireRunsChanged;
    if (change->change_count)
        locked->change_counter += 1;
    // Redrawing for a draw mode other than 0 is the drawing layer's.
}

namespace {

// Cleans the runs after a change; with low <= high the runs were clean
// outside those offsets before it.
void CleanDocumentRuns(quire_document* document, bool styles, bool paragraphs, std::int32_t low,
                       std::int32_t high)
{
    const std::int32_t text_size = document->text_size;
    const bool keep_records = (document->extended_attributes & kQuireKeepUnusedRecords) != 0;
    if (styles) {
        quire_memory_ref runs = document->style_runs;
        quire_memory_ref table = document->style_table;
        RemoveRedundantRunsAround(document, runs, true, low, high);
        // Style runs at or beyond the end of the text are dropped, but the first run stays. In a
        // text of 10, runs 0:A and 10:B leave only 0:A.
        while (quire_get_memory_count(runs) > 2) {
            const std::int32_t last = quire_get_memory_count(runs) - 2;
            const quire_run run = RunsOf(runs)[last];
            if (run.offset == 0 || run.offset < text_size)
                break;
            DropUse(table, true, run.index);
            quire_delete_records(runs, last, 1);
        }
        quire_run* first = RunsOf(runs);
        const std::int32_t count = quire_get_memory_count(runs);
        // The terminator counts once in its record, like every run: its use
        // moves with it.
        const std::uint16_t old_index = first[count - 1].index;
        const std::uint16_t new_index = first[count - 2].index;
        if (old_index != new_index) {
            quire_change_run_use(table, true, old_index, new_index);
            RunsOf(runs)[count - 1].index = new_index;
        }
        // The backward walk in Follow relies on the first run starting at 0.
        RunsOf(runs)[0].offset = 0;
        // Comes last, after the removed runs and the terminator have given back their uses, so
        // that records they alone used count as unused.
        if (!keep_records)
            quire_remove_unused_styles(document);
    }
    if (paragraphs) {
        quire_memory_ref runs = document->par_runs;
        RemoveRedundantRunsAround(document, runs, false, low, high);
        RunsOf(runs)[0].offset = 0;
        const std::int32_t count = quire_get_memory_count(runs);
        // A paragraph run exactly at the end of the text goes only if it isn't the first run, the
        // text isn't empty and the document doesn't ask to keep it.
        if (count >= 3 && text_size != 0 && !(document->attributes & kQuireKeepLastParRun)) {
            const quire_run run = RunsOf(runs)[count - 2];
            if (run.offset == text_size) {
                DropUse(document->par_table, false, run.index);
                quire_delete_records(runs, count - 2, 1);
            }
        }
        if (!keep_records)
            quire_remove_unused_pars(document);
    }
}

} // namespace

// The change's lowest and highest offsets must cover all runs it touched, since only their
// surroundings are searched.
void quire_clean_runs(quire_document* document, quire_change_info* change)
{
    CleanDocumentRuns(document, change->style != nullptr,
                      change->par != nullptr || change->tabs != nullptr, change->lowest_start,
                      change->highest_end);
}

void quire_clean_document_runs(quire_document* document, bool styles, bool paragraphs)
{
    // An empty range: every run is looked at.
    CleanDocumentRuns(document, styles, paragraphs, 1, 0);
}

// For callers without a change record; the runs outside low and high must already be free of
// redundant ones.
void quire_clean_runs_around(quire_document* document, bool styles, bool paragraphs,
                             std::int32_t low, std::int32_t high)
{
    CleanDocumentRuns(document, styles, paragraphs, low, high);
}

// Adjusts the indexes, the terminator's included, after the record at removed has left a table
// that now has count records. With removed 2 and count 4, index 1 stays, 3 becomes 2, and 5
// becomes 4 and is then limited to 3. An index equal to removed isn't lowered and so names the
// record that moved into its place.
void quire_renumber_runs(quire_memory_ref runs, std::uint16_t removed, std::int32_t count)
{
    quire_run* first = RunsOf(runs);
    const std::int32_t run_count = quire_get_memory_count(runs);
    for (std::int32_t i = 0; i < run_count; ++i) {
        std::uint16_t& index = first[i].index;
        if (index == kQuireNoRecord)
            continue;
        if (index > removed)
            index -= 1;
        if (index >= count)
            index = static_cast<std::uint16_t>(std::max(count - 1, 0));
    }
}

// Returns the position of the first redundant run, or 0 for none, and sets out_index only when it
// finds one. The terminator is never reported.
std::int32_t quire_find_redundant_run(quire_memory_ref runs, const quire_document* document,
                                      std::uint16_t* out_index)
{
    const quire_run* first = RunsOf(runs);
    const std::int32_t count = quire_get_memory_count(runs);
    if (document->text_size == 0) {
        if (count >= 3) {
            *out_index = first[1].index;
            return 1;
        }
        return 0;
    }
    for (std::int32_t i = 0; i + 1 < count - 1; ++i) {
        const quire_run& run = first[i];
        const quire_run& next = first[i + 1];
        if (next.offset <= run.offset || next.index == run.index ||
            next.offset >= document->text_size + kQuireTerminatorPad) {
            *out_index = next.index;
            return i + 1;
        }
    }
    return 0;
}

// Fits the runs to a text that has already changed by length at offset: document->text_size must
// hold the new size. Inserting 4 bytes of B at 5 into ten bytes of A gives 0:A, 5:B, 9:A and a
// terminator at 16. Use counts are not touched.
void quire_splice_runs(std::int32_t offset, quire_document* document, const quire_run* inserted,
                       std::int32_t inserted_count, quire_memory_ref runs, std::int32_t length)
{
    std::int32_t k = 0;
    const quire_run found = *quire_find_run(runs, offset, &k);
    std::int32_t count = quire_get_memory_count(runs);
    for (std::int32_t j = k + 1; j < count; ++j)
        RunsOf(runs)[j].offset += length;
    std::int32_t after = k + 1;
    if (inserted && inserted_count > 0) {
        std::int32_t from = 0;
        // A run that begins at offset is overwritten, because a second run at the same offset
        // would be redundant. Its record was saved in found and comes back behind the insertion.
        if (found.offset == offset) {
            RunsOf(runs)[k] = {inserted[0].offset + offset, inserted[0].index};
            from = 1;
        }
        for (std::int32_t i = from; i < inserted_count; ++i)
            InsertRun(runs, after++, {inserted[i].offset + offset, inserted[i].index});
    }
    // The old record resumes behind the new text, unless the insertion was made at the end and no
    // old text follows.
    if (length > 0 && offset < document->text_size - length)
        InsertRun(runs, after, {offset + length, found.index});
    count = quire_get_memory_count(runs);
    RunsOf(runs)[count - 1].offset = document->text_size + kQuireTerminatorPad;
    quire_unlock_memory(runs);
}

// Expects the caller to hold one use of each index: a run that takes the index takes over that
// use, and if no run does, the use is given back.
void quire_set_runs_at(quire_document* document, std::uint16_t style_index, std::uint16_t par_index,
                       std::int32_t offset)
{
    quire_memory_ref styles = document->style_runs;
    if (offset >= document->text_size) {
        quire_change_run_use(document->style_table, true, style_index, -1);
    } else {
        std::int32_t position = 0;
        const quire_run run = *quire_find_run(styles, offset, &position);
        if (run.offset == offset) {
            // The run's old record loses the use the run gave it.
            quire_change_run_use(document->style_table, true, run.index, -1);
            RunsOf(styles)[position].index = style_index;
        } else {
            InsertRun(styles, position + 1, {offset, style_index});
        }
        quire_unlock_memory(styles);
    }

    quire_memory_ref pars = document->par_runs;
    std::int32_t bounds[2] = {offset, offset};
    document->hooks.paragraph_bounds(document->self, bounds);
    std::int32_t position = 0;
    const quire_run at_end = *quire_find_run(pars, bounds[1], &position);
    // A run already at bounds[1] keeps its record. In that case par_index gets a run only if
    // offset is the paragraph's lower bound.
    if (at_end.offset != bounds[1])
        InsertRun(pars, position + 1, {bounds[1], par_index});
    else if (bounds[0] == offset)
        InsertRun(pars, position, {offset, par_index});
    else
        quire_change_run_use(document->par_table, false, par_index, -1);
    quire_unlock_memory(pars);
}

// Takes the style of the byte before the first selection record, or of the record's own offset
// when that is 0 or the hook answers true.
std::uint16_t quire_insertion_style_index(quire_document* document)
{
    quire_selection_record first{};
    quire_get_record(document->selections, 0, &first);
    std::int32_t offset = first.offset;
    if (offset > 0 && !document->hooks.paragraph_bounds(document->self, nullptr))
        offset -= 1;
    const std::uint16_t index = quire_find_style_run(document, offset, nullptr)->index;
    quire_unlock_memory(document->style_runs);
    return index;
}

void quire_prepare_style_walk(quire_document* document, std::int32_t offset,
                              quire_style_walker* walker, bool with_paragraphs)
{
    // A null walker ends the walk and undoes the locks taken below. The caller must pass the same
    // with_paragraphs as at the start, or the paragraph locks don't balance.
    if (!walker) {
        quire_unlock_memory(document->style_table);
        quire_unlock_memory(document->font_table);
        quire_unlock_memory(document->style_runs);
        quire_unlock_memory(document->source_links);
        quire_unlock_memory(document->target_links);
        if (with_paragraphs) {
            quire_unlock_memory(document->par_table);
            quire_unlock_memory(document->par_runs);
        }
        return;
    }
    *walker = {};
    walker->document = document->self;
    walker->offset = std::max(offset, 0);
    walker->style_base = static_cast<quire_style_info*>(quire_lock_memory(document->style_table));
    walker->font_base = static_cast<quire_font_info*>(quire_lock_memory(document->font_table));
    // This search also locks the style runs, which the release above undoes.
    walker->style_run = quire_find_style_run(document, walker->offset, nullptr);
    walker->next_style_run = walker->style_run + 1;
    if (with_paragraphs) {
        walker->par_base = static_cast<par_info*>(quire_lock_memory(document->par_table));
        walker->par_run = quire_find_par_run(document, walker->offset, nullptr);
        walker->next_par_run = walker->par_run + 1;
    }
    walker->source_links_first =
        static_cast<quire_link*>(quire_lock_memory(document->source_links));
    walker->source_link = SeekLink(walker->source_links_first, walker->offset);
    walker->target_links_first =
        static_cast<quire_link*>(quire_lock_memory(document->target_links));
    walker->target_link = SeekLink(walker->target_links_first, walker->offset);
    walker->font_cache = kQuireNoFontCached;
    // Copied once, so the walker doesn't notice a text size or attribute that changes during the
    // walk.
    walker->text_size = document->text_size;
    walker->doc_attributes = document->extended_attributes;
    Refresh(walker);
}

// Moves by delta bytes, stopping at 0, and answers whether a run, or the link in force, changed.
// The derived pointers are refreshed only then.
bool quire_walk_step(quire_style_walker* walker, std::int32_t delta)
{
    const std::int32_t old = walker->offset;
    walker->offset = std::max(0, walker->offset + delta);
    const std::int32_t terminator = walker->text_size + kQuireTerminatorPad;
    bool changed = Follow(walker->style_run, walker->next_style_run, walker->offset, terminator,
                          walker->runs_passed);
    if (walker->par_base)
        changed |= Follow(walker->par_run, walker->next_par_run, walker->offset, terminator,
                          walker->runs_passed);
    // The |= calls each function even when changed is already true; a short-circuiting || would
    // leave later pointers behind.
    changed |= LinkChanged(walker->source_link, walker->source_links_first, old, walker->offset);
    changed |= LinkChanged(walker->target_link, walker->target_links_first, old, walker->offset);
    if (changed)
        Refresh(walker);
    return changed;
}

bool quire_walk_to(quire_style_walker* walker, std::int32_t offset)
{
    if (offset == walker->offset)
        return false;
    return quire_walk_step(walker, offset - walker->offset);
}

bool quire_walk_next_style_run(quire_style_walker* walker)
{
    const std::int32_t target = walker->next_style_run->offset;
    // The terminator lies beyond the text size, so the last run answers false without moving. A
    // run that begins exactly at the end of the text is still reached.
    if (target > walker->text_size)
        return false;
    quire_walk_to(walker, target);
    return true;
}

// Needs a walker prepared with paragraphs, as its paragraph run pointers are otherwise not set.
bool quire_walk_next_par_run(quire_style_walker* walker)
{
    const std::int32_t target = walker->next_par_run->offset;
    if (target > walker->text_size)
        return false;
    quire_walk_to(walker, target);
    return true;
}

// Goes to the last byte of the run before: with runs at 0, 5 and 9 and the walker at 11, it moves
// to 8. In the first run it answers false.
bool quire_walk_before_style_run(quire_style_walker* walker)
{
    const std::int32_t start = walker->style_run->offset;
    if (start == 0 || walker->offset == start - 1)
        return false;
    quire_walk_to(walker, start - 1);
    return true;
}

// Like the style version, but it needs a walker prepared with paragraphs.
bool quire_walk_before_par_run(quire_style_walker* walker)
{
    const std::int32_t start = walker->par_run->offset;
    if (start == 0 || walker->offset == start - 1)
        return false;
    quire_walk_to(walker, start - 1);
    return true;
}
