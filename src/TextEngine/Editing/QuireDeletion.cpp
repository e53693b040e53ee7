#include "QuireDeletion.h"

#include "QuireDrawing.h"

#include "QuireBoundaries.h"
#include "QuireDocuments.h"
#include "QuireExclusionAnchor.h"
#include "QuireExclusions.h"
#include "QuireFailure.h"
#include "QuireInsertion.h"
#include "QuireLinks.h"
#include "QuireMemory.h"
#include "QuirePositions.h"
#include "QuireRecordEdit.h"
#include "QuireRecords.h"
#include "QuireRuns.h"
#include "QuireScraps.h"
#include "QuireSelectionRecord.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace {

// After a deletion the selection is an insertion point to place again.
void ForgetTheSelection(quire_document* d)
{
    quire_set_memory_count(d->selections, 2);
    auto* records = quire_records_of<quire_selection_record>(d->selections);
    records[0].flags |= kQuireSelectionStale;
    records[1] = records[0];
    d->caret_window_position = {};
    d->selection_count = 0;
}

constexpr std::uint32_t kNoTrimAttribute = 0x00001000; // attribute bit 12

// Class bits of the byte at offset through the style in effect there.
std::int32_t ClassAt(quire_document* d, std::int32_t offset, std::int32_t mask)
{
    quire_memory_ref text = nullptr;
    std::int32_t index = 0;
    quire_text_block* block = quire_find_text_block(d, offset, &index, true);
    const std::int32_t start = block->start;
    const std::int32_t length = block->end - block->start;
    text = block->text;
    quire_unlock_memory(d->text_blocks);
    const auto* bytes = static_cast<const std::uint8_t*>(quire_lock_memory(text));
    quire_style_walker walker{};
    quire_prepare_style_walk(d, offset, &walker, false);
    const auto char_info = walker.style->procs.char_info;
    const std::int32_t answer =
        char_info ? char_info(d->self, &walker, bytes, start, 0, length, offset - start, mask) : 0;
    quire_prepare_style_walk(d, 0, nullptr, false);
    quire_unlock_memory(text);
    return answer;
}

void ParagraphBounds(quire_document* d, std::int32_t offset, std::int32_t* pair)
{
    pair[0] = pair[1] = offset;
    d->hooks.paragraph_bounds(d->self, pair);
}

void DeleteRun(quire_document* d, quire_memory_ref runs, bool styles, std::int32_t position)
{
    const std::uint16_t index = quire_records_of<quire_run>(runs)[position].index;
    quire_change_run_use(styles ? d->style_table : d->par_table, styles, index, -1);
    quire_delete_records(runs, position, 1);
}

void RemoveStyleRuns(quire_document* d, std::int32_t s, std::int32_t e)
{
    quire_memory_ref runs = d->style_runs;
    if (quire_get_memory_count(runs) <= 2)
        return;
    std::int32_t p = 0;
    const quire_run covering = *quire_find_run(runs, s, &p);
    quire_unlock_memory(runs);
    if (covering.offset < s || covering.offset == 0)
        ++p;
    while (p < quire_get_memory_count(runs) - 1 && quire_records_of<quire_run>(runs)[p].offset < e)
        DeleteRun(d, runs, true, p);
}

// Paragraph runs that start inside the deleted text go, and with a join
// also one at its end, so those paragraphs join the one at s. A run at s
// itself stays (it may be the first run); with whole paragraphs it takes the
// following paragraph's format afterwards.
void RemoveParRuns(quire_document* d, std::int32_t s, std::int32_t e, bool whole)
{
    quire_memory_ref runs = d->par_runs;
    if (quire_get_memory_count(runs) <= 2)
        return;
    std::int32_t p = 0;
    quire_find_run(runs, s, &p);
    quire_unlock_memory(runs);
    while (p < quire_get_memory_count(runs) - 1) {
        const std::int32_t offset = quire_records_of<quire_run>(runs)[p].offset;
        if (offset > e || (whole && offset == e))
            break;
        if (offset <= s)
            ++p;
        else
            DeleteRun(d, runs, false, p);
    }
}

