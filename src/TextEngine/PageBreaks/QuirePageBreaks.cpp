#include "QuirePageBreaks.h"

#include "QuireLineBuilding.h"
#include "QuireMemory.h"
#include "QuirePageAreas.h"
#include "QuireRuns.h"
#include "QuireShape.h"
#include "QuireTextBlocks.h"

#include <algorithm>
#include <vector>

namespace {

constexpr std::uint16_t kMoveOrRebuild = kQuireBlockRebuild | kQuireBlockMove;

quire_text_block* PageBreakTextBlocks(quire_document* d)
{
    return reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks));
}

std::int32_t PageBreakBlockCount(quire_document* d)
{
    return quire_get_memory_count(d->text_blocks);
}

const quire_line_piece* Pieces(const quire_text_block& block)
{
    return reinterpret_cast<const quire_line_piece*>(quire_memory_data(block.lines));
}

bool Keeps(quire_document* d, const quire_run& run)
{
    const auto* pars = reinterpret_cast<const par_info*>(quire_memory_data(d->par_table));
    return pars[run.index].class_info & kQuireKeepTogether;
}

struct PageBreakLine
{
    std::int32_t start; // text offset
    std::int32_t area;
    bool par_start;
};

// The lines of blocks first..last in text order.
std::vector<PageBreakLine> Lines(quire_document* d, std::int32_t first, std::int32_t last)
{
    std::vector<PageBreakLine> lines;
    for (std::int32_t i = first; i <= last; ++i) {
        const quire_text_block& block = PageBreakTextBlocks(d)[i];
        if (block.flags & kQuireBlockShowsNothing)
            continue;
        for (const quire_line_piece* p = Pieces(block); p->flags != kQuirePieceTerminator; ++p)
            if ((p->flags & kQuirePieceLineStart) && !(p->flags & kQuirePieceHidden))
                lines.push_back(
                    {block.start + p->start, p->area, (p->flags & kQuirePieceParStart) != 0});
    }
    return lines;
}

// The first block to look at for the lines of the paragraphs the block
// continues.
std::int32_t FirstBlockOfParagraph(quire_document* d, std::int32_t index)
{
    std::int32_t first = index;
    while (first > 0) {
        const quire_line_piece& piece = Pieces(PageBreakTextBlocks(d)[first])[0];
        if (piece.flags & kQuirePieceParStart)
            break;
        --first;
    }
    return first;
}

// Whether the line at offset is the first in its area.
bool LineListBeginsArea(const std::vector<PageBreakLine>& lines, std::int32_t offset)
{
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].start == offset)
            return i == 0 || lines[i - 1].area != lines[i].area;
    return false;
}

// The page-break rules of one block, applied in text order: at each step the
// earliest paragraph that breaks a rule is moved to the next area, and the
// lines after it are built again while those before it stay as they are.
class Rules
{
public:
    Rules(quire_document* d, std::int32_t index, quire_change_record* change, std::int32_t widows,
          std::int32_t orphans)
        : mD(d), mIndex(index), mChange(change), mWidows(widows), mOrphans(orphans)
    {}

    void Run()
    {
        std::int32_t from = Block().start;
        while (mForced < kMaxForced) {
            Collect();
            const std::int32_t at = std::min({KeepTogether(from), Widow(from), Orphan(from)});
            if (at == kNone)
                return;
            Force(at);
            from = at + 1;
        }
    }

private:
    static constexpr std::int32_t kNone = 0x7FFFFFFF;
    static constexpr std::int32_t kMaxForced = 10000;

    quire_text_block& Block() { return PageBreakTextBlocks(mD)[mIndex]; }

    // From the block before the paragraph the block opens with, so that the
    // line before any line examined is known.
    void Collect()
    {
        mLines = Lines(mD, std::max(FirstBlockOfParagraph(mD, mIndex) - 1, 0), mIndex);
    }

    // A break may be forced at a paragraph after the text start whose first
    // line does not already begin its area; moving such a line would only
    // move it again at the next build.
    std::int32_t Candidate(std::int32_t offset) const
    {
        return offset > 0 && !LineListBeginsArea(mLines, offset) ? offset : kNone;
    }

