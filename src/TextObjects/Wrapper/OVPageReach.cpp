#include "OVPageReach.h"

#include "QuireDocument.h"
#include "QuireLineBuilding.h"
#include "QuireLinePiece.h"
#include "QuireMemory.h"
#include "QuirePageAreas.h"
#include "QuireTextBlock.h"

#include <algorithm>

namespace {

// The page (from 0) under a line's first piece's corner.
std::int32_t PageOfLine(quire_document* d, const quire_line_piece& piece)
{
    const quire_point corner{piece.rect.top, piece.rect.left};
    return quire_page_of_point(d, &corner, nullptr, nullptr, nullptr, nullptr, false);
}

// The blocks from the first that stand where a build would leave them: up to
// the first block with work left, or the block of an edit still to build.
// Their lines are in text order down the pages, so their pages only grow.
std::int32_t PlacedBlockCount(quire_document* d)
{
    if (d->attributes & kQuireEstimatedLayout)
        return 0;
    const auto* blocks = quire_records_of<quire_text_block>(d->text_blocks);
    const std::int32_t count = quire_get_memory_count(d->text_blocks);
    std::int32_t placed = 0;
    while (placed < count && !(blocks[placed].flags & kQuireBlockNeedsWork) &&
           (blocks[placed].flags & kQuireBlockBuilt))
        ++placed;
    if (d->unbuilt_edit > 0) {
        const std::int32_t edit = d->unbuilt_edit - 1;
        const auto edited = static_cast<std::int32_t>(
            std::upper_bound(
                blocks, blocks + placed, edit,
                [](std::int32_t at, const quire_text_block& b) { return at < b.end; }) -
            blocks);
        placed = std::min(placed, edited);
    }
    return placed;
}

// The page of the last line of the placed block at the index, or of the
// nearest block before it with lines; 0 when none has any.
std::int32_t ReachOfPlacedBlock(quire_document* d, std::int32_t index, std::int64_t& linesExamined)
{
    const auto* blocks = quire_records_of<quire_text_block>(d->text_blocks);
    for (; index >= 0; --index) {
        const quire_text_block& block = blocks[index];
        if (!block.lines)
            continue;
        const auto* pieces = static_cast<const quire_line_piece*>(quire_lock_memory(block.lines));
        const std::int32_t count = quire_get_memory_count(block.lines);
        std::int32_t last = -1;
        for (std::int32_t i = 0; i < count && pieces[i].flags != kQuirePieceTerminator; ++i)
            if (i == 0 || (pieces[i].flags & kQuirePieceLineStart))
                last = i;
        std::int32_t page = 0;
        if (last >= 0) {
            page = PageOfLine(d, pieces[last]);
            ++linesExamined;
        }
        quire_unlock_memory(block.lines);
        if (last >= 0)
            return page;
    }
    return 0;
}

} // namespace

std::int32_t OVPageReach::LastPageOfBlock(quire_document* d, std::int32_t index,
                                          std::int64_t& linesExamined)
{
    const quire_text_block block = quire_built_block(d, index);
    std::int32_t page = 0;
    if (!block.lines)
        return page;
    const auto* pieces = static_cast<const quire_line_piece*>(quire_lock_memory(block.lines));
    const std::int32_t count = quire_get_memory_count(block.lines);
    for (std::int32_t i = 0; i < count && pieces[i].flags != kQuirePieceTerminator; ++i) {
        // A line's page is the page under its first piece's corner.
        if (i != 0 && !(pieces[i].flags & kQuirePieceLineStart))
            continue;
        page = std::max(page, PageOfLine(d, pieces[i]));
        ++linesExamined;
    }
    quire_unlock_memory(block.lines);
    return page;
}

std::int32_t OVPageReach::FirstBlockReaching(quire_document* d, std::int32_t page,
                                             std::int64_t& linesExamined)
{
    const std::int32_t count = quire_get_memory_count(d->text_blocks);
    // Among the placed blocks a search: the first whose reach (the page of
    // its last line, or of the last line before it) gets to the page.
    const std::int32_t placed = PlacedBlockCount(d);
    std::int32_t low = 0;
    std::int32_t high = placed;
    while (low < high) {
        const std::int32_t middle = low + (high - low) / 2;
        if (ReachOfPlacedBlock(d, middle, linesExamined) >= page)
            high = middle;
        else
            low = middle + 1;
    }
    if (low < placed)
        return low;
    // Past them the blocks are built in order, as far as the page.
    for (std::int32_t i = placed; i < count; ++i)
        if (LastPageOfBlock(d, i, linesExamined) >= page)
            return i;
    return count;
}
