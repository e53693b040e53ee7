#include "PageBreakLayout.h"

#include "QuireMemory.h"
#include "QuirePageAreas.h"
#include "QuirePagination.h"
#include "QuireParInfo.h"
#include "QuireRuns.h"
#include "ScriptPageBreakHooks.h"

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

std::int32_t PageBreakBlockBefore(quire_document* document, std::int32_t blockIndex)
{
    for (std::int32_t before = blockIndex - 1; before >= 0; --before) {
        const quire_text_block& block = PageBreakBlockAt(document, before);
        if (block.end > block.start && !(block.flags & kQuireBlockShowsNothing))
            return before;
    }
    return -1;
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

namespace {

// The index of the block's terminator: its records end there, as every
// build leaves them; a list without one at its end is walked.
std::int32_t PageBreakTerminatorOf(const quire_text_block& block, const quire_line_piece* pieces)
{
    const std::int32_t count = quire_get_memory_count(block.lines);
    if (count > 0 && pieces[count - 1].flags == kQuirePieceTerminator) {
        ++ScriptPageBreakWorkCounts().mLinesVisited;
        return count - 1;
    }
    std::int32_t i = 0;
    while (pieces[i].flags != kQuirePieceTerminator)
        ++i;
    ScriptPageBreakWorkCounts().mLinesVisited += i;
    return i;
}

// The first record whose offset lies after the offset (block-relative),
// by halving: the records are in text order.
std::int32_t PageBreakFirstPieceAfter(const quire_line_piece* pieces, std::int32_t terminator,
                                      std::int32_t relative)
{
    std::int32_t low = 0;
    std::int32_t high = terminator;
    while (low < high) {
        const std::int32_t middle = low + (high - low) / 2;
        ++ScriptPageBreakWorkCounts().mLinesVisited;
        if (pieces[middle].start > relative)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

} // namespace

std::int32_t PageBreakLineAtOrBefore(const quire_text_block& block, std::int32_t offset)
{
    const quire_line_piece* pieces = PageBreakPiecesOf(block);
    const std::int32_t relative = offset - block.start;
    if (relative < 0)
        return -1;
    const std::int32_t terminator = PageBreakTerminatorOf(block, pieces);
    for (std::int32_t i = PageBreakFirstPieceAfter(pieces, terminator, relative) - 1; i >= 0; --i) {
        ++ScriptPageBreakWorkCounts().mLinesVisited;
        if (pieces[i].flags & kQuirePieceLineStart)
            return i;
    }
    return -1;
}

std::int32_t PageBreakLineAfter(const quire_text_block& block, std::int32_t offset)
{
    const quire_line_piece* pieces = PageBreakPiecesOf(block);
    const std::int32_t terminator = PageBreakTerminatorOf(block, pieces);
    std::int32_t i =
        PageBreakFirstPieceAfter(pieces, terminator, std::max(offset - block.start, -1));
    for (; i < terminator && !(pieces[i].flags & kQuirePieceLineStart); ++i)
        ++ScriptPageBreakWorkCounts().mLinesVisited;
    return i;
}

std::int32_t PageBreakPreviousPageStart(quire_document* document, std::int32_t blockIndex,
                                        std::int32_t offset)
{
    const quire_text_block& block = PageBreakBlockAt(document, blockIndex);
    if (offset <= block.start || offset > block.end)
        return -1;
    const quire_line_piece* pieces = PageBreakPiecesOf(block);
    std::int32_t line = PageBreakLineAtOrBefore(block, offset);
    if (line <= 0)
        return -1;
    const std::int32_t wanted = PageBreakPageOf(document, pieces[line]) - 1;
    // Back over the lines of the offset's page and the page before it.
    for (std::int32_t i = line - 1; i >= 0; --i) {
        ++ScriptPageBreakWorkCounts().mLinesVisited;
        if (!(pieces[i].flags & kQuirePieceLineStart))
            continue;
        if (PageBreakPageOf(document, pieces[i]) < wanted)
            return block.start + pieces[line].start;
        line = i;
    }
    return -1;
}

bool ParagraphStartsNewPage(quire_document* document, std::int32_t offset)
{
    const quire_run run = *quire_find_par_run(document, offset, nullptr);
    quire_unlock_memory(document->par_runs);
    const auto* pars = reinterpret_cast<const par_info*>(quire_memory_data(document->par_table));
    return (pars[run.index].class_info & kQuireStartsNewArea) != 0;
}

namespace {

// forced: the document's forced break during the build; -1 (a break already
// taken) places the lines as they fall and keeps the rules of the nested
// build's hooks from running.
// How far a stopped build goes: through the first lines of the page the
// rules read next, as many as their window reads there. After a forced break
// that is the second page below the one the build starts on (the break opens
// the first); lines left by a stop lie on the page the rules were reading,
// so for them it is the next page.
constexpr std::int32_t kStopPagesAfterBreak = 2;
constexpr std::int32_t kStopPagesOfLeftLines = 1;
constexpr std::int32_t kStopLines = 5;

std::int32_t BuildBlockFrom(quire_document* document, std::int32_t blockIndex, std::int32_t offset,
                            std::int32_t forced, const quire_line_end_test* ends,
                            const PageBreakPlacing& placing = {})
{
    quire_text_block& block = PageBreakBlockAt(document, blockIndex);
    quire_line_piece* pieces = PageBreakPiecesOf(block);
    const std::int32_t line = std::max(PageBreakLineAtOrBefore(block, offset), 0);
    // Lines from the standing offset on are kept where the build finds them
    // standing where they fall; the rest are placed.
    for (std::int32_t i = line; pieces[i].flags != kQuirePieceTerminator &&
                                (i == line || !(pieces[i].flags & kQuirePieceLineStart) ||
                                 block.start + pieces[i].start < placing.mStandingFrom);
         ++i)
        pieces[i].flags &= static_cast<std::uint16_t>(~kQuirePieceValid);
    block.flags |= kQuireBlockRebuild;
    const std::int32_t from = block.start + pieces[line].start;
    document->forced_break = forced;
    quire_change_record built{};
    quire_set_line_end_test(document, blockIndex, ends);
    try {
        quire_build_block_lines(document, &PageBreakBlockAt(document, blockIndex), &built, false);
    } catch (...) {
        quire_set_line_end_test(document, -1, nullptr);
        document->forced_break = 0;
        throw;
    }
    quire_set_line_end_test(document, -1, nullptr);
    document->forced_break = 0;
    if (built.lines > 0)
        ScriptPageBreakWorkCounts().mLinesBuilt += built.lines;
    if (placing.mPlacedTo)
        *placing.mPlacedTo = built.end;
    return from;
}

// Builds with a stop; answers where it stopped (a text offset), -1 when it
// did not.
std::int32_t BuildBlockPagesFrom(quire_document* document, std::int32_t blockIndex,
                                 std::int32_t offset, std::int32_t forced,
                                 const quire_line_end_test& ends, const PageBreakPlacing& placing)
{
    const std::int32_t pages = forced == -1 ? kStopPagesOfLeftLines : kStopPagesAfterBreak;
    quire_set_build_stop(document, blockIndex, pages, kStopLines);
    std::int32_t stopped = -1;
    try {
        BuildBlockFrom(document, blockIndex, offset, forced, &ends, placing);
        stopped = quire_build_stopped_at();
    } catch (...) {
        quire_set_build_stop(nullptr, -1, 0, 0);
        throw;
    }
    quire_set_build_stop(nullptr, -1, 0, 0);
    return stopped < 0 ? -1 : PageBreakBlockAt(document, blockIndex).start + stopped;
}

} // namespace

void RepaginateBlockFrom(quire_document* document, std::int32_t blockIndex, std::int32_t offset,
                         const quire_line_end_test* ends)
{
    BuildBlockFrom(document, blockIndex, offset, offset, ends);
}

std::int32_t RepaginateBlockPagesFrom(quire_document* document, std::int32_t blockIndex,
                                      std::int32_t offset, const quire_line_end_test& ends,
                                      const PageBreakPlacing& placing)
{
    return BuildBlockPagesFrom(document, blockIndex, offset, offset, ends, placing);
}

std::int32_t PlaceBlockPagesFrom(quire_document* document, std::int32_t blockIndex,
                                 std::int32_t offset, const quire_line_end_test& ends,
                                 const PageBreakPlacing& placing)
{
    return BuildBlockPagesFrom(document, blockIndex, offset, -1, ends, placing);
}

std::int32_t PlaceBlockLinesFrom(quire_document* document, std::int32_t blockIndex,
                                 std::int32_t offset, const quire_line_end_test* ends)
{
    return BuildBlockFrom(document, blockIndex, offset, -1, ends);
}

void PageBreakFirstLookStop(std::int32_t* pages, std::int32_t* lines)
{
    *pages = kStopPagesOfLeftLines;
    *lines = kStopLines;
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
