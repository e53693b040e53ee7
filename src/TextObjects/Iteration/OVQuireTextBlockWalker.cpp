/*
 * Walks a clamped range block by block and hands out pointers into the engine's own text memory
 * instead of copies. Each step unlocks the previous block, finds the block holding mNext, locks
 * its text and moves mNext to the end of the piece. The destructor releases the last block before
 * the document.
 */
#include "OVQuireTextBlockWalker.h"

#include "OVQuireWrapper.h"
#include "QuireDocument.h"
#include "QuireMemory.h"
#include "QuireTextBlocks.h"

#include <algorithm>

OVQuireTextBlockWalker::OVQuireTextBlockWalker(const OVQuireWrapper& text,
                                               const OVGenericRange<int>& range)
    : mRef(text.GetQuireRef()), mDocument(static_cast<quire_document*>(quire_lock_memory(mRef)))
{
    const std::int32_t size = mDocument->text_size;
    mRangeStart = std::clamp(range.mStart, 0, size);
    mRangeEnd = std::clamp(range.mEnd, mRangeStart, size);
    mNext = mRangeStart;
}

OVQuireTextBlockWalker::~OVQuireTextBlockWalker()
{
    ReleaseBlockText();
    quire_unlock_memory(mRef);
}

void OVQuireTextBlockWalker::ReleaseBlockText()
{
    if (mBlockText)
        quire_unlock_memory(mBlockText);
    mBlockText = nullptr;
}

bool OVQuireTextBlockWalker::Next(const char*& bytes, std::int32_t& count)
{
    if (mDone || mNext >= mRangeEnd)
        return false;
    ReleaseBlockText();
    std::int32_t index = 0;
    const quire_text_block* block = quire_find_text_block(mDocument, mNext, &index, true);
    const std::int32_t start = block->start;
    const std::int32_t end = block->end;
    quire_memory_ref text = block->text;
    // The block's fields are copied out above because the block pointer is not used once the list
    // is unlocked.
    quire_unlock_memory(mDocument->text_blocks);
    // The same block twice means the list ended before the range did.
    const std::int32_t from = std::max(mNext, start);
    const std::int32_t to = std::min(end, mRangeEnd);
    if (index == mBlockIndex || start >= mRangeEnd || !text || to <= from) {
        // The end is remembered, so further calls return false without searching again.
        mDone = true;
        return false;
    }
    mBlockIndex = index;
    mBlockText = text;
    const auto* base = static_cast<const char*>(quire_lock_memory(text));
    // For a block from 100 to 200 and a range from 150 to 180, the bytes start 50 into the block
    // and count is 30.
    bytes = base + (from - start);
    count = to - from;
    mNext = to;
    return true;
}
