/*
 * Numbers the lines and paragraphs of a document from 1 by way of its text blocks. Each query
 * locks the document and first brings the line layout and the block counts up to date. Finding a
 * number's bounds walks the blocks to the one that contains it and then lists that block's starts.
 * Finding an offset's number goes the other way, adding the starts up to the offset to the count
 * before its block. Selecting builds on the bounds.
 */
#include "QuireNumbering.h"

#include "QuireLineBuilding.h"
#include "QuireMemory.h"
#include "QuireSelection.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <vector>

namespace {

struct NumberingStart
{
    std::int32_t offset; // in the document
    bool paragraph;
};

// Builds every stale block and counts each block's starts afresh, so the
// counts before each block follow the blocks before it.
bool PrepareCounts(quire_document* d)
{
    if (!(d->attributes & kQuireNumbering))
        return false;
    quire_build_lines_at(d->self, d->text_size, true);
    const std::int32_t count = quire_get_memory_count(d->text_blocks);
    for (std::int32_t i = 0; i < count; ++i)
        quire_count_block_lines(d, i);
    return true;
}

// The counted starts of a block, as the block counts them.
std::vector<NumberingStart> StartsOf(const quire_text_block& block)
{
    std::vector<NumberingStart> starts;
    if (block.end == block.start || (block.flags & kQuireBlockShowsNothing))
        return starts;
    const auto* pieces = quire_records_of<quire_line_piece>(block.lines);
    for (std::int32_t i = 0; pieces[i].flags != kQuirePieceTerminator; ++i) {
        const quire_line_piece& piece = pieces[i];
        // A paragraph start counts as a line start too, so one list serves both numberings.
        const bool counted = (piece.flags & (kQuirePieceLineStart | kQuirePieceParStart)) &&
                             !(piece.flags & kQuirePieceHidden);
        // Piece starts are relative to the block, so the last piece ends at the block's length; a
        // piece of no length is not counted.
        const std::int32_t next = pieces[i + 1].flags == kQuirePieceTerminator
                                      ? block.end - block.start
                                      : pieces[i + 1].start;
        if (counted && next > piece.start)
            starts.push_back({block.start + piece.start, (piece.flags & kQuirePieceParStart) != 0});
    }
    return starts;
}

std::int32_t CountNumberingStarts(quire_document_ref ref, bool paragraphs)
{
    StLockedDocument d(ref);
    if (!PrepareCounts(d.Get()))
        return 0;
    const auto* blocks = quire_records_of<quire_text_block>(d->text_blocks);
    const quire_text_block& last = blocks[quire_get_memory_count(d->text_blocks) - 1];
    // The last block's earlier count plus its own gives the total: 40 lines before it and 3 inside
    // make 43.
    return paragraphs ? last.pars_before + last.par_count : last.lines_before + last.line_count;
}

void Bounds(quire_document_ref ref, std::int32_t n, bool paragraphs, std::int32_t* start_out,
            std::int32_t* end_out)
{
    // Both answers stay 0 when numbering is off, n is below 1 or n exceeds the total.
    std::int32_t start = 0;
    std::int32_t end = 0;
    StLockedDocument d(ref);
    if (PrepareCounts(d.Get()) && n >= 1) {
        const auto* blocks = quire_records_of<quire_text_block>(d->text_blocks);
        const std::int32_t count = quire_get_memory_count(d->text_blocks);
        for (std::int32_t i = 0; i < count; ++i) {
            const quire_text_block& block = blocks[i];
            const std::int32_t before = paragraphs ? block.pars_before : block.lines_before;
            const std::int32_t within = paragraphs ? block.par_count : block.line_count;
            // A block with 10 before and 4 within holds numbers 11 to 14; n = 12 stops here and
            // becomes index 1 below.
            if (n > before + within)
                continue;
            std::vector<NumberingStart> starts = StartsOf(block);
            // Starts that open a line but no paragraph must go, or the index would count lines.
            if (paragraphs)
                std::erase_if(starts, [](const NumberingStart& s) { return !s.paragraph; });
            const std::size_t k = static_cast<std::size_t>(n - before - 1);
            if (k >= starts.size())
                break;
            start = starts[k].offset;
            if (k + 1 < starts.size()) {
                end = starts[k + 1].offset;
                // Starts at 20 and 35 give 20 to 34, leaving out the last character; starts at 20
                // and 21 give 20 to 21, so a one-character line does not become empty.
                if (end - start > 1)
                    end -= 1;
            } else {
                end = block.end;
            }
            break;
        }
    }
    if (start_out)
        *start_out = start;
    if (end_out)
        *end_out = end;
}

std::int32_t NumberAt(quire_document_ref ref, std::int32_t offset, bool at_end, bool paragraphs)
{
    StLockedDocument d(ref);
    if (!PrepareCounts(d.Get()))
        return 0;
    offset = std::clamp(offset, 0, d->text_size);
    std::int32_t index = 0;
    quire_find_text_block(d.Get(), offset, &index, false);
    quire_unlock_memory(d->text_blocks);
    const quire_text_block& block = quire_records_of<quire_text_block>(d->text_blocks)[index];
    std::int32_t number = paragraphs ? block.pars_before : block.lines_before;
    for (const NumberingStart& start : StartsOf(block)) {
        if (paragraphs && !start.paragraph)
            continue;
        // With 4 lines before the block and starts at 100 and 110, offset 110 answers 6, or 5 with
        // at_end, because a start at the offset itself is then left out.
        if (start.offset < offset || (start.offset == offset && !at_end))
            ++number;
    }
    // Offset 0 with at_end counts no start, and neither does a document without text; the floor
    // makes both answer 1.
    return std::max(number, 1);
}

} // namespace

std::int32_t quire_count_lines(quire_document_ref document)
{
    return CountNumberingStarts(document, false);
}

std::int32_t quire_count_paragraphs(quire_document_ref document)
{
    return CountNumberingStarts(document, true);
}

void quire_get_line_bounds(quire_document_ref document, std::int32_t n, std::int32_t* start,
                           std::int32_t* end)
{
    Bounds(document, n, false, start, end);
}

void quire_get_paragraph_bounds(quire_document_ref document, std::int32_t n, std::int32_t* start,
                                std::int32_t* end)
{
    Bounds(document, n, true, start, end);
}

void quire_select_line(quire_document_ref document, std::int32_t n, std::int32_t modifiers,
                       bool draw)
{
    std::int32_t start = 0;
    std::int32_t end = 0;
    quire_get_line_bounds(document, n, &start, &end);
    // An n that no line has gives 0 and 0, so the setter is still called, with both ends at the
    // start of the document.
    quire_set_selection(document, start, end, modifiers, draw);
}

void quire_select_paragraph(quire_document_ref document, std::int32_t n, std::int32_t modifiers,
                            bool draw)
{
    // The paragraph's bounds already leave out its closing character; taking
    // one more off would cut its last letter.
    std::int32_t start = 0;
    std::int32_t end = 0;
    quire_get_paragraph_bounds(document, n, &start, &end);
    quire_set_selection(document, start, end, modifiers, draw);
}

std::int32_t quire_line_number_at(quire_document_ref document, std::int32_t offset, bool at_end)
{
    return NumberAt(document, offset, at_end, false);
}

std::int32_t quire_paragraph_number_at(quire_document_ref document, std::int32_t offset)
{
    return NumberAt(document, offset, false, true);
}