    std::int32_t KeepTogether(std::int32_t from) const
    {
        for (std::int32_t start = from; start < PageBreakTextBlocks(mD)[mIndex].end;) {
            std::int32_t range[2] = {start, PageBreakTextBlocks(mD)[mIndex].end};
            if (!quire_find_keep_stretch(mD, range))
                return kNone;
            if (Crosses(range) && Candidate(range[0]) != kNone)
                return range[0];
            start = std::max(range[1], start + 1);
        }
        return kNone;
    }

    // The paragraphs that continue past an area's end, from the transitions
    // at or after from.
    template <typename Test> std::int32_t EachTransition(std::int32_t from, Test test) const
    {
        for (std::size_t i = 1; i < mLines.size(); ++i) {
            if (mLines[i].start < from || mLines[i].area == mLines[i - 1].area ||
                mLines[i].par_start)
                continue;
            const std::int32_t found = test(static_cast<std::int32_t>(i));
            if (found != kNone)
                return found;
        }
        return kNone;
    }

    std::int32_t Widow(std::int32_t from) const
    {
        if (mWidows <= 0)
            return kNone;
        return EachTransition(from, [&](std::int32_t at) {
            std::int32_t count = 0;
            for (std::size_t j = at; j < mLines.size() && !mLines[j].par_start; ++j)
                ++count;
            return count < mWidows ? Candidate(ParStart(at - 1)) : kNone;
        });
    }

    std::int32_t Orphan(std::int32_t from) const
    {
        if (mOrphans <= 0)
            return kNone;
        return EachTransition(from, [&](std::int32_t at) {
            std::int32_t count = 0;
            std::int32_t j = at - 1;
            for (; j >= 0; --j) {
                ++count;
                if (mLines[j].par_start)
                    break;
            }
            return j >= 0 && count < mOrphans ? Candidate(mLines[j].start) : kNone;
        });
    }

    std::int32_t ParStart(std::int32_t line) const
    {
        for (std::int32_t j = line; j >= 0; --j)
            if (mLines[j].par_start)
                return mLines[j].start;
        return 0;
    }

    bool Crosses(const std::int32_t* range) const
    {
        std::int32_t area = -1;
        for (const PageBreakLine& line : mLines) {
            if (line.start < range[0] || line.start >= range[1])
                continue;
            if (area >= 0 && line.area != area)
                return true;
            area = line.area;
        }
        return quire_stretch_crosses_area(&PageBreakTextBlocks(mD)[mIndex], range) >= 0;
    }

    // Builds again from the line at offset, which the forced break sends to
    // the next area.
    void Force(std::int32_t offset)
    {
        ++mForced;
        std::int32_t first = 0;
        quire_find_text_block(mD, offset, &first, false);
        quire_unlock_memory(mD->text_blocks);
        first = std::min(first, mIndex);
        quire_text_block& holder = PageBreakTextBlocks(mD)[first];
        auto* pieces = reinterpret_cast<quire_line_piece*>(quire_memory_data(holder.lines));
        for (quire_line_piece* p = pieces; p->flags != kQuirePieceTerminator; ++p)
            if (holder.start + p->start >= offset)
                p->flags &= static_cast<std::uint16_t>(~kQuirePieceValid);
        holder.flags |= kQuireBlockRebuild;
        for (std::int32_t i = first + 1; i <= mIndex; ++i)
            PageBreakTextBlocks(mD)[i].flags |= kQuireBlockMove;
        mD->forced_break = offset;
        quire_build_block_lines(mD, &Block(), mChange, false);
        mD->forced_break = 0;
        if (mChange)
            mChange->first = std::min(mChange->first, PageBreakTextBlocks(mD)[first].start);
    }

    quire_document* mD;
    std::int32_t mIndex;
    quire_change_record* mChange;
    std::int32_t mWidows;
    std::int32_t mOrphans;
    std::vector<PageBreakLine> mLines;
    std::int32_t mForced = 0;
};

