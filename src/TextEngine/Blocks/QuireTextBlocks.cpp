/*
 * Keeps a document's text as a table of blocks that follow one another, each with its own bytes,
 * line pieces and bounds, and turns an offset into the block holding it. Edits mark line pieces
 * stale for a later build, while a repack pass removes empty blocks, joins marked ones and splits
 * those past the size limit. Bytes come in through the load hook when a block is first needed, so
 * code that reads text loads the block beforehand. Lookups leave the block table locked for the
 * caller to release, and splitting waits while that lock or a run of passing edits is in force.
 * The index below which blocks need no repack is shared by the long block check and the repack,
 * which spares both a walk from the start.
 */
#include "QuireTextBlocks.h"

#include "QuireDocuments.h"
#include "QuireGlobals.h"
#include "QuireLineBuilding.h"
#include "QuireMemory.h"
#include "QuirePositions.h"
#include "QuireRecordEdit.h"
#include "QuireRuns.h"
#include "QuireSelectionRecord.h"
#include "QuireStyleWalker.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <limits>
#include <vector>

namespace {

constexpr std::uint16_t kBlockTextPurge = 32;
constexpr std::uint16_t kBlockLinesPurge = 64;
constexpr std::int16_t kLinesReserve = 4;
constexpr std::int16_t kUnitsReserve = 128;
constexpr std::int32_t kParEndClass = 0x100;
constexpr std::int32_t kBreakClass = 0x2;
constexpr std::int32_t kTailClass = 0x3000; // later bytes of a multi-byte character

quire_memory_globals* TextBlockMemoryOf(const quire_document* document)
{
    return document->globals->memory_globals;
}

// The pointer is taken without a lock, so it has to be fetched again after a call that can
// allocate or change the table, as the repack does.
quire_text_block* TextBlockRecordsOf(const quire_document* document)
{
    return reinterpret_cast<quire_text_block*>(quire_memory_data(document->text_blocks));
}

// Records are one byte each, so count and reserve are in bytes.
quire_memory_ref NewText(quire_document* document, std::int32_t count, std::int16_t reserve)
{
    quire_memory_ref text = quire_new_memory_with_id(TextBlockMemoryOf(document), 1, count, reserve,
                                                     document->memory_id, false);
    quire_set_memory_purge(text, kBlockTextPurge, false);
    return text;
}

// A terminator has all flag bits set and would pass a test for any single flag, so loops over
// pieces have to ask this before they look at other flags.
bool IsTerminator(const quire_line_piece& piece)
{
    return piece.flags == kQuirePieceTerminator;
}

// A block cut at split (block-relative) keeps only the line records of its
// own text, and the line reaching the cut is built again to end there: the
// records after it are the new block's, and an incremental build that met
// them as valid lines would carry them on past the block's end, placing
// every later block after text it no longer holds.
void KeepLinesBeforeSplit(quire_text_block* block, std::int32_t split)
{
    // Fewer than two records cannot hold a piece and its terminator, so there is no line to keep.
    if (quire_get_memory_count(block->lines) < 2)
        return;
    auto* pieces = static_cast<quire_line_piece*>(quire_lock_memory(block->lines));
    // Finds the first piece that starts at or after the cut. With pieces at 0, 40 and 90, the
    // terminator at 130 and a cut at 100, end is 3, the terminator itself.
    std::int32_t end = 0;
    while (!IsTerminator(pieces[end]) && pieces[end].start < split)
        ++end;
    // Steps back from the last kept piece to the start of its line, because a line is measured as
    // a whole and all its pieces must go stale together.
    std::int32_t line = std::max(end - 1, 0);
    while (line > 0 && !(pieces[line].flags & kQuirePieceLineStart))
        --line;
    for (std::int32_t i = line; i < end; ++i)
        pieces[i].flags &= static_cast<std::uint16_t>(~kQuirePieceValid);
    // Overwrites the first record past the cut, or the old terminator when no piece starts there,
    // so the list is closed before the count shrinks.
    pieces[end] = {static_cast<std::uint16_t>(split), 0, 0, kQuirePieceTerminator, 0, {}};
    quire_unlock_memory(block->lines);
    quire_set_memory_count(block->lines, end + 1);
}

// A built block cut at split where a valid line ends at a paragraph or line
// break is laid out as before on both sides: the lines after the cut go to the
// new block (block-relative to it), the lines before it stay, and nothing
// needs building again but lines an edit left stale. Answers false, with the
// block as it was, where the cut does not fall so.
bool MoveLinesAcrossSplit(const quire_document* document, quire_text_block* block,
                          std::int32_t split, quire_text_block* added)
{
    constexpr std::uint16_t kHardLineEnd = kQuirePieceParEnd | kQuirePieceSoftEnd;
    // The text's last block may close with an empty line after its break.
    if (!(block->flags & kQuireBlockBuilt) || (block->flags & kQuireBlockFromScratch) ||
        block->end >= document->text_size || quire_get_memory_count(block->lines) < 3)
        return false;
    auto* pieces = static_cast<quire_line_piece*>(quire_lock_memory(block->lines));
    std::int32_t end = 0;
    while (!IsTerminator(pieces[end]) && pieces[end].start < split)
        ++end;
    std::int32_t terminator = end;
    while (!IsTerminator(pieces[terminator]))
        ++terminator;
    // The cut must fall exactly on a piece that starts a line, right after a line closed by a hard
    // break, with both neighbours valid. The terminator must also stand at the block's length,
    // which is why the caller puts back the end of the whole block before calling.
    if (end == 0 || end == terminator || pieces[end].start != split ||
        !(pieces[end].flags & kQuirePieceLineStart) ||
        !(pieces[end - 1].flags & kQuirePieceLineEnd) || !(pieces[end - 1].flags & kHardLineEnd) ||
        !(pieces[end - 1].flags & kQuirePieceValid) || !(pieces[end].flags & kQuirePieceValid) ||
        pieces[terminator].start != block->end - block->start) {
        quire_unlock_memory(block->lines);
        return false;
    }
    // Counts the terminator too. With pieces at 0, 40, 100 and 160, the terminator at 200 and a
    // cut at 100, end is 2 and terminator is 4, so three records move and their starts become 0,
    // 60 and 100.
    const std::int32_t count = terminator - end + 1;
    quire_set_memory_count(added->lines, count);
    auto* moved = reinterpret_cast<quire_line_piece*>(quire_memory_data(added->lines));
    added->bounds = {};
    for (std::int32_t i = 0; i < count; ++i) {
        moved[i] = pieces[end + i];
        moved[i].start = static_cast<std::uint16_t>(moved[i].start - split);
        // The terminator has no rectangle of its own and stays out of the bounds.
        if (i + 1 < count)
            quire_union_rect_any(&added->bounds, &moved[i].rect, &added->bounds);
    }
    // The old block's last line now lies in the new block, so its record goes along. The same
    // holds for the flag below that says the block continues a line: the new block takes it over
    // and the old one loses it.
    added->last_line = block->last_line;
    added->spare = block->spare;
    added->flags = static_cast<std::uint16_t>(kQuireBlockNew | kQuireBlockBuilt |
                                              (block->flags & kQuireBlockContinuesLine));
    // Hidden pieces at the end are passed over, so the last line is recorded from a piece that
    // shows, or from piece 0 if none does.
    std::int32_t shown = end - 1;
    while (shown > 0 && (pieces[shown].flags & kQuirePieceHidden))
        --shown;
    block->last_line = pieces[shown];
    // Both records are made equal here so that the moved lines are taken as already placed after
    // the shortened block.
    added->placed_after = block->last_line;
    block->bounds = {};
    for (std::int32_t i = 0; i < end; ++i)
        quire_union_rect_any(&block->bounds, &pieces[i].rect, &block->bounds);
    // Written last, since this record was the first one copied to the new block and its flags were
    // still needed above.
    pieces[end] = {static_cast<std::uint16_t>(split), 0, 0, kQuirePieceTerminator, 0, {}};
    quire_unlock_memory(block->lines);
    quire_set_memory_count(block->lines, end + 1);
    block->flags =
        static_cast<std::uint16_t>((block->flags & ~kQuireBlockContinuesLine) | kQuireBlockNew);
    return true;
}

// Character classes of a block's bytes through the style in effect at each.
class BlockClasses
{
public:
    // Locks the block's text and starts a style walk at the block's start. The text must have been
    // loaded before, and the lock lasts as long as the object does.
    BlockClasses(quire_document* document, const quire_text_block* block)
        : mDocument(document), mStart(block->start), mLength(block->end - block->start)
    {
        mText = static_cast<const std::uint8_t*>(quire_lock_memory(block->text));
        // The destructor unlocks through this copy, so it does not depend on a block pointer that
        // goes stale when the block table moves.
        mTextRef = block->text;
        quire_prepare_style_walk(document, block->start, &mWalker, false);
    }
    ~BlockClasses()
    {
        quire_prepare_style_walk(mDocument, 0, nullptr, false);
        quire_unlock_memory(mTextRef);
    }
    BlockClasses(const BlockClasses&) = delete;
    BlockClasses& operator=(const BlockClasses&) = delete;