// A deletion from a paragraph start leaves at s the rest of the paragraph it
// ended in, which keeps its format whether or not it had a run of its own.
// Putting the runs back may have left two runs at s; the first one counts
// for the cleaning pass, so that one takes the format and the others go.
void KeepFollowingFormat(quire_document* d, std::int32_t s, std::uint16_t format)
{
    quire_memory_ref runs = d->par_runs;
    std::int32_t position = 0;
    const quire_run covering = *quire_find_run(runs, s, &position);
    quire_unlock_memory(runs);
    if (covering.offset != s) {
        if (covering.index == format)
            return;
        quire_reserve_records(runs, 1);
        *static_cast<quire_run*>(quire_insert_records_in_place(runs, position + 1, 1)) = {s,
                                                                                          format};
        quire_change_run_use(d->par_table, false, -1, format);
        return;
    }
    while (position > 0 && quire_records_of<quire_run>(runs)[position - 1].offset == s)
        --position;
    quire_run& first = quire_records_of<quire_run>(runs)[position];
    if (first.index != format) {
        quire_change_run_use(d->par_table, false, first.index, format);
        first.index = format;
    }
    while (position + 1 < quire_get_memory_count(runs) - 1 &&
           quire_records_of<quire_run>(runs)[position + 1].offset == s)
        DeleteRun(d, runs, false, position + 1);
}

void RemoveStrayParRuns(quire_document* d, std::int32_t s, std::int32_t e)
{
    quire_memory_ref runs = d->par_runs;
    std::int32_t p = 0;
    quire_find_run(runs, std::max(s - 1, 0), &p);
    quire_unlock_memory(runs);
    const std::int32_t limit = std::min(d->text_size, e + 1);
    while (p < quire_get_memory_count(runs) - 1) {
        const std::int32_t offset = quire_records_of<quire_run>(runs)[p].offset;
        if (offset >= limit)
            break;
        std::int32_t pair[2];
        ParagraphBounds(d, offset, pair);
        if (pair[0] == offset)
            ++p;
        else
            DeleteRun(d, runs, false, p);
    }
}

void RemoveAnchors(quire_document* d, std::int32_t s, std::int32_t e)
{
    quire_memory_ref anchors = d->exclusion_anchors;
    std::int32_t i = 0;
    while (i < quire_get_memory_count(anchors)) {
        const std::int32_t offset = quire_records_of<quire_exclusion_anchor>(anchors)[i].offset;
        if (offset >= s && offset < e)
            quire_delete_records(anchors, i, 1);
        else
            ++i;
    }
}

// Sorts the ranges and takes out their overlaps: an overlapping range starts
// where the ones before it end, and one inside another becomes empty.
void Normalise(std::vector<quire_text_range>& ranges)
{
    auto order = [](quire_text_range& r) {
        if (r.start > r.end)
            std::swap(r.start, r.end);
    };
    if (ranges.empty())
        return;
    order(ranges[0]);
    for (std::size_t i = 1; i < ranges.size();) {
        order(ranges[i]);
        if (ranges[i].start < ranges[i - 1].start) {
            std::swap(ranges[i], ranges[i - 1]);
            order(ranges[0]);
            i = 1;
            continue;
        }
        ++i;
    }
    // Against the furthest end so far, not only the previous one, so that a
    // range after an emptied one cannot reach back into deleted text.
    std::int32_t reach = ranges[0].end;
    for (std::size_t i = 1; i < ranges.size(); ++i) {
        quire_text_range& r = ranges[i];
        r.start = std::max(r.start, reach);
        if (r.start > r.end)
            r.start = r.end;
        reach = std::max(reach, r.end);
    }
}

} // namespace