void CountOverflow(quire_document* d)
{
    const std::int32_t count = PageBreakBlockCount(d);
    const quire_text_block* blocks = PageBreakTextBlocks(d);
    const quire_text_block& last = blocks[count - 1];
    if (last.flags & kMoveOrRebuild)
        return;
    quire_rect page{};
    quire_get_shape_bounds(d->page_area, &page);
    if (last.bounds.bottom <= page.bottom) {
        d->longs_b[2] = 0;
        return;
    }
    d->longs_b[2] = -1;
    for (std::int32_t i = 0; i < count; ++i) {
        if (blocks[i].bounds.bottom <= page.bottom)
            continue;
        for (const quire_line_piece* p = Pieces(blocks[i]); p->flags != kQuirePieceTerminator; ++p)
            if (p->rect.bottom > page.bottom) {
                const std::int32_t over = d->text_size - (blocks[i].start + p->start);
                d->longs_b[2] = over == 0 ? -1 : over;
                return;
            }
    }
}

} // namespace

bool quire_find_keep_stretch(quire_document* d, std::int32_t* range)
{
    const auto* runs = reinterpret_cast<const quire_run*>(quire_memory_data(d->par_runs));
    const std::int32_t count = quire_get_memory_count(d->par_runs) - 1; // no terminator
    // From the run that holds the range's start.
    const quire_run* holder = std::upper_bound(
        runs, runs + count, range[0],
        [](std::int32_t offset, const quire_run& run) { return offset < run.offset; });
    const auto from = static_cast<std::int32_t>(std::max<std::ptrdiff_t>(holder - runs - 1, 0));
    for (std::int32_t i = from; i < count; ++i) {
        // Runs rise: no later one starts inside the range either, and on a
        // long script the walk would otherwise run to the text's end.
        if (runs[i].offset >= range[1])
            return false;
        const std::int32_t run_end = std::min(runs[i + 1].offset, d->text_size);
        if (run_end <= range[0] || !Keeps(d, runs[i]))
            continue;
        std::int32_t first = i;
        while (first > 0 && Keeps(d, runs[first - 1]))
            --first;
        std::int32_t last = i;
        while (last + 1 < count && Keeps(d, runs[last + 1]))
            ++last;
        range[0] = std::max(runs[first].offset, 0);
        range[1] = std::min(runs[last + 1].offset, d->text_size);
        return true;
    }
    return false;
}

std::int32_t quire_stretch_crosses_area(const quire_text_block* block, const std::int32_t* range)
{
    std::int32_t first = -1;
    std::int32_t area = -1;
    for (const quire_line_piece* p = Pieces(*block); p->flags != kQuirePieceTerminator; ++p) {
        const std::int32_t at = block->start + p->start;
        if (at < range[0] || at >= range[1] || (p->flags & kQuirePieceHidden))
            continue;
        if (first < 0) {
            first = at;
            area = p->area;
        } else if (p->area != area)
            return first;
    }
    return -1;
}

std::int32_t quire_block_built(quire_document_ref document, quire_text_block* block, void* change,
                               std::int32_t first_changed, std::int32_t end, std::int32_t)
{
    StLockedDocument locked(document);
    quire_document* d = locked.Get();
    const quire_doc_info& info = d->doc_info;
    if (!(info.flags & kQuireRepeatDown)) {
        if (d->text_size > 0 && (d->extended_attributes & kQuireCountOverflow) &&
            (info.flags & kQuireClipToPageArea))
            CountOverflow(d);
        return 0;
    }
    // A forced break still pending, or one taken, belongs to an outer build
    // whose rules are still running.
    if (d->forced_break != 0 || first_changed == end || (block->flags & kQuireBlockShowsNothing))
        return 0;
    const auto index = static_cast<std::int32_t>(block - PageBreakTextBlocks(d));
    Rules(d, index, static_cast<quire_change_record*>(change), info.f8, info.f9).Run();
    return 0;
}

std::int32_t quire_get_overflow_count(quire_document_ref document)
{
    return StLockedDocument(document)->longs_b[2];
}