    // The walker moves by document offset while the classifier gets the position relative to the
    // block. Callers mask the answer again, so extra bits in it do no harm.
    std::int32_t At(std::int32_t position, std::int32_t mask)
    {
        quire_walk_to(&mWalker, mStart + position);
        const auto char_info = mWalker.style->procs.char_info;
        // Without a classifier nothing has a class, and blocks split in halves.
        if (!char_info)
            return 0;
        return char_info(mDocument->self, &mWalker, mText, mStart, 0, mLength, position, mask);
    }

    // Past position and the later bytes of its character.
    std::int32_t After(std::int32_t position)
    {
        // For a two-byte character at 10, the byte at 11 has the tail class and the answer is 12.
        // Cutting at any answer of this method keeps characters whole.
        std::int32_t after = position + 1;
        while (after < mLength && (At(after, kTailClass) & kTailClass))
            ++after;
        return after;
    }

    // The place after the first character of the class in the window, or 0.
    std::int32_t Search(std::int32_t from, std::int32_t length, std::int32_t wanted)
    {
        // The window is clipped to the block, so callers may pass one that runs past its end.
        const std::int32_t end = std::min(from + length, mLength);
        for (std::int32_t p = std::max(from, 0); p < end; ++p) {
            if (!(At(p, wanted) & wanted))
                continue;
            const std::int32_t answer = After(p);
            // The first match decides: if the place after it reaches the window's end the search
            // gives up. Since that place is at least 1, an answer of 0 can stand for nothing
            // found.
            return answer >= end ? 0 : answer;
        }
        return 0;
    }

