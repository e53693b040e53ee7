#include "OVBlockPlacementWatch.h"

#include "OVQuireText.h"
#include "QuireDocument.h"
#include "QuireLineBuilding.h"
#include "QuireMemory.h"
#include "QuireTextBlock.h"

#include <algorithm>
#include <cstddef>

OVGenericRange<int> OVBlockPlacementWatch::TakeMoved(const OVQuireText& text)
{
    const OVTextEditJournal& journal = text.GetEditJournal();
    std::vector<Seen> now;
    std::vector<bool> settled;
    {
        StLockedDocument d(text.GetQuireRef());
        const auto* blocks = quire_records_of<quire_text_block>(d->text_blocks);
        const auto count = static_cast<std::size_t>(quire_get_memory_count(d->text_blocks));
        now.reserve(count);
        settled.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            const quire_text_block& block = blocks[i];
            now.push_back({block.start, block.end, block.bounds.top, block.bounds.bottom});
            settled.push_back(!(block.flags & kQuireBlockNeedsWork) &&
                              (block.flags & kQuireBlockBuilt));
        }
    }
    const bool sameText = &text == mText;
    const std::uint64_t mark = mMark;
    std::vector<Seen> seen;
    seen.swap(mSeen);
    mSeen = now;
    mText = &text;
    mMark = journal.GetMark();

    // Seen blocks followed through the edits since to where their text
    // starts now; a current block that one of them matches, top and bottom,
    // stands where it stood (the width of its lines moves none of them).
    // Lines laid out anew inside such a block are the journal's to tell.
    // Both lists run in text order, so one walk pairs them.
    std::vector<bool> stands(now.size(), false);
    OVTextEditJournal::EditedSpan span;
    if (sameText && journal.GetEditedSpan(mark, span)) {
        std::size_t at = 0;
        for (const Seen& old : seen) {
            ++mBlocksCompared;
            std::int32_t start = old.mStart;
            if (span.mEdited && start >= span.mStart) {
                // A block that starts inside the edited text has no place
                // to be followed to.
                if (start < span.mEnd - span.mDelta || (start == span.mStart && span.mDelta != 0))
                    continue;
                start += span.mDelta;
            }
            while (at < now.size() && now[at].mStart < start)
                ++at;
            if (at == now.size())
                break;
            const Seen& block = now[at];
            if (block.mStart == start && block.mTop == old.mTop && block.mBottom == old.mBottom)
                stands[at] = settled[at];
        }
    }
    OVGenericRange<int> moved(0, -1);
    for (std::size_t i = 0; i < now.size(); ++i) {
        if (stands[i])
            continue;
        if (moved.mEnd < moved.mStart)
            moved.mStart = now[i].mStart;
        moved.mEnd = now[i].mEnd;
    }
    // Blocks that went away leave no current block behind: the text where
    // they stood counts as moved.
    if (sameText && seen.size() > now.size() && moved.mEnd < moved.mStart)
        moved = OVGenericRange<int>(0, now.empty() ? 0 : now.back().mEnd);
    return moved;
}