quire_memory_ref quire_get_range_list(quire_document_ref ref, const std::int32_t* range,
                                      bool paragraphs, bool trim)
{
    StLockedDocument document(ref);
    quire_document* d = document.Get();
    const bool nonempty = range && range[0] != range[1];
    if (!nonempty && d->selection_count == 0 && !paragraphs)
        return nullptr;

    const auto* records = quire_records_of<quire_selection_record>(d->selections);
    const std::int32_t insertion_point = std::clamp(records[0].offset, 0, d->text_size);
    std::vector<quire_text_range> ranges;
    if (range) {
        ranges.push_back(
            {std::clamp(range[0], 0, d->text_size), std::clamp(range[1], 0, d->text_size)});
    } else if (d->selection_count > 0) {
        // A column selection is turned into ranges through its highlight
        // shape once page-area geometry stands; until then its record
        // pairs are taken as they are.
        const std::int32_t pairs =
            std::min(d->selection_count * 2, quire_get_memory_count(d->selections)) / 2;
        for (std::int32_t k = 0; k < pairs; ++k) {
            const quire_selection_record& first = records[2 * k];
            quire_text_range r{std::clamp(first.offset, 0, d->text_size),
                               std::clamp(records[2 * k + 1].offset, 0, d->text_size)};
            if (r.start > r.end)
                std::swap(r.start, r.end);
            if (trim && (first.flags & kQuireSelectionByUnits) &&
                !(d->attributes & kNoTrimAttribute)) {
                while (r.end > r.start) {
                    const std::int32_t c = ClassAt(d, r.end - 1, 0x3041);
                    if (!(c & kQuireClassBlank) || (c & kQuireClassControl))
                        break;
                    --r.end;
                }
            }
            ranges.push_back(r);
        }
    } else {
        ranges.push_back({insertion_point, insertion_point});
    }

    if (paragraphs) {
        if (ranges.empty())
            ranges.push_back({insertion_point, insertion_point});
        for (quire_text_range& r : ranges) {
            if (r.start > r.end)
                std::swap(r.start, r.end);
            std::int32_t pair[2];
            ParagraphBounds(d, r.start, pair);
            const std::int32_t start = pair[0];
            if (r.end == start) {
                // An insertion point at a paragraph start stands for that
                // paragraph; left empty, a run change would reach over every
                // paragraph sharing the run. Only the empty last paragraph
                // stays an empty range.
                r.start = start;
                if (start < d->text_size)
                    r.end = pair[1];
                continue;
            }
            ParagraphBounds(d, std::max(r.end - 1, start), pair);
            r.start = start;
            r.end = pair[1];
        }
    } else if (ranges.empty()) {
        return nullptr;
    }

    Normalise(ranges);
    const auto count = static_cast<std::int32_t>(ranges.size());
    quire_memory_ref list =
        quire_new_memory_with_id(d->globals->memory_globals, sizeof(quire_text_range), count,
                                 static_cast<std::int16_t>(count), d->memory_id, false);
    std::memcpy(quire_memory_data(list), ranges.data(), count * sizeof(quire_text_range));
    return list;
}

