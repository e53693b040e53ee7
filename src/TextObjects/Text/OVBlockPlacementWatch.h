#pragma once

#include "OVGenericRange.h"

#include <cstdint>
#include <vector>

class OVQuireText;

// Where the blocks of a text stood at the last look, so that a reader of
// where lines lie (the page of an offset) asks again only about text that
// may now lie elsewhere. A block stands where it stood when it starts where
// its text started (followed through the edits since), from the same top to
// the same bottom; its lines are where they were, but for those the journal
// tells were laid out anew. Moving a page break moves the blocks after it, which
// no edit tells of, and the engine need not lay them out anew: this is what
// finds them.
class OVBlockPlacementWatch
{
public:
    // The text (as it stands now) that may lie elsewhere than at the last
    // call, from the first block that does not stand where it stood to the
    // end of the last such block; empty (mEnd < mStart) when every block
    // stands where it stood. The whole text at the first call, for another
    // text, and when the journal no longer reaches back to the last call.
    // Blocks whose lines wait to be laid out count as moved.
    OVGenericRange<int> TakeMoved(const OVQuireText& text);
    // The blocks compared so far, for readers that count the work.
    std::int64_t GetBlocksCompared() const { return mBlocksCompared; }

private:
    struct Seen
    {
        std::int32_t mStart;
        std::int32_t mEnd;
        // Where the block's lines begin and end down the pages.
        std::int32_t mTop;
        std::int32_t mBottom;
    };

    const OVQuireText* mText = nullptr;
    std::uint64_t mMark = 0;
    std::vector<Seen> mSeen;
    std::int64_t mBlocksCompared = 0;
};
