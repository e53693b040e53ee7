/*
 * Reads and edits the style, paragraph and font records of a document by table index or masked
 * match, and answers questions about the runs and lines around a text offset. The two procedure
 * setters patch matching records in place, so runs that share a record change together, and then
 * redraw if something matched. The offset queries find the run or block first, copy what they need
 * and then unlock the memory the finder left locked. Copying a font or finding one in another
 * document builds on the same indexed read.
 */
#include "QuireRecordAccess.h"

#include "QuireAttributes.h"
#include "QuireDocuments.h"
#include "QuireGeometry.h"
#include "QuireMemory.h"
#include "QuirePageAreas.h"
#include "QuireRecords.h"
#include "QuireRuns.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// An index outside the table answers 0: in a table of 3 records, 2 stays 2, while 3 and -1 become
// 0. The answer names a real record only if the table holds at least one.
std::int32_t TableIndex(quire_memory_ref table, std::int32_t index)
{
    const std::int32_t count = quire_get_memory_count(table);
    if (index < 0 || index >= count)
        return 0;
    return index;
}

void AfterProcedureChange(quire_document* d, bool invalidate, std::int16_t draw_mode)
{
    // Invalidation comes before the redraw, so that the redraw does not work from a layout made
    // with the old procedures.
    if (invalidate)
        quire_invalidate_all_text(d);
    quire_redraw_text(d, 0, -1, draw_mode);
}

// The area number of the line that holds offset: the last line start at or
// before it.
std::int32_t LineArea(quire_document* d, std::int32_t offset)
{
    auto* block = quire_find_text_block(d, offset, nullptr, true, true);
    // Line pieces count from the start of their block: offset 130 in a block that starts at 100 is
    // looked up as 30. With line starts at 0, 20 and 40, the line at 20 gives the area.
    const std::int32_t relative = offset - block->start;
    const auto* pieces = quire_records_of<quire_line_piece>(block->lines);
    std::int32_t area = 0;
    // The pieces end with a terminator record, so the loop needs no count. Pieces that do not
    // start a line are passed over and leave the area as it was.
    for (std::int32_t i = 0; pieces[i].flags != kQuirePieceTerminator; ++i) {
        if (pieces[i].start > relative)
            break;
        if (pieces[i].flags & kQuirePieceLineStart)
            area = pieces[i].area;
    }
    // Balances the lock taken by the block finder, and must wait until the pieces have been read.
    quire_unlock_memory(d->text_blocks);
    return area;
}

} // namespace

void quire_set_style_procs(quire_document_ref ref, const quire_style_procs* procs,
                           const quire_style_info* pattern, const quire_style_info* mask,
                           const quire_style_info* and_mask, std::int32_t refcon,
                           std::int32_t user_id, bool invalidate, std::int16_t draw_mode)
{
    StLockedDocument d(ref);
    auto* styles = static_cast<quire_style_info*>(quire_lock_memory(d->style_table));
    const std::int32_t count = quire_get_memory_count(d->style_table);
    bool changed = false;
    for (std::int32_t i = 0; i < count; ++i) {
        // The comparison covers sizeof(quire_style_identity) bytes, not the whole record, so
        // fields beyond that size cannot decide a match.
        if (!quire_match_masked(&styles[i], pattern, mask, and_mask, sizeof(quire_style_identity)))
            continue;
        styles[i].procs = *procs;
        styles[i].proc_refcon = refcon;
        styles[i].font_cache_key = user_id;
        changed = true;
    }
    // The table is unlocked before the redraw starts. When no record matched, nothing is
    // invalidated or redrawn.
    quire_unlock_memory(d->style_table);
    if (changed)
        AfterProcedureChange(d.Get(), invalidate, draw_mode);
}

// Works like the style setter, but the user id goes into the paragraph record's own field and the
// match covers sizeof(par_identity) bytes.
void quire_set_par_procs(quire_document_ref ref, const pg_par_hooks* procs, const par_info* pattern,
                         const par_info* mask, const par_info* and_mask, std::int32_t user_data,
                         std::int32_t user_id, bool invalidate, std::int16_t draw_mode)
{
    StLockedDocument d(ref);
    auto* pars = static_cast<par_info*>(quire_lock_memory(d->par_table));
    const std::int32_t count = quire_get_memory_count(d->par_table);
    bool changed = false;
    for (std::int32_t i = 0; i < count; ++i) {
        if (!quire_match_masked(&pars[i], pattern, mask, and_mask, sizeof(par_identity)))
            continue;
        pars[i].procs = *procs;
        pars[i].user_data = user_data;
        pars[i].user_id = user_id;
        changed = true;
    }
    quire_unlock_memory(d->par_table);
    if (changed)
        AfterProcedureChange(d.Get(), invalidate, draw_mode);
}

void quire_get_style_record(quire_document_ref ref, std::int32_t index, quire_style_info* out)
{
    StLockedDocument d(ref);
    quire_get_record(d->style_table, TableIndex(d->style_table, index), out);
}

void quire_get_par_record(quire_document_ref ref, std::int32_t index, par_info* out)
{
    StLockedDocument d(ref);
    quire_get_record(d->par_table, TableIndex(d->par_table, index), out);
}

void quire_get_font_record(quire_document_ref ref, std::int32_t index, quire_font_info* out)
{
    StLockedDocument d(ref);
    quire_get_record(d->font_table, TableIndex(d->font_table, index), out);
}

quire_memory_ref quire_get_font_table(quire_document_ref ref)
{
    StLockedDocument d(ref);
    // This is the document's own reference, not a copy, so the table still belongs to the
    // document.
    return d->font_table;
}