void quire_delete_text(quire_document_ref ref, const std::int32_t* range, std::int16_t draw_mode)
{
    quire_flush_typed_keys(ref);
    StLockedDocument document(ref);
    quire_document* d = document.Get();
    quire_split_long_blocks(d);
    d->change_counter += 1;
    quire_memory_ref list = quire_get_range_list(ref, range, false, false);
    if (!list)
        return;
    if (draw_mode != 0 && d->hooks.caret) {
        // The caret or highlight comes off the screen before the text moves.
        if (d->hooks.device_proc)
            d->hooks.device_proc(ref, 0, &d->device);
        d->hooks.caret(ref, 4);
        if (d->hooks.device_proc)
            d->hooks.device_proc(ref, 1, &d->device);
    }
    const auto* first = quire_records_of<quire_text_range>(list);
    const std::vector<quire_text_range> ranges(first, first + quire_get_memory_count(list));
    quire_dispose_memory(list);

    ForgetTheSelection(d);

    std::int32_t removed = 0;
    for (const quire_text_range& r : ranges) {
        const std::int32_t length = r.end - r.start;
        if (length <= 0)
            continue;
        const std::int32_t s = r.start - removed;
        std::int32_t remaining = length;
        quire_selection_record& point = quire_records_of<quire_selection_record>(d->selections)[0];
        if (s < point.offset && point.offset < s + length)
            point.offset = s;
        while (remaining > 0) {
            std::int32_t end = s + remaining;
            quire_delete_in_block(d, s, &end, nullptr);
            if (end <= s)
                break;
            remaining -= end - s;
            d->deletion_continues = 1;
        }
        d->deletion_continues = 0;
        removed += length;
    }
    d->extend_anchor = quire_records_of<quire_selection_record>(d->selections)[0].offset;
    if (draw_mode != 0)
        quire_update_text(d, nullptr, 0, -1, nullptr, nullptr, draw_mode == 1 ? 5 : draw_mode, 1);
}

std::int32_t quire_delete_in_block(quire_document* d, std::int32_t s, std::int32_t* end,
                                   quire_change_record* change)
{
    s = std::clamp(s, 0, d->text_size);
    std::int32_t index = 0;
    quire_text_block* block = quire_find_text_block(d, s, &index, true);
    quire_unlock_memory(d->text_blocks);
    block->load_flags |= kQuireTextTouched;
    const std::int32_t e = std::clamp(*end, s, block->end);
    const std::int32_t left_after = std::clamp(*end, e, d->text_size) - e;
    *end = e;
    const std::int32_t n = e - s;
    if (n == 0)
        return s;

    std::int32_t pair[2];
    ParagraphBounds(d, s, pair);
    const std::int32_t paragraph_start = pair[0];
    // Whole paragraphs or a join is decided for the whole range, not for
    // the part of it in this block, so that block boundaries inside the
    // range do not change which format survives.
    const std::int32_t range_end = e + left_after;
    std::int32_t p = range_end;
    if (range_end != 0 && !(ClassAt(d, range_end - 1, kQuireClassParEnd) & kQuireClassParEnd)) {
        ParagraphBounds(d, range_end, pair);
        p = pair[1];
    }
    const bool whole = s == paragraph_start && range_end == p;

    block = quire_records_of<quire_text_block>(d->text_blocks) + index;
    std::int32_t result = quire_invalidate_block_lines(d, block, e, -n);
    // Styles with per-character procedures and embedded items hear here
    // (verb 13) that their text goes, once the range walk stands.

    // Room for the runs put back at s, before anything is removed (no
    // failure frame: see insertion).
    quire_reserve_records(d->style_runs, 1);
    quire_reserve_records(d->par_runs, 1);
    std::uint16_t style_at_end = 0;
    std::uint16_t par_at_end = 0;
    quire_get_indexes_at(d, e, &style_at_end, &par_at_end, true);
    std::uint16_t style_at_start = 0;
    quire_get_indexes_at(d, s, &style_at_start, nullptr, false);
    // Typing over the range takes the style of its first byte, whichever
    // block the rest of it lies in.
    if (!d->deletion_continues)
        d->insertion_style = style_at_start;
    d->attributes |= kQuireDeletedInBlock;

    RemoveStyleRuns(d, s, e);
    RemoveParRuns(d, s, e, whole);
    RemoveAnchors(d, s, e);

    block = quire_records_of<quire_text_block>(d->text_blocks) + index;
    const bool whole_block = block->start == s && block->end == e;
    const bool reaches_end = block->end == e;
    const std::int32_t block_count = quire_get_memory_count(d->text_blocks);
    const bool last = index == block_count - 1;
    quire_delete_records(block->text, s - block->start, n);
    d->text_size -= n;
    const bool in_place = block_count == 1 || (!whole_block && (last || !reaches_end));
    if (!in_place && !whole_block)
        block->flags |= kQuireBlockMerge;

    // A block the deletion empties goes at the repack: its positions go now.
    if (whole_block)
        quire_forget_block_positions(d, block);
    else
        quire_delete_block_positions(d, block, s - block->start, n);
    d->deletion_bytes_left = left_after;
    quire_shift_after_edit(d, index, s, -n, false, false);
    d->deletion_bytes_left = 0;
    quire_set_runs_at(d, style_at_end, par_at_end, s);
    if (paragraph_start == s && s < d->text_size)
        KeepFollowingFormat(d, s, par_at_end);
    // The runs were clean before the deletion, which changed them only from
    // the byte before s to the stray paragraph runs' limit: a deletion costs
    // the runs there, not every run of the text.
    const std::int32_t clean_low = std::max(s - 1, 0);
    quire_clean_runs_around(d, true, false, clean_low, s);
    RemoveStrayParRuns(d, s, e);
    if (s == d->text_size)
        quire_update_text_end_flag(d);
    quire_clean_runs_around(d, false, true, clean_low, std::min(d->text_size, e + 1));

    block = quire_records_of<quire_text_block>(d->text_blocks) + index;
    if (in_place) {
        quire_move_line_pieces(d, block, s - block->start, -n);
        if (change) {
            *change = {0, result, s, 0, 0};
            result = quire_build_edited_lines(d, index, change);
        } else {
            quire_note_unbuilt_edit(d, result);
        }
    } else {
        block->flags =
            static_cast<std::uint16_t>((block->flags & ~kQuireBlockBuilt) | kQuireBlockNew);
        result = block->start;
        quire_repack_text_blocks(d->self);
        if (change) {
            *change = {};
            change->end = d->text_size;
            change->lines = -1;
        }
    }
    quire_refresh_insertion_style(d);
    return result;
}

