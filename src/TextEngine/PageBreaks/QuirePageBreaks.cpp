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

quire_text_block* Blocks(quire_document* d)
{
    return reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks));
}

std::int32_t BlockCount(quire_document* d)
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

struct Line
{
    std::int32_t start; // text offset
    std::int32_t area;
    bool par_start;
};

// The lines of blocks first..last in text order.
std::vector<Line> Lines(quire_document* d, std::int32_t first, std::int32_t last)
{
    std::vector<Line> lines;
    for (std::int32_t i = first; i <= last; ++i) {
        const quire_text_block& block = Blocks(d)[i];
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
        const quire_line_piece& piece = Pieces(Blocks(d)[first])[0];
        if (piece.flags & kQuirePieceParStart)
            break;
        --first;
    }
    return first;
}

// Whether the line at offset is the first in its area.
bool BeginsArea(const std::vector<Line>& lines, std::int32_t offset)
{
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].start == offset)
            return i == 0 || lines[i - 1].area != lines[i].area;
    return false;
}

class Rules
{
public:
    Rules(quire_document* d, std::int32_t index, quire_change_record* change)
        : mD(d), mIndex(index), mChange(change)
    {
        Collect();
    }

    void KeepTogether()
    {
        std::int32_t from = Block().start;
        while (from < Block().end) {
            std::int32_t range[2] = {from, Block().end};
            if (!quire_find_keep_stretch(mD, range))
                return;
            if (range[0] >= Block().end)
                return;
            if (Crosses(range))
                Force(range[0]);
            from = std::max(range[1], from + 1);
        }
    }

    void Widows(std::int32_t minimum)
    {
        for (std::int32_t after = Block().start; after < Block().end;) {
            const std::int32_t at = NextTransition(after);
            if (at < 0)
                return;
            std::int32_t count = 0;
            for (std::size_t j = at; j < mLines.size() && !mLines[j].par_start; ++j)
                ++count;
            const std::int32_t par = ParStart(at - 1);
            if (count >= 1 && count < minimum && par > 0)
                Force(par);
            after = mLines[at].start + 1;
        }
    }

    void Orphans(std::int32_t minimum)
    {
        for (std::int32_t after = Block().start; after < Block().end;) {
            const std::int32_t at = NextTransition(after);
            if (at < 0)
                return;
            if (!mLines[at].par_start) {
                std::int32_t count = 0;
                std::int32_t j = at - 1;
                for (; j >= 0; --j) {
                    ++count;
                    if (mLines[j].par_start)
                        break;
                }
                if (j >= 0 && count < minimum && mLines[j].start > 0)
                    Force(mLines[j].start);
            }
            after = mLines[at].start + 1;
        }
    }

private:
    quire_text_block& Block() { return Blocks(mD)[mIndex]; }

    // From the block before the paragraph the block opens with, so that the
    // line before any line examined is known.
    void Collect()
    {
        mLines = Lines(mD, std::max(FirstBlockOfParagraph(mD, mIndex) - 1, 0), mIndex);
    }

    // The index of the first line at or after offset (in this block) whose
    // area differs from the line before it; -1 when none.
    std::int32_t NextTransition(std::int32_t offset) const
    {
        for (std::size_t i = 1; i < mLines.size(); ++i)
            if (mLines[i].start >= offset && mLines[i].area != mLines[i - 1].area)
                return static_cast<std::int32_t>(i);
        return -1;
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
        for (const Line& line : mLines) {
            if (line.start < range[0] || line.start >= range[1])
                continue;
            if (area >= 0 && line.area != area)
                return true;
            area = line.area;
        }
        return quire_stretch_crosses_area(&Blocks(mD)[mIndex], range) >= 0;
    }

    // Moves the line at offset to the next area by building again from the
    // block that holds it. A line that already begins its area is left where
    // it is: moving it would only move it again at the next build.
    void Force(std::int32_t offset)
    {
        if (BeginsArea(mLines, offset) || ++mForced > kMaxForced)
            return;
        std::int32_t first = 0;
        quire_find_text_block(mD, offset, &first, false);
        quire_unlock_memory(mD->text_blocks);
        first = std::min(first, mIndex);
        for (std::int32_t i = first; i <= mIndex; ++i)
            Blocks(mD)[i].flags |= kQuireBlockMove;
        mD->forced_break = offset;
        quire_build_block_lines(mD, &Block(), mChange, false);
        mD->forced_break = 0;
        if (mChange)
            mChange->first = std::min(mChange->first, Blocks(mD)[first].start);
        Collect();
    }

    static constexpr std::int32_t kMaxForced = 10000;
    quire_document* mD;
    std::int32_t mIndex;
    quire_change_record* mChange;
    std::vector<Line> mLines;
    std::int32_t mForced = 0;
};

void CountOverflow(quire_document* d)
{
    const std::int32_t count = BlockCount(d);
    const quire_text_block* blocks = Blocks(d);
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
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t run_end = std::min(runs[i + 1].offset, d->text_size);
        if (run_end <= range[0] || !Keeps(d, runs[i]))
            continue;
        if (runs[i].offset >= range[1])
            return false;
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
    const auto index = static_cast<std::int32_t>(block - Blocks(d));
    Rules rules(d, index, static_cast<quire_change_record*>(change));
    rules.KeepTogether();
    if (info.f8 > 0)
        rules.Widows(info.f8);
    if (info.f9 > 0)
        rules.Orphans(info.f9);
    return 0;
}

std::int32_t quire_get_overflow_count(quire_document_ref document)
{
    return StLockedDocument(document)->longs_b[2];
}
