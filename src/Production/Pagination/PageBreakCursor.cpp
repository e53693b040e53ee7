/*
 * Steps through the line records of one block and on into the next, holding a lock on the current
 * block's records unless the caller supplied them.
 */
#include "PageBreakCursor.h"

#include "PageBreakLayout.h"
#include "QuireMemory.h"

PageBreakCursor::PageBreakCursor(quire_document* document, std::int32_t blockIndex)
    : mDocument(document), mBlockIndex(blockIndex), mPieces(nullptr), mIndex(0), mCrossed(false)
{
    Lock();
}

PageBreakCursor::~PageBreakCursor()
{
    Unlock();
}

quire_text_block& PageBreakCursor::GetBlock() const
{
    return PageBreakBlockAt(mDocument, mBlockIndex);
}

std::int32_t PageBreakCursor::GetOffset() const
{
    return GetBlock().start + mPieces[mIndex].start;
}

bool PageBreakCursor::NextLineInBlock()
{
    while (mPieces[mIndex].flags != kQuirePieceTerminator) {
        ++mIndex;
        // The terminator is a whole flags value, so it is ruled out before the line-start bit is
        // read.
        const std::uint16_t flags = mPieces[mIndex].flags;
        if (flags != kQuirePieceTerminator && (flags & kQuirePieceLineStart))
            return true;
    }
    return false;
}

void PageBreakCursor::EnterNextBlock()
{
    // Unlock finds the block through mBlockIndex, so it must run before the index moves on.
    Unlock();
    ++mBlockIndex;
    mCrossed = true;
    mIndex = 0;
    Lock();
}

void PageBreakCursor::EnterNextBlock(const quire_line_piece* lookedAt)
{
    Unlock();
    ++mBlockIndex;
    mCrossed = true;
    mIndex = 0;
    mPieces = lookedAt;
    mLookedAt = true;
}

void PageBreakCursor::Lock()
{
    mPieces = static_cast<quire_line_piece*>(quire_lock_memory(GetBlock().lines));
}

void PageBreakCursor::Unlock()
{
    // Lets the destructor run after an explicit Unlock without unlocking twice.
    if (!mPieces)
        return;
    if (!mLookedAt)
        quire_unlock_memory(GetBlock().lines);
    mPieces = nullptr;
    mLookedAt = false;
}