namespace {

constexpr std::int32_t kPairBytes = 2;

// Whether the pair at s goes as its own deletion would, in place: inside a
// block that keeps text, not at a paragraph's start nor at the text's end,
// under a style run from s to s + 2 alone, and with no paragraph run or
// anchor inside it.
bool PairGoesInPlace(quire_document* d, std::int32_t s)
{
    const std::int32_t e = s + kPairBytes;
    if (s <= 0 || e >= d->text_size)
        return false;
    std::int32_t index = 0;
    const quire_text_block block = *quire_find_text_block(d, s, &index, false);
    quire_unlock_memory(d->text_blocks);
    const std::int32_t blocks = quire_get_memory_count(d->text_blocks);
    if (e > block.end || (block.start == s && block.end == e) ||
        (blocks > 1 && index < blocks - 1 && block.end == e))
        return false;
    std::int32_t pair[2];
    ParagraphBounds(d, s, pair);
    if (pair[0] == s)
        return false;
    std::int32_t position = 0;
    const quire_run run = *quire_find_run(d->style_runs, s, &position);
    quire_unlock_memory(d->style_runs);
    if (run.offset != s || quire_records_of<quire_run>(d->style_runs)[position + 1].offset != e)
        return false;
    const quire_run par = *quire_find_run(d->par_runs, e, nullptr);
    quire_unlock_memory(d->par_runs);
    if (par.offset > s)
        return false;
    std::int32_t anchors = 0;
    const quire_exclusion_anchor* anchor = quire_anchors_from(d, s, &anchors);
    const bool anchored = anchors > 0 && anchor[0].offset < e;
    quire_unlock_memory(d->exclusion_anchors);
    return !anchored;
}

// The style runs once the pairs' own runs went: the run after each pair
// comes back to the pair's offset, and goes when it takes the style the text
// before it has; uses are given back as the cleaning after each deletion
// gives them.
std::vector<quire_run> StyleRunsWithoutPairs(quire_document* d, const std::int32_t* offsets,
                                             std::int32_t count, std::int32_t new_size)
{
    const quire_run* old = quire_records_of<quire_run>(d->style_runs);
    const std::int32_t old_count = quire_get_memory_count(d->style_runs) - 1;
    std::vector<quire_run> kept;
    kept.reserve(static_cast<std::size_t>(old_count));
    for (std::int32_t r = 0, j = 0; r < old_count; ++r) {
        if (j < count && old[r].offset == offsets[j]) {
            quire_change_run_use(d->style_table, true, old[r].index, -1);
            ++j;
            continue;
        }
        if (!kept.empty() && kept.back().index == old[r].index) {
            quire_change_run_use(d->style_table, true, old[r].index, -1);
            continue;
        }
        kept.push_back(
            {old[r].offset - kPairBytes * quire_offsets_before(offsets, count, old[r].offset),
             old[r].index});
    }
    const std::uint16_t terminator = old[old_count].index;
    if (terminator != kept.back().index)
        quire_change_run_use(d->style_table, true, terminator, kept.back().index);
    kept.push_back({new_size + kQuireTerminatorPad, kept.back().index});
    return kept;
}

void DeletePairsOneByOne(quire_document_ref ref, const std::int32_t* offsets, std::int32_t count)
{
    for (std::int32_t i = count - 1; i >= 0; --i) {
        const std::int32_t pair[2] = {offsets[i], offsets[i] + kPairBytes};
        quire_delete_text(ref, pair, 0);
    }
}

} // namespace

