/*
 * Records where a text block's flagged lines begin and later tells whether they still begin there.
 * Both functions go through one walker, which hands each flagged piece to a callback and stops
 * early when the callback returns false. The snapshot has to be taken before the lines are rebuilt
 * and compared afterwards.
 */
#include "FlaggedLines.h"

#include "QuireLinePiece.h"
#include "QuireMemory.h"
#include "QuireTextBlock.h"

#include <cstddef>
#include <functional>

namespace {

// Walks the flagged pieces with the block's piece memory locked, and
// unlocked again however the walk ends.
void ForEachFlaggedLine(const quire_text_block& block,
                        const std::function<bool(const quire_line_piece&)>& visit)
{
    // A block without lines visits nothing, so it matches only an empty snapshot.
    if (!block.lines)
        return;
    struct StLockedPieces
    {
        explicit StLockedPieces(quire_memory_ref ref)
            : mRef(ref), mPieces(static_cast<const quire_line_piece*>(quire_lock_memory(ref)))
        {}
        ~StLockedPieces() { quire_unlock_memory(mRef); }
        // A copy would unlock the same memory a second time in its destructor.
        StLockedPieces(const StLockedPieces&) = delete;
        StLockedPieces& operator=(const StLockedPieces&) = delete;
        quire_memory_ref mRef;
        const quire_line_piece* mPieces;
    } locked(block.lines);
    // No count limits the walk, so the array must end with a terminator piece.
    for (std::size_t i = 0; locked.mPieces[i].flags != kQuirePieceTerminator; ++i)
        if ((locked.mPieces[i].flags & kQuirePieceLineStart) && !visit(locked.mPieces[i]))
            return;
}

} // namespace

void SnapshotFlaggedLines(FlaggedLineSnapshot& snapshot, const quire_text_block& block)
{
    ForEachFlaggedLine(block, [&snapshot](const quire_line_piece& piece) {
        snapshot.emplace_back(piece.start, piece.rect.top);
        return true;
    });
}

bool FlaggedLinesUnchanged(const FlaggedLineSnapshot& snapshot, const quire_text_block& block)
{
    std::size_t index = 0;
    bool unchanged = true;
    ForEachFlaggedLine(block, [&](const quire_line_piece& piece) {
        // The size test comes first, so an additional line counts as a change instead of being
        // read past the snapshot's end.
        if (index >= snapshot.size() || snapshot[index].first != piece.start ||
            snapshot[index].second != piece.rect.top) {
            unchanged = false;
            return false;
        }
        ++index;
        return true;
    });
    // Fewer flagged lines than before: a line vanished.
    return unchanged && index == snapshot.size();
}