    std::int32_t Length() const { return mLength; }

private:
    quire_document* mDocument;
    std::int32_t mStart;
    std::int32_t mLength;
    const std::uint8_t* mText = nullptr;
    quire_memory_ref mTextRef = nullptr;
    quire_style_walker mWalker{};
};

// Goes through the hook rather than the default loader, so a replaced loader is used everywhere
// here. The default one returns at once when the text is already in memory.
void LoadText(quire_document* document, quire_text_block* block)
{
    document->hooks.load_block(document->self, block);
}

// Where a block too long for its line pieces splits when hook 9 keeps it
// whole: the last character start at or before the limit.
std::int32_t ForcedSplit(quire_document* document, quire_text_block* block, std::int32_t limit)
{
    BlockClasses classes(document, block);
    // Starting no later than the last byte leaves at least one byte for the new block. If the walk
    // back over tail bytes reaches 0 the block cannot be cut, and the repack leaves it whole.
    std::int32_t at = std::min(limit, classes.Length() - 1);
    while (at > 0 && (classes.At(at, kTailClass) & kTailClass))
        --at;
    return at;
}

// Joins two neighbours by putting the first one's text in front of the second's. The second record
// survives and the first is left for the caller to dispose of and delete. Blocks 0 to 50 and 50 to
// 120 leave the second as 0 to 120.
void MergeIntoNext(quire_document* document, std::int32_t index)
{
    quire_text_block* blocks = TextBlockRecordsOf(document);
    quire_text_block& block = blocks[index];
    quire_text_block& next = blocks[index + 1];
    // Positions are cached by block start: the joined block takes this
    // one's, and a patch of either measurement would not fit it.
    quire_forget_block_positions(document, &block);
    quire_forget_block_positions(document, &next);
    // Both texts must be in memory before the start changes, because the default loader works out
    // how much to read from the block's start and end.
    LoadText(document, &block);
    LoadText(document, &next);
    block.load_flags |= kQuireTextTouched;
    next.load_flags |= kQuireTextTouched;
    const std::int32_t length = quire_get_memory_count(block.text);
    next.start = block.start;
    quire_union_rect_any(&block.bounds, &next.bounds, &next.bounds);
    if (length > 0) {
        // Opens room at the front of the next text first, then fills it. An empty first block
        // needs neither.
        auto* front =
            static_cast<std::uint8_t*>(quire_insert_records_in_place(next.text, 0, length));
        std::memcpy(front, quire_memory_data(block.text), length);
    }
    // The next block's line records count from where it started, not from
    // the text now put in front of them: built on from them, the lines of
    // the joined text would end where the old ones did (lines cut inside
    // words, pages left blank). None of them is kept: the joined block's
    // lines are all measured again.
    if (next.lines && quire_get_memory_count(next.lines) >= 2) {
        // Leaves one blank piece, without the valid flag, and a terminator at the length of the
        // joined text.
        quire_set_memory_count(next.lines, 2);
        auto* pieces = reinterpret_cast<quire_line_piece*>(quire_memory_data(next.lines));
        pieces[0] = {};
        pieces[1] = {static_cast<std::uint16_t>(quire_get_memory_count(next.text)),
                     0,
                     0,
                     kQuirePieceTerminator,
                     0,
                     {}};
    }
    // Asks for both a rebuild and a recount, as the flag is made of those two bits.
    next.flags |= kQuireBlockNew;
}

} // namespace