std::int16_t quire_copy_font_to(quire_document_ref a, quire_document_ref b, std::int32_t index)
{
    // The font is copied out of a before b is locked, so no pointer into a's table is held while
    // b's table may grow. An index outside a's table copies font 0.
    quire_font_info font{};
    quire_get_font_record(a, index, &font);
    StLockedDocument d(b);
    return quire_add_font(d.Get(), &font);
}

std::int32_t quire_find_font_in(quire_document_ref a, quire_document_ref b, std::int32_t index)
{
    quire_font_info font{};
    quire_get_font_record(a, index, &font);
    StLockedDocument d(b);
    const auto* fonts = quire_records_of<quire_font_info>(d->font_table);
    const std::int32_t count = quire_get_memory_count(d->font_table);
    // The whole name field is compared, including the bytes after the end of a shorter name. The
    // first match wins when b holds the same name twice.
    for (std::int32_t i = 0; i < count; ++i)
        if (std::memcmp(fonts[i].name, font.name, sizeof font.name) == 0)
            return i;
    return -1;
}

std::uint32_t quire_get_style_flags_at(quire_document_ref ref, std::int32_t offset,
                                       std::int32_t* range_out)
{
    StLockedDocument d(ref);
    offset = std::clamp(offset, 0, d->text_size);
    const quire_run* run = quire_find_style_run(d.Get(), offset, nullptr);
    // The run and the start of the next one are copied before the unlock, because run points into
    // the run memory. Reading run[1] relies on an entry following the found run.
    const quire_run found = run[0];
    const std::int32_t next = run[1].offset;
    quire_unlock_memory(d->style_runs);
    if (range_out) {
        // Both ends are held to the text size, since a run entry may lie beyond the text.
        range_out[0] = std::min(found.offset, d->text_size);
        range_out[1] = std::min(next, d->text_size);
    }
    quire_style_info style{};
    quire_get_record(d->style_table, found.index, &style);
    return style.style_flags;
}

bool quire_find_matching_style_run(quire_document_ref ref, std::int32_t* offset,
                                   std::int32_t* end_out, const quire_style_info* pattern,
                                   const quire_style_info* mask, const quire_style_info* and_mask)
{
    StLockedDocument d(ref);
    // At or after the end of the text there is nothing to find, and *offset and *end_out stay as
    // they were.
    if (*offset >= d->text_size)
        return false;
    std::int32_t position = 0;
    quire_find_style_run(d.Get(), std::max(*offset, 0), &position);
    const auto* runs = quire_records_of<quire_run>(d->style_runs);
    const auto* styles = static_cast<quire_style_info*>(quire_lock_memory(d->style_table));
    // The last entry only closes the list: its offset ends the run before it, but its style is not
    // tested.
    const std::int32_t last = quire_get_memory_count(d->style_runs) - 1;
    const auto Matches = [&](std::int32_t k) {
        return quire_match_masked(&styles[runs[k].index], pattern, mask, and_mask,
                                  sizeof(quire_style_identity));
    };
    while (position < last && !Matches(position))
        ++position;
    bool found = false;
    if (position < last && runs[position].offset < d->text_size) {
        // A match that began before the asked offset is reported from that offset: asking from 15
        // in a matching run that starts at 10 leaves *offset at 15.
        found = true;
        *offset = std::max(runs[position].offset, *offset);
        // Adjacent matching runs join into one stretch, even with different style indexes. With
        // runs at 10, 20 and 30 of which the first two match, the end is 30.
        std::int32_t k = position + 1;
        while (k < last && Matches(k))
            ++k;
        if (end_out)
            *end_out = std::min(runs[k].offset, d->text_size);
    }
    quire_unlock_memory(d->style_table);
    quire_unlock_memory(d->style_runs);
    return found;
}

std::int32_t quire_get_par_width(quire_document_ref ref, std::int32_t offset)
{
    StLockedDocument d(ref);
    par_info par{};
    const std::uint16_t index =
        quire_find_par_run(d.Get(), std::clamp(offset, 0, d->text_size), nullptr)->index;
    // The index was copied out of the run above, so the run memory can be released before the
    // record is read.
    quire_unlock_memory(d->par_runs);
    quire_get_record(d->par_table, index, &par);
    quire_rect bounds{};
    quire_get_shape_bounds(d->page_area, &bounds);
    // A negative first indent widens the result. Bounds 500 wide with indents of 50 left and 30
    // right give 420, and a first indent of -20 makes that 440.
    std::int32_t width =
        bounds.right - bounds.left - par.indents.left_indent - par.indents.right_indent;
    if (par.indents.first_indent < 0)
        width += std::abs(par.indents.first_indent);
    return width;
}

void quire_get_line_container_rect(quire_document_ref ref, std::int32_t offset, std::int32_t shift,
                                   quire_rect* out)
{
    StLockedDocument d(ref);
    const std::int32_t area =
        shift == -1 ? 0 : LineArea(d.Get(), std::clamp(offset, 0, d->text_size));
    // Record 0 of the page area is used when there are no containers; the containers themselves
    // start at record 1.
    const auto* rects = quire_records_of<quire_rect>(d->page_area);
    const std::int32_t rect_count = quire_count_shape_rects(d->page_area);
    if (rect_count == 0) {
        *out = rects[0];
    } else {
        // With the repeat flag the area number is passed on as it is, and otherwise it stops at
        // the last container: area 5 of 3 containers becomes 2.
        const std::int32_t repeats = d->doc_info.flags & kQuireRepeats;
        quire_area_page_rect(rects + 1, d.Get(), repeats ? area : std::min(area, rect_count - 1),
                             out);
    }
    if (shift >= 0)
        quire_offset_rect(out, 0, shift);
}