void quire_delete_pairs(quire_document_ref ref, const std::int32_t* offsets, std::int32_t count)
{
    if (count <= 0)
        return;
    quire_flush_typed_keys(ref);
    StLockedDocument document(ref);
    quire_document* d = document.Get();
    quire_split_long_blocks(d);
    for (std::int32_t i = 0; i < count; ++i) {
        if ((i > 0 && offsets[i] <= offsets[i - 1] + kPairBytes) || !PairGoesInPlace(d, offsets[i]))
            return DeletePairsOneByOne(ref, offsets, count);
    }
    const std::int32_t old_size = d->text_size;
    const std::int32_t new_size = old_size - kPairBytes * count;
    d->change_counter += 1;
    ForgetTheSelection(d);
    // The style the insertion point takes from the last deletion, the first
    // pair's.
    std::uint16_t first_style = 0;
    quire_get_indexes_at(d, offsets[0], &first_style, nullptr, false);

    // Lines first, from the last pair: each deletion marks and moves its
    // block's lines, whose offsets before it stand as they are now.
    std::vector<std::int32_t> block_of(static_cast<std::size_t>(count));
    std::vector<std::int32_t> rebuild(static_cast<std::size_t>(count));
    for (std::int32_t i = count - 1; i >= 0; --i) {
        const std::int32_t s = offsets[i];
        quire_text_block* block = quire_find_text_block(d, s, &block_of[i], true);
        quire_unlock_memory(d->text_blocks);
        block->load_flags |= kQuireTextTouched;
        rebuild[i] = quire_invalidate_block_lines(d, block, s + kPairBytes, -kPairBytes);
        block = quire_records_of<quire_text_block>(d->text_blocks) + block_of[i];
        quire_move_line_pieces(d, block, s - block->start, -kPairBytes);
    }

    // The bytes, each block's closed up once from the front.
    for (std::int32_t i = 0; i < count;) {
        std::int32_t j = i;
        while (j < count && block_of[j] == block_of[i])
            ++j;
        quire_text_block& block = quire_records_of<quire_text_block>(d->text_blocks)[block_of[i]];
        const std::int32_t length = block.end - block.start;
        auto* bytes = static_cast<std::uint8_t*>(quire_lock_memory(block.text));
        std::int32_t to = offsets[i] - block.start;
        for (std::int32_t k = i; k < j; ++k) {
            const std::int32_t from = offsets[k] - block.start + kPairBytes;
            const std::int32_t until = k + 1 < j ? offsets[k + 1] - block.start : length;
            std::memmove(bytes + to, bytes + from, static_cast<std::size_t>(until - from));
            to += until - from;
        }
        quire_unlock_memory(block.text);
        quire_set_memory_count(block.text, length - kPairBytes * (j - i));
        i = j;
    }
    quire_shift_blocks_by_edits(d, block_of.data(), count, -kPairBytes);
    d->repack_clean_below = std::min(d->repack_clean_below, block_of[0]);
    d->text_size = new_size;
    d->attributes |= kQuireDeletedInBlock;
    quire_forget_doc_positions(d);

    const std::vector<quire_run> styles = StyleRunsWithoutPairs(d, offsets, count, new_size);
    quire_set_memory_count(d->style_runs, static_cast<std::int32_t>(styles.size()));
    std::memcpy(quire_records_of<quire_run>(d->style_runs), styles.data(),
                styles.size() * sizeof(quire_run));
    auto* par = quire_records_of<quire_run>(d->par_runs);
    const std::int32_t par_count = quire_get_memory_count(d->par_runs);
    for (std::int32_t r = 0; r < par_count; ++r)
        par[r].offset -= kPairBytes * quire_offsets_before(offsets, count, par[r].offset);
    auto* anchors = quire_records_of<quire_exclusion_anchor>(d->exclusion_anchors);
    const std::int32_t anchor_count = quire_get_memory_count(d->exclusion_anchors);
    for (std::int32_t a = 0; a < anchor_count; ++a)
        anchors[a].offset -= kPairBytes * quire_offsets_before(offsets, count, anchors[a].offset);
    d->runs_examined += static_cast<std::int64_t>(styles.size()) + par_count;

    for (std::int32_t i = count - 1; i >= 0; --i) {
        const std::int32_t s = offsets[i];
        quire_selection_record& point = quire_records_of<quire_selection_record>(d->selections)[0];
        if (s < point.offset && point.offset < s + kPairBytes)
            point.offset = s;
        if (d->unbuilt_edit - 1 > s)
            d->unbuilt_edit = std::max(s, d->unbuilt_edit - 1 - kPairBytes) + 1;
        quire_shift_selection(d, s, -kPairBytes);
        quire_shift_copied_ranges(d, s, -kPairBytes);
        quire_adjust_links(d, d->source_links, s, -kPairBytes);
        quire_adjust_links(d, d->target_links, s, -kPairBytes);
        quire_note_unbuilt_edit(d, rebuild[i]);
    }
    d->extend_anchor = quire_records_of<quire_selection_record>(d->selections)[0].offset;
    quire_clean_runs_around(d, false, true, std::max(offsets[0] - 1, 0), new_size);
    // Told from the first pair on, each at its offset once the ones before it
    // went: the text up to every reported edit then reads as it does now.
    if (d->hooks.text_changed)
        for (std::int32_t i = 0; i < count; ++i)
            d->hooks.text_changed(d->self, offsets[i] - kPairBytes * i, -kPairBytes);
    d->insertion_style = first_style;
    quire_refresh_insertion_style(d);
}

quire_document_ref quire_cut_text(quire_document_ref ref, const std::int32_t* range,
                                  std::int16_t draw_mode)
{
    quire_memory_globals* memory = quire_get_globals(ref)->memory_globals;
    quire_document_ref copy = nullptr;
    const auto failed = quire_run_in_frame(memory, [&] {
        copy = quire_copy_to_document(ref, nullptr, range);
        if (!copy)
            quire_raise_failure(memory, kQuireOutOfMemory, nullptr);
        const std::int32_t counter = quire_get_change_counter(ref);
        quire_delete_text(ref, range, draw_mode);
        // However many changes the deletion counted, a cut is one.
        quire_set_change_counter(ref, counter + 1);
    });
    if (failed) {
        quire_dispose_child_document(copy);
        return nullptr;
    }
    return copy;
}