namespace {

// The first block, short of the last, that ends after offset. Chained blocks
// tile the text, so their ends never fall and the search can halve: on a
// long script every edit and query asks this.
std::int32_t FirstBlockEndingAfter(const quire_text_block* blocks, std::int32_t count,
                                   std::int32_t offset)
{
    std::int32_t low = 0;
    // The last block is the answer when no other fits, so an offset at or past the end of the text
    // still gets a block. With ends 10, 20 and 30, offset 20 gives index 2, because a block's end
    // belongs to the next block, and offset 30 gives index 2 as well.
    std::int32_t high = std::max(count - 1, 0);
    while (low < high) {
        const std::int32_t middle = low + (high - low) / 2;
        if (blocks[middle].end <= offset)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// The same answer for blocks in any order, as a stored read leaves them
// until it chains them.
std::int32_t FirstBlockEndingAfterByWalk(const quire_text_block* blocks, std::int32_t count,
                                         std::int32_t offset)
{
    std::int32_t index = 0;
    while (index < count - 1 && blocks[index].end <= offset)
        ++index;
    return index;
}

// Whether a repack has work at block index: too long, empty (short of a
// lone block) or marked to merge with the next.
bool BlockNeedsRepack(const quire_document* document, std::int32_t index, std::int32_t max_size)
{
    const quire_text_block& block = TextBlockRecordsOf(document)[index];
    const std::int32_t count = quire_get_memory_count(document->text_blocks);
    const bool over = block.end - block.start > max_size;
    // A lone empty block is no work: the document keeps one block even when it has no text.
    const bool empty = block.end == block.start && count > 1;
    // The last block has no neighbour to join, so its merge mark is left alone.
    const bool merging = (block.flags & kQuireBlockMerge) && index < count - 1;
    return over || empty || merging;
}

// Checks block by block what the stored clean index promises. It is called from an assertion, so
// builds without assertions leave it unused.
[[maybe_unused]] bool NoBlockNeedsRepackBelow(const quire_document* document, std::int32_t index,
                                              std::int32_t max_size)
{
    for (std::int32_t i = 0; i < index; ++i)
        if (BlockNeedsRepack(document, i, max_size))
            return false;
    return true;
}

} // namespace

// Sets up a fresh block at offset, whose end follows from the size of the text given. The block
// keeps that text reference, and disposing of the block disposes of the text. With no text and
// keep_empty set, the text stays null, which marks a block whose bytes are still to be loaded.
void quire_init_text_block(quire_document* document, std::int32_t offset, quire_memory_ref text,
                           quire_text_block* block, bool keep_empty)
{
    std::memset(static_cast<void*>(block), 0, sizeof *block);
    block->start = offset;
    block->end = offset;
    block->char_set = 1;
    if (text) {
        block->text = text;
        block->end = offset + quire_get_memory_count(text);
    } else if (!keep_empty) {
        block->text = NewText(document, 0, kQuireBlockTextReserve);
    }
    block->lines = quire_new_memory_with_id(TextBlockMemoryOf(document), sizeof(quire_line_piece),
                                            2, kLinesReserve, document->memory_id, true);
    quire_set_memory_purge(block->lines, kBlockLinesPurge, false);
    auto* pieces = reinterpret_cast<quire_line_piece*>(quire_memory_data(block->lines));
    // The smallest valid list: one piece that both starts and ends a line, then the terminator.
    // The piece lacks the valid flag, so the first build measures it.
    pieces[0].flags = kQuirePieceLineEnd | kQuirePieceLineStart;
    pieces[1].flags = kQuirePieceTerminator;
    block->flags = kQuireBlockNew;
}

// Releases what the block owns but not its record in the table, which the caller deletes
// afterwards. Deleting the record first would lose the references.
void quire_dispose_text_block(quire_text_block* block)
{
    block->lines = quire_dispose_memory_or_null(block->lines);
    block->text = quire_dispose_memory_or_null(block->text);
    block->extra = quire_dispose_memory_or_null(block->extra);
}

// Finds the block for an offset and leaves the block table locked, so the returned pointer holds
// until the caller unlocks the table once.
quire_text_block* quire_find_text_block(quire_document* document, std::int32_t offset,
                                        std::int32_t* out_index, bool load)
{
    auto* blocks = static_cast<quire_text_block*>(quire_lock_memory(document->text_blocks));
    const std::int32_t count = quire_get_memory_count(document->text_blocks);
    // Halving needs ends that never fall. While blocks are still unchained that does not hold, and
    // the slower walk is used.
    const std::int32_t index = document->blocks_unchained
                                   ? FirstBlockEndingAfterByWalk(blocks, count, offset)
                                   : FirstBlockEndingAfter(blocks, count, offset);
    assert(index == FirstBlockEndingAfterByWalk(blocks, count, offset));
    if (out_index)
        *out_index = index;
    if (load)
        LoadText(document, &blocks[index]);
    return &blocks[index];
}

// Adds a line build to the lookup above, after any load since lines are measured from the text.
// The table lock taken there is still the caller's to release.
quire_text_block* quire_find_text_block(quire_document* document, std::int32_t offset,
                                        std::int32_t* out_index, bool build, bool load)
{
    quire_text_block* block = quire_find_text_block(document, offset, out_index, load);
    if (build)
        quire_build_block_lines(document, block, nullptr, load);
    return block;
}

// Gives a pointer to the byte at offset with the block's text locked, to be unlocked through
// out_text. At or past the end of the text the answer is null, nothing is locked and the out
// values are not written.
std::uint8_t* quire_lock_text_at(quire_document* document, std::int32_t offset,
                                 quire_memory_ref* out_text, std::int32_t* out_count)
{
    if (offset >= document->text_size)
        return nullptr;
    quire_text_block* block = quire_find_text_block(document, offset, nullptr, true);
    *out_text = block->text;
    // Bytes from offset to the end of this block, not of the document: in a block from 100 to 180,
    // offset 130 gives 50, and the pointer stands 30 bytes into the text.
    if (out_count)
        *out_count = block->end - offset;
    // Read before the table is unlocked, since the block pointer must not be used after that.
    const std::int32_t start = block->start;
    quire_unlock_memory(document->text_blocks);
    return static_cast<std::uint8_t*>(quire_lock_memory(*out_text)) + (offset - start);
}

std::uint8_t* quire_get_text_ptr(quire_document_ref document, std::int32_t offset,
                                 quire_memory_ref* out_text, std::int32_t* out_count)
{
    StLockedDocument locked(document);
    // Splitting moves text between blocks, so it is done before a pointer is handed out.
    quire_split_long_blocks(locked.Get());
    return quire_lock_text_at(locked.Get(), quire_clamp_offset(locked.Get(), offset), out_text,
                              out_count);
}

// Copies the block's record out and answers its index. The text and line references in the copy
// are still those of the document's block, so the caller must not dispose of them.
std::int32_t quire_get_text_block(quire_document_ref document, std::int32_t offset,
                                  quire_text_block* out, bool load)
{
    StLockedDocument locked(document);
    quire_split_long_blocks(locked.Get());
    std::int32_t index = 0;
    *out = *quire_find_text_block(locked.Get(), quire_clamp_offset(locked.Get(), offset), &index,
                                  load);
    quire_unlock_memory(locked->text_blocks);
    return index;
}

std::int32_t quire_count_text_blocks(quire_document_ref document)
{
    StLockedDocument locked(document);
    return quire_get_memory_count(locked->text_blocks);
}

void quire_mark_selection_stale(quire_document* document)
{
    // Each selection takes two records, so 3 selections mark 6, capped by the size of the table.
    // With no selection the first record is marked all the same.
    const std::int32_t records =
        document->selection_count == 0
            ? 1
            : std::min<std::int32_t>(document->selection_count * 2,
                                     quire_get_memory_count(document->selections));
    auto* selection =
        reinterpret_cast<quire_selection_record*>(quire_memory_data(document->selections));
    for (std::int32_t i = 0; i < records; ++i)
        selection[i].flags |= kQuireSelectionStale;
}

std::int32_t quire_invalidate_block_lines(quire_document*, quire_text_block* block,
                                          std::int32_t offset, std::int32_t length)
{
    // Without built lines there is nothing to keep, so building starts at the block's start.
    if (!(block->flags & kQuireBlockBuilt) || (block->flags & kQuireBlockFromScratch))
        return block->start;
    block->flags |= kQuireBlockNew;
    // A deletion comes with a negative length and is sorted into a range: offset 120 with length
    // -5 in a block at 100 gives 15 to 20.
    const std::int32_t rel = offset - block->start;
    const std::int32_t lo = std::min(rel, rel + length);
    const std::int32_t hi = std::max(rel, rel + length);
    auto* pieces = static_cast<quire_line_piece*>(quire_lock_memory(block->lines));

    // Stops at the piece before or around the low end, and the next step moves on when a piece
    // starts exactly there. With pieces at 0, 30 and 60, a low end of 29 gives piece 0 and 30
    // gives piece 1.
    std::int32_t i = 0;
    while (!IsTerminator(pieces[i + 1]) && pieces[i + 1].start < lo)
        ++i;
    if (!IsTerminator(pieces[i + 1]) && pieces[i + 1].start == lo)
        ++i;
    // Goes back to the start of the line, because a change anywhere in a line can alter where it
    // breaks.
    while (i > 0 && !(pieces[i].flags & kQuirePieceLineStart))
        --i;
    while (!IsTerminator(pieces[i + 1]) && pieces[i + 1].start < hi) {
        pieces[i].flags &= static_cast<std::uint16_t>(~kQuirePieceValid);
        ++i;
    }
    // The deleted range ends just where a paragraph or line break ended, so the break itself went
    // and the text after it joins this line. Every piece from here to the block's end then goes
    // stale, where other edits clear up to the end of the line and leave later lines for the build
    // to reuse.
    const bool deletion_at_break = length < 0 && !IsTerminator(pieces[i + 1]) &&
                                   pieces[i + 1].start == hi &&
                                   (pieces[i].flags & (kQuirePieceParEnd | kQuirePieceSoftEnd));
    if (deletion_at_break) {
        for (std::int32_t k = i; !IsTerminator(pieces[k]); ++k)
            pieces[k].flags &= static_cast<std::uint16_t>(~kQuirePieceValid);
    } else {
        for (std::int32_t k = i; !IsTerminator(pieces[k]); ++k) {
            pieces[k].flags &= static_cast<std::uint16_t>(~kQuirePieceValid);
            if (pieces[k].flags & kQuirePieceLineEnd)
                break;
        }
    }

    // Finds the first stale piece, or the last piece if none before it is stale.
    std::int32_t restart = 0;
    while (!IsTerminator(pieces[restart + 1]) && (pieces[restart].flags & kQuirePieceValid))
        ++restart;
    std::int32_t last = restart;
    while (!IsTerminator(pieces[last + 1]))
        ++last;
    // With the first and the last piece both stale the block no longer counts as built, and the
    // next edit here answers the block's start without looking at pieces.
    if (restart == 0 && !(pieces[last].flags & kQuirePieceValid))
        block->flags &= static_cast<std::uint16_t>(~kQuireBlockBuilt);
    const std::int32_t answer = block->start + pieces[restart].start;
    quire_unlock_memory(block->lines);
    return answer;
}

// Makes one pass over the blocks from the clean index on and answers whether the table changed.
// What it could not finish is remembered through the clean index, so callers repeat the call until
// no long block is left or nothing changes.
bool quire_repack_text_blocks(quire_document_ref document_ref)
{
    StLockedDocument document(document_ref);
    quire_memory_ref list = document->text_blocks;
    const std::int32_t max_size = quire_block_size_limit(document.Get());
    const std::int32_t from =
        std::clamp(document->repack_clean_below, 0, quire_get_memory_count(list));
    assert(NoBlockNeedsRepackBelow(document.Get(), from, max_size));
    // Fixed before the loop, so blocks added by splits do not lengthen the pass.
    const std::int32_t visits = quire_get_memory_count(list) - from;
    bool changed = false;
    // A block too long that cannot be split stays for the next pass.
    std::int32_t left = std::numeric_limits<std::int32_t>::max();
    std::int32_t i = from;
    for (std::int32_t visit = 0; visit < visits; ++visit) {
        const std::int32_t count = quire_get_memory_count(list);
        quire_text_block* block = TextBlockRecordsOf(document.Get()) + i;
        // Once a block was added or removed, the blocks after it may have to move.
        if (changed)
            block->flags |= kQuireBlockMove;
        const bool empty = block->end == block->start;
        const bool merging = (block->flags & kQuireBlockMerge) && i < count - 1;
        if (!empty && !merging) {
            if (block->end - block->start > max_size) {
                LoadText(document.Get(), block);
                block->load_flags |= kQuireTextTouched;
                const std::int32_t length = block->end - block->start;
                std::int32_t split = document->hooks.split_point(document_ref, block);
                // The hook may have caused the table to move, so the pointer is fetched again, as
                // it is after the allocations below.
                block = TextBlockRecordsOf(document.Get()) + i;
                // A hook's answer is usable only strictly inside the block, as a cut at either end
                // would leave an empty part.
                if (split <= 0 || split >= length)
                    split = ForcedSplit(document.Get(), block, max_size);
                if (split > 0) {
                    quire_mark_selection_stale(document.Get());
                    // Its cached positions measure the whole block.
                    quire_forget_block_positions(document.Get(), block);
                    block = TextBlockRecordsOf(document.Get()) + i;
                    quire_memory_ref tail =
                        NewText(document.Get(), length - split, kQuireBlockTextReserve);
                    block = TextBlockRecordsOf(document.Get()) + i;
                    // Copied before the count shrinks, because the bytes past the new count no
                    // longer belong to the block.
                    std::memcpy(quire_memory_data(tail), quire_memory_data(block->text) + split,
                                length - split);
                    quire_set_memory_count(block->text, split);
                    block->end = block->start + split;
                    quire_text_block added{};
                    quire_init_text_block(document.Get(), block->end, tail, &added, false);
                    block = TextBlockRecordsOf(document.Get()) + i;
                    // The lines' ends, still those of the whole block.
                    block->end = block->start + length;
                    const bool kept = MoveLinesAcrossSplit(document.Get(), block, split, &added);
                    block->end = block->start + split;
                    // Where the lines could not be shared out, both parts are measured again.
                    // Until then the new block gets bounds of no height along the bottom of the
                    // old one.
                    if (!kept) {
                        block->flags |= kQuireBlockNew;
                        KeepLinesBeforeSplit(block, split);
                        added.bounds = {block->bounds.bottom, block->bounds.left,
                                        block->bounds.bottom, block->bounds.right};
                    }
                    *static_cast<quire_text_block*>(quire_insert_records_in_place(list, i + 1, 1)) =
                        added;
                    // A split point past the limit leaves a part too long for
                    // a later pass.
                    if (split > max_size || length - split > max_size)
                        left = std::min(left, i);
                    changed = true;
                    // Steps over both parts, while the loop counts one visit, for the one block
                    // that stood here at the start.
                    i += 2;
                    continue;
                }
                left = std::min(left, i);
            }
            ++i;
            continue;
        }
        quire_mark_selection_stale(document.Get());
        // An empty block has no text to hand on, so it is just removed.
        if (!empty && i < count - 1)
            MergeIntoNext(document.Get(), i);
        // The document's one block is kept even when empty, since lookups need a block to answer
        // with.
        if (i == 0 && count == 1) {
            ++i;
            continue;
        }
        quire_dispose_text_block(TextBlockRecordsOf(document.Get()) + i);
        quire_delete_records(list, i, 1);
        changed = true;
        // The block that takes the index is rebuilt as it stands; like a
        // split's new block it is not visited again in this pass.
        if (i < quire_get_memory_count(list)) {
            TextBlockRecordsOf(document.Get())[i].flags |= kQuireBlockNew;
            // A merge can leave it too long: that is for a later pass.
            if (BlockNeedsRepack(document.Get(), i, max_size))
                left = std::min(left, i);
            ++i;
            // Two blocks of the starting count are used up here, the removed one and the one that
            // took its index, so an extra visit is counted to keep the loop inside the table.
            ++visit;
        }
    }
    document->repack_pending = 0;
    // Blocks below this index are known to need no work. With a limit of 1000, a block of 3000 cut
    // at 1500 leaves two long parts, so left holds its index and the next pass starts there.
    document->repack_clean_below = std::min(left, quire_get_memory_count(list));
    if (changed)
        quire_compact_memory(list);
    return changed;
}

// Gives the longest a block may be. A setting of 4000 is taken as it is, while 0, a negative value
// or 50000 gives 32767, which keeps piece starts within their 16 bits.
std::int32_t quire_block_size_limit(const quire_document* document)
{
    constexpr std::int32_t kLongestPieceStart = 32767;
    const std::int32_t preferred = document->globals->limits[kQuireMaxBlockSize];
    return preferred > 0 ? std::min(preferred, kLongestPieceStart) : kLongestPieceStart;
}

bool quire_has_long_block(const quire_document* document)
{
    const std::int32_t limit = quire_block_size_limit(document);
    const auto* blocks = TextBlockRecordsOf(document);
    const std::int32_t count = quire_get_memory_count(document->text_blocks);
    // Blocks below the clean index were settled by an earlier repack. An edit that lengthens one
    // of them must lower that index, or the block is not seen here.
    for (std::int32_t i = std::clamp(document->repack_clean_below, 0, count); i < count; ++i)
        if (blocks[i].end - blocks[i].start > limit)
            return true;
    return false;
}

bool quire_split_long_blocks(quire_document* document)
{
    bool changed = false;
    // A locked table means someone holds a pointer into it, and a split would move records under
    // them. Each round can leave parts that are still too long, hence the loop.
    while (quire_get_lock_count(document->text_blocks) == 0 && document->passing_edits == 0) {
        // Stopping when a pass changed nothing keeps a block that cannot be cut from looping
        // forever.
        if (!quire_has_long_block(document) || !quire_repack_text_blocks(document->self))
            break;
        changed = true;
    }
    return changed;
}

// Holds back the splitting of long blocks until the matching end call. Calls nest by counting, and
// each answer must go to its own end call, since it holds the counters as they stood at that
// point.
quire_passing_edits quire_begin_passing_edits(quire_document_ref document)
{
    StLockedDocument d(document);
    d->passing_edits += 1;
    return {d->change_counter, d->repack_pending};
}

void quire_end_passing_edits(quire_document_ref document, const quire_passing_edits& found,
                             bool put_back)
{
    StLockedDocument d(document);
    if (d->passing_edits > 0)
        d->passing_edits -= 1;
    // The hold is released either way. Putting the counters back makes the edits in between leave
    // no trace in them, so it suits edits that were themselves undone.
    if (!put_back)
        return;
    d->change_counter = found.change_counter;
    d->repack_pending = found.repack_pending;
}

// Reads a block's bytes from the source file on first use. A block with text is left alone, and so
// is one in a document without a reader or a source, whose text then stays null.
void quire_default_load_block_text(quire_document_ref document_ref, quire_text_block* block)
{
    StLockedDocument document(document_ref);
    if (block->text || !document->read_proc || !document->source_file)
        return;
    std::int32_t length = block->end - block->start;
    if (block->load_flags & kQuireTextExtraByte)
        ++length;
    block->text = NewText(document.Get(), length, kQuireBlockTextReserve);
    void* bytes = quire_lock_memory(block->text);
    document->read_proc(bytes, 0, &block->load_position, &length, document->source_file);
    quire_unlock_memory(block->text);
    // Text that does not begin with a byte order mark comes out of this unchanged.
    quire_block_text_from_utf16(document.Get(), block);
}

// Chooses a cut near the middle, best places first: after a paragraph end, then after another
// break, then at a plain character start. For 800 bytes the windows are 300 to 600, then 200 to
// 600, then 300 to 600 for breaks, and the fallback is 400. The block's text must be loaded.
std::int32_t quire_default_split_point(quire_document_ref document_ref, quire_text_block* block)
{
    StLockedDocument document(document_ref);
    BlockClasses classes(document.Get(), block);
    const std::int32_t length = classes.Length();
    const std::int32_t q = length / 4;
    const std::int32_t e = length / 8;
    if (const std::int32_t at = classes.Search(q + e, 2 * q - e, kParEndClass))
        return at;
    if (const std::int32_t at = classes.Search(q, 2 * q, kParEndClass))
        return at;
    if (const std::int32_t at = classes.Search(q + e, 2 * q - e, kBreakClass))
        return at;
    std::int32_t middle = length / 2;
    while (middle < length && (classes.At(middle, kTailClass) & kTailClass))
        ++middle;
    // Tail bytes up to the block's end leave no place to cut, and 0 tells the repack to look for
    // one itself.
    return middle >= length ? 0 : middle;
}

// Turns text that begins with a UTF-16 byte order mark into the bytes of the styles it lies in, in
// place. Other text, and text with an odd number of bytes, stays as it is.
void quire_block_text_from_utf16(quire_document* document, quire_text_block* block)
{
    quire_memory_ref text = block->text;
    const std::int32_t bytes = quire_get_memory_count(text) * quire_get_record_size(text);
    if (bytes < 2 || bytes % 2)
        return;
    auto* data = static_cast<std::uint8_t*>(quire_lock_memory(text));
    std::uint16_t mark;
    std::memcpy(&mark, data, 2);
    if (mark != 0xFEFF && mark != 0xFFFE) {
        quire_unlock_memory(text);
        return;
    }
    // The units are copied out because the converted bytes are written over the same memory.
    std::vector<std::uint16_t> units(bytes / 2);
    std::memcpy(units.data(), data, bytes);
    std::int32_t read = 0;
    std::int32_t written = 0;
    std::int32_t position = 0;
    // The pointer stands at run number position, so run r is found at r - position. The call
    // leaves the runs locked, to be unlocked after the loop.
    quire_run* run = quire_find_style_run(document, block->start, &position);
    auto* styles = static_cast<quire_style_info*>(quire_lock_memory(document->style_table));
    const std::int32_t run_count = quire_get_memory_count(document->style_runs);
    // The last run only closes the one before it with its offset, so it is not converted itself.
    for (std::int32_t r = position; r < run_count - 1 && read < std::ssize(units); ++r) {
        const std::int32_t from = std::max(run[r - position].offset, block->start);
        const std::int32_t to = std::min(run[r - position + 1].offset, block->end);
        std::int32_t count = std::max(to - from, 0);
        if (read == 0)
            ++count; // the mark travels with the first run
        // The units decide, not the offsets: for a block from 0 to 10 with runs at 0, 4 and 10
        // there are 11 units with the mark, and the runs convert 5 and 6 of them.
        count = std::min<std::int32_t>(count, std::ssize(units) - read);
        const auto convert = styles[run[r - position].index].procs.chars_to_bytes;
        written += convert(units.data() + read, data + written, count);
        read += count;
    }
    quire_unlock_memory(document->style_table);
    quire_unlock_memory(document->style_runs);
    quire_unlock_memory(text);
    // Converted text can take fewer bytes than it was read with, so the count is set to what was
    // written.
    quire_set_memory_count(text, written);
}

// Replaces the block's text with 16-bit units, without a byte order mark. Text that already begins
// with a mark skips the style converters, and other text goes through the converter of each run's
// style.
void quire_block_text_to_utf16(quire_document* document, quire_text_block* block)
{
    quire_memory_ref text = block->text;
    const std::int32_t n = quire_get_memory_count(text);
    // Copied out first, since the block's own memory is reset to another record size at the end.
    std::vector<std::uint8_t> bytes(n);
    if (n)
        std::memcpy(bytes.data(), quire_memory_data(text), n);
    std::vector<std::uint16_t> units;
    std::uint16_t mark = 0;
    if (n >= 2)
        std::memcpy(&mark, bytes.data(), 2);
    if (n >= 2 && n % 2 == 0 && (mark == 0xFEFF || mark == 0xFFFE)) {
        units.resize(n / 2 - 1);
        std::memcpy(units.data(), bytes.data() + 2, n - 2);
        if (mark == 0xFEFF)
            for (auto& unit : units)
                unit = static_cast<std::uint16_t>((unit << 8) | (unit >> 8));
    } else if (n > 0) {
        // Room for one unit per byte, cut down to the units filled once the runs are converted.
        units.resize(n);
        std::int32_t filled = 0;
        std::int32_t position = 0;
        quire_run* run = quire_find_style_run(document, block->start, &position);
        auto* styles = static_cast<quire_style_info*>(quire_lock_memory(document->style_table));
        const std::int32_t run_count = quire_get_memory_count(document->style_runs);
        std::int32_t read = 0;
        for (std::int32_t r = position; r < run_count - 1 && read < n; ++r) {
            const std::int32_t from = std::max(run[r - position].offset, block->start);
            const std::int32_t to = std::min(run[r - position + 1].offset, block->end);
            const std::int32_t count = std::min(std::max(to - from, 0), n - read);
            const auto convert = styles[run[r - position].index].procs.bytes_to_chars;
            filled += convert(bytes.data() + read, units.data() + filled, count);
            read += count;
        }
        quire_unlock_memory(document->style_table);
        quire_unlock_memory(document->style_runs);
        units.resize(filled);
    }
    // From here on a record is two bytes, so the memory's count is in units and no longer matches
    // the block's length in bytes.
    quire_reset_memory(text, sizeof(std::uint16_t), units.empty() ? 0 : kUnitsReserve);
    quire_set_memory_count(text, static_cast<std::int32_t>(units.size()));
    if (!units.empty())
        std::memcpy(quire_memory_data(text), units.data(), units.size() * 2);
}

// The lowest byte and the top four bits are ignored, and the rest must match exactly: 0x20100005
// gives 3, 0x00000142 gives 2, and 0x00100100 gives 1.
std::int32_t quire_char_set_of(std::uint32_t version_word)
{
    const std::uint32_t masked = version_word & 0x0FFFFF00;
    if (masked == 0x00100000)
        return 3;
    if (masked == 0x00000100)
        return 2;
    return 1;
}

// Counts the lines and paragraphs of one block and sums up those before it from the block in
// front. Blocks must therefore be counted in rising order, or the sums build on old numbers.
void quire_count_block_lines(quire_document* document, std::int32_t index)
{
    quire_text_block* blocks = TextBlockRecordsOf(document);
    quire_text_block& block = blocks[index];
    block.line_count = 0;
    block.par_count = 0;
    block.lines_before = index ? blocks[index - 1].lines_before + blocks[index - 1].line_count : 0;
    block.pars_before = index ? blocks[index - 1].pars_before + blocks[index - 1].par_count : 0;
    // Such a block counts as nothing, and its recount flag stays set because the return comes
    // before it is cleared.
    if (block.end == block.start || (block.flags & kQuireBlockShowsNothing))
        return;
    block.flags &= static_cast<std::uint16_t>(~kQuireBlockRecount);
    // The pieces cannot be relied on yet, so paragraph end codes in the text stand in for both
    // counts. Wrapped lines are not seen until the block is built and counted again.
    if ((block.flags & kQuireBlockRebuild) || (block.load_flags & kQuireLinesBuilding)) {
        LoadText(document, &block);
        const std::uint8_t par_end =
            static_cast<std::uint8_t>(document->globals->control_codes[kQuireParEndCode]);
        const auto* text = quire_memory_data(block.text);
        const auto found = std::count(text, text + (block.end - block.start), par_end);
        block.line_count = static_cast<std::uint16_t>(found);
        block.par_count = static_cast<std::uint16_t>(found);
        return;
    }
    const auto* pieces = reinterpret_cast<const quire_line_piece*>(quire_memory_data(block.lines));
    for (std::int32_t i = 0; !IsTerminator(pieces[i]); ++i) {
        const quire_line_piece& piece = pieces[i];
        // Pieces that merely continue a line add nothing. With a piece at 0 starting a paragraph,
        // one at 30 starting a line, one at 60 doing neither and the end at 90, the result is two
        // lines and one paragraph.
        const bool counted = (piece.flags & (kQuirePieceLineStart | kQuirePieceParStart)) &&
                             !(piece.flags & kQuirePieceHidden);
        const std::int32_t next_start =
            IsTerminator(pieces[i + 1]) ? block.end - block.start : pieces[i + 1].start;
        // A piece without text, such as an empty line after a final break, is not counted.
        if (!counted || next_start <= piece.start)
            continue;
        ++block.line_count;
        if (piece.flags & kQuirePieceParStart)
            ++block.par_count;
    }
}

// Tells whether every block the range touches has finished lines, without building any. A document
// with no blocks counts as laid out.
bool quire_is_range_laid_out(quire_document_ref document_ref, std::int32_t start, std::int32_t end)
{
    StLockedDocument document(document_ref);
    const std::int32_t count = quire_get_memory_count(document->text_blocks);
    if (count == 0)
        return true;
    std::int32_t index = 0;
    quire_find_text_block(document.Get(), std::max(start, 0), &index, false);
    const quire_text_block* blocks = TextBlockRecordsOf(document.Get());
    bool laid_out = true;
    for (std::int32_t i = index; i < count && laid_out; ++i) {
        // The block holding start is checked in any case. Later ones are checked while they start
        // at or before end, so a block that begins exactly at end is included.
        if (i > index && blocks[i].start > end)
            break;
        // Of the flags that ask for work, a pending rescan alone does not make the block count as
        // unfinished.
        laid_out = (blocks[i].flags & kQuireBlockBuilt) &&
                   !(blocks[i].flags & (kQuireBlockNeedsWork & ~kQuireBlockRescan));
    }
    // Releases the lock left by the lookup above. The early return for no blocks comes before that
    // lookup and has nothing to release.
    quire_unlock_memory(document->text_blocks);
    return laid_out;
}
