#pragma once

#include "QuireDocument.h"
#include "QuireTextBlock.h"

#include <cstdint>

// A place among the line records of a document's blocks, for one look at a
// page break. The current block's records stay locked while the cursor
// stands in it.
class PageBreakCursor
{
public:
    PageBreakCursor(quire_document* document, std::int32_t blockIndex);
    PageBreakCursor(const PageBreakCursor&) = delete;
    PageBreakCursor& operator=(const PageBreakCursor&) = delete;
    ~PageBreakCursor();

    quire_document* GetDocument() const { return mDocument; }
    std::int32_t GetBlockIndex() const { return mBlockIndex; }
    quire_text_block& GetBlock() const;
    const quire_line_piece& GetLine() const { return mPieces[mIndex]; }
    // The text offset of the current record.
    std::int32_t GetOffset() const;
    bool AtTerminator() const { return mPieces[mIndex].flags == kQuirePieceTerminator; }
    // The cursor went on into the next block.
    bool HasCrossed() const { return mCrossed; }

    // To the next record that starts a line in this block; false at the
    // terminator, where the cursor then stands.
    bool NextLineInBlock();
    // Stands on the record at the index of this block (a line start or the
    // terminator).
    void MoveTo(std::int32_t index) { mIndex = index; }
    // Unlocks this block's records, stands on the next block's first record.
    void EnterNextBlock();
    // The same, on records of the next block built for a look at them only
    // (they end with a terminator and outlive the cursor's use of them).
    void EnterNextBlock(const quire_line_piece* lookedAt);
    void Unlock();

private:
    void Lock();

    quire_document* mDocument;
    std::int32_t mBlockIndex;
    const quire_line_piece* mPieces;
    std::int32_t mIndex;
    bool mCrossed;
    // The records are the look's, not the block's: nothing to unlock.
    bool mLookedAt = false;
};
