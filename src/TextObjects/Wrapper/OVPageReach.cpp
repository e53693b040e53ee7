#include "OVPageReach.h"

#include "QuireDocument.h"
#include "QuireLineBuilding.h"
#include "QuireLinePiece.h"
#include "QuireMemory.h"
#include "QuirePageAreas.h"
#include "QuireTextBlock.h"

#include <algorithm>
#include <climits>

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
        const quire_point corner{pieces[i].rect.top, pieces[i].rect.left};
        page = std::max(page,
                        quire_page_of_point(d, &corner, nullptr, nullptr, nullptr, nullptr, false));
        ++linesExamined;
    }
    quire_unlock_memory(block.lines);
    return page;
}

void OVPageReach::ForgetWhatChanged(quire_document* d)
{
    const Geometry geometry{quire_records_of<quire_rect>(d->page_area)[0],
                            d->page_bounds,
                            d->doc_info.flags,
                            quire_doc_extra_height(d),
                            d->doc_info.f10,
                            d->doc_info.f11};
    if (!(geometry == mGeometry)) {
        mSeen.clear();
        mGeometry = geometry;
    }
    const auto* blocks = quire_records_of<quire_text_block>(d->text_blocks);
    const std::size_t count = static_cast<std::size_t>(quire_get_memory_count(d->text_blocks));
    std::size_t same = 0;
    while (same < mSeen.size() && same < count) {
        const quire_text_block& block = blocks[same];
        const SeenBlock& seen = mSeen[same];
        if ((block.flags & kQuireBlockNeedsWork) || block.lines != seen.lines ||
            block.start != seen.start || block.end != seen.end || !(block.bounds == seen.bounds))
            break;
        ++same;
    }
    mSeen.resize(same);
}

std::int32_t OVPageReach::FirstBlockReaching(quire_document* d, std::int32_t page,
                                             std::int64_t& linesExamined)
{
    ForgetWhatChanged(d);
    // The reach only grows block by block: the first block reaching the page
    // is the first whose reach does.
    const auto known = std::partition_point(
        mSeen.begin(), mSeen.end(), [page](const SeenBlock& seen) { return seen.reach < page; });
    if (known != mSeen.end())
        return static_cast<std::int32_t>(known - mSeen.begin());
    std::int32_t reach = mSeen.empty() ? INT_MIN : mSeen.back().reach;
    bool keeping = true;
    const std::int32_t count = quire_get_memory_count(d->text_blocks);
    for (auto i = static_cast<std::int32_t>(mSeen.size()); i < count; ++i) {
        const std::int32_t last = LastPageOfBlock(d, i, linesExamined);
        reach = std::max(reach, last);
        const quire_text_block block = quire_records_of<quire_text_block>(d->text_blocks)[i];
        // A block left unfinished (an estimated layout) is not kept, nor any
        // after it.
        keeping = keeping && !(block.flags & kQuireBlockNeedsWork);
        if (keeping)
            mSeen.push_back({block.lines, block.start, block.end, block.bounds, reach});
        if (last >= page)
            return i;
    }
    return count;
}
