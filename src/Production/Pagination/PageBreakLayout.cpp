#include "PageBreakLayout.h"

#include "QuireMemory.h"
#include "QuirePageAreas.h"
#include "QuirePagination.h"
#include "QuireParInfo.h"
#include "QuireRuns.h"

#include <algorithm>

namespace {

quire_line_piece* PageBreakPiecesOf(const quire_text_block& block)
{
    return reinterpret_cast<quire_line_piece*>(quire_memory_data(block.lines));
}

} // namespace

quire_text_block& PageBreakBlockAt(quire_document* document, std::int32_t index)
{
    return reinterpret_cast<quire_text_block*>(quire_memory_data(document->text_blocks))[index];
}

std::int32_t PageBreakBlockIndex(quire_document* document, const quire_text_block* block)
{
    return static_cast<std::int32_t>(
        block - reinterpret_cast<quire_text_block*>(quire_memory_data(document->text_blocks)));
}

bool PageBreakLaysOutPages(const quire_document* document)
{
    return (document->doc_info.flags & kQuireRepeatDown) != 0;
}

std::int32_t PageBreakPageOf(quire_document* document, const quire_line_piece& piece)
{
    // From the line's area, not its position: the document's bounds, which
    // a position is clamped to, are brought up to date only after the hook.
    if (!(document->doc_info.flags & kQuireRepeats))
        return 0;
    const std::int32_t areas = std::max(quire_get_memory_count(document->page_area) - 1, 1);
    return piece.area / areas;
}

bool PageBreakLineStartsPage(quire_document* document, std::int32_t blockIndex,
                             std::int32_t pieceIndex)
{
    const quire_text_block& block = PageBreakBlockAt(document, blockIndex);
    const quire_line_piece* pieces = PageBreakPiecesOf(block);
    const std::int32_t page = PageBreakPageOf(document, pieces[pieceIndex]);
    for (std::int32_t i = pieceIndex - 1; i >= 0; --i)
        if (pieces[i].flags & kQuirePieceLineStart)
            return PageBreakPageOf(document, pieces[i]) != page;
    for (std::int32_t b = blockIndex - 1; b >= 0; --b) {
        const quire_text_block& before = PageBreakBlockAt(document, b);
        if (before.end > before.start)
            return PageBreakPageOf(document, before.last_line) != page;
    }
    return true;
}

std::int32_t PageBreakLineAtOrBefore(const quire_text_block& block, std::int32_t offset)
{
    const quire_line_piece* pieces = PageBreakPiecesOf(block);
    std::int32_t found = -1;
    for (std::int32_t i = 0; pieces[i].flags != kQuirePieceTerminator; ++i) {
        if (block.start + pieces[i].start > offset)
            break;
        if (pieces[i].flags & kQuirePieceLineStart)
            found = i;
    }
    return found;
}

bool ParagraphStartsNewPage(quire_document* document, std::int32_t offset)
{
    const quire_run run = *quire_find_par_run(document, offset, nullptr);
    quire_unlock_memory(document->par_runs);
    const auto* pars = reinterpret_cast<const par_info*>(quire_memory_data(document->par_table));
    return (pars[run.index].class_info & kQuireStartsNewArea) != 0;
}

void RepaginateBlockFrom(quire_document* document, std::int32_t blockIndex, std::int32_t offset)
{
    quire_text_block& block = PageBreakBlockAt(document, blockIndex);
    quire_line_piece* pieces = PageBreakPiecesOf(block);
    const std::int32_t line = std::max(PageBreakLineAtOrBefore(block, offset), 0);
    for (std::int32_t i = line; pieces[i].flags != kQuirePieceTerminator; ++i)
        pieces[i].flags &= static_cast<std::uint16_t>(~kQuirePieceValid);
    block.flags |= kQuireBlockRebuild;
    document->forced_break = offset;
    quire_build_block_lines(document, &PageBreakBlockAt(document, blockIndex), nullptr, false);
    document->forced_break = 0;
}

void LowerChangedOffset(quire_change_record* change, std::int32_t offset)
{
    if (!change)
        return;
    // Lines after the offset moved to other pages: everything from there on
    // is redrawn, not only the lines the build counted.
    change->first = std::min(change->first, offset);
    change->lines = -1;
    change->pieces = -1;
}
