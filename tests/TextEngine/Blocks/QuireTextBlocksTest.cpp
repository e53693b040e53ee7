/*
 * Checks how a document keeps its text as a list of consecutive blocks, and how repacking splits
 * long blocks, merges flagged ones and drops empty ones. Further tests cover offset lookup, line
 * invalidation, line and paragraph counts, conversion to and from UTF-16, and reading text back
 * after it was released. Tests lay out blocks with SetText, often write flags, bounds or line
 * pieces straight into the records, call one engine function and compare the records afterwards. A
 * document has to be locked while its fields are read or written, and block text and line pieces
 * live in memory blocks of their own.
 */
#include "QuireTextBlocks.h"
#include "QuireEngineTestSupport.h"
#include "QuireRecords.h"
#include "QuireSelectionRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Pieces = std::vector<quire_line_piece>;

class QuireTextBlocksTest : public QuireEngineFixture
{
protected:
    // The base fixture is constructed first and destroyed last, so mGlobals outlives the document
    // made from it here.
    QuireTextBlocksTest() { mDocument = quire_new_default_document(&mGlobals); }
    ~QuireTextBlocksTest() override { quire_dispose_document(mDocument); }

    // Copies the block records, so the result is a snapshot that later edits do not update. The
    // text and lines references inside still belong to the document and must not be disposed
    // through the copy.
    std::vector<quire_text_block> Blocks() const
    {
        StLockedDocument d(mDocument);
        const auto* first = reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks));
        return {first, first + quire_get_memory_count(d->text_blocks)};
    }

    // Takes the record count as the byte length, which holds only while the text has one-byte
    // records; after a conversion to UTF-16 the count is in units instead.
    static std::string TextOf(const quire_text_block& block)
    {
        return {reinterpret_cast<const char*>(quire_memory_data(block.text)),
                static_cast<std::size_t>(quire_get_memory_count(block.text))};
    }

    // Adjacent blocks share their boundary, so the ends alone describe the layout: {3, 6} means
    // [0, 3) and [3, 6).
    std::vector<std::int32_t> Ends() const
    {
        std::vector<std::int32_t> ends;
        for (const auto& block : Blocks())
            ends.push_back(block.end);
        return ends;
    }

    // Gives block 0 these pieces (terminator added) and the built flag.
    void SetPieces(const Pieces& pieces, std::uint16_t flags = kQuireBlockBuilt)
    {
        StLockedDocument d(mDocument);
        auto* block = reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks));
        // One record more than the given pieces makes room for the terminator. The data pointer is
        // fetched after this call, so it cannot date from before the resize.
        quire_set_memory_count(block->lines, static_cast<std::int32_t>(pieces.size()) + 1);
        auto* stored = reinterpret_cast<quire_line_piece*>(quire_memory_data(block->lines));
        std::copy(pieces.begin(), pieces.end(), stored);
        stored[pieces.size()] = {0, 0, 0, kQuirePieceTerminator, 0, {}};
        block->flags = flags;
    }

    std::vector<std::uint16_t> PieceFlags() const
    {
        const auto block = Blocks()[0];
        const auto* pieces = reinterpret_cast<quire_line_piece*>(quire_memory_data(block.lines));
        std::vector<std::uint16_t> flags;
        // The terminator is the sole stop here, with no check against the record count, so a block
        // whose pieces lack one would be read past its end.
        for (std::int32_t i = 0; pieces[i].flags != kQuirePieceTerminator; ++i)
            flags.push_back(pieces[i].flags);
        return flags;
    }

    // Runs the invalidation on block 0 and returns the text offset from which lines have to be
    // built again. A negative length stands for a deletion.
    std::int32_t Invalidate(std::int32_t offset, std::int32_t length)
    {
        StLockedDocument d(mDocument);
        auto* block = reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks));
        return quire_invalidate_block_lines(d.Get(), block, offset, length);
    }

    quire_document_ref mDocument = nullptr;
};

TEST_F(QuireTextBlocksTest, NewDocumentHasOneEmptyBlock)
{
    const auto blocks = Blocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].start, 0);
    EXPECT_EQ(blocks[0].end, 0);
    EXPECT_EQ(blocks[0].flags, kQuireBlockNew);
    EXPECT_EQ(blocks[0].char_set, 1);
    ASSERT_NE(blocks[0].text, nullptr);
    EXPECT_EQ(quire_get_memory_count(blocks[0].text), 0);
    // The mask leaves just the priority in the comparison, since the purge value can carry other
    // bits. Text has 32 and lines have 64.
    EXPECT_EQ(quire_get_memory_purge(blocks[0].text) & kQuirePurgePriorityMask, 32);
    EXPECT_EQ(quire_get_memory_purge(blocks[0].lines) & kQuirePurgePriorityMask, 64);
    // Even an empty block has one real piece before the terminator, so code reading the first
    // piece finds a record.
    ASSERT_EQ(quire_get_memory_count(blocks[0].lines), 2);
    const auto* pieces = reinterpret_cast<quire_line_piece*>(quire_memory_data(blocks[0].lines));
    EXPECT_EQ(pieces[0].flags, 0x8400);
    EXPECT_EQ(pieces[1].flags, 0xFFFF);
    // Repacking keeps it.
    EXPECT_FALSE(quire_repack_text_blocks(mDocument));
    EXPECT_EQ(quire_count_text_blocks(mDocument), 1);
}

TEST_F(QuireTextBlocksTest, OffsetsMapToTheBlockWhoseEndIsPastThem)
{
    SetText(mDocument, std::string(30, 'x'), {10, 10, 10});
    struct Case
    {
        std::int32_t offset;
        std::int32_t index;
    };
    // A block's end is exclusive, so 9 is still in block 0 while 10 is in block 1. The text's end,
    // 30, and the far offset 500 both fall to the last block.
    for (const auto& c : {Case{0, 0}, Case{9, 0}, Case{10, 1}, Case{19, 1}, Case{20, 2},
                          Case{30, 2}, Case{500, 2}}) {
        quire_text_block block{};
        EXPECT_EQ(quire_get_text_block(mDocument, c.offset, &block, false), c.index) << c.offset;
        EXPECT_EQ(block.start, c.index * 10);
    }
    // The lookups hand out a copy of the record, so they must leave no lock on the block list.
    EXPECT_EQ(quire_get_lock_count(StLockedDocument(mDocument)->text_blocks), 0);
}

TEST_F(QuireTextBlocksTest, TextIsLockedAtAnOffsetUpToItsBlockEnd)
{
    SetText(mDocument, "abcdefghij", {4, 6});
    quire_memory_ref text = nullptr;
    std::int32_t count = 0;
    std::uint8_t* at = quire_get_text_ptr(mDocument, 5, &text, &count);
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(*at, 'f');
    // The count runs from the offset to the end of its block: the second block is [4, 10), so 10 -
    // 5 = 5 bytes.
    EXPECT_EQ(count, 5);
    // The caller receives the text locked and has to unlock it, as the next line does.
    EXPECT_EQ(quire_get_lock_count(text), 1);
    quire_unlock_memory(text);
    // No character lies at 10, the end of the last block, so the answer is null and there is no
    // lock to give back.
    EXPECT_EQ(quire_get_text_ptr(mDocument, 10, &text, &count), nullptr);
    at = quire_get_text_ptr(mDocument, -1, &text, &count); // the insertion point, 0
    EXPECT_EQ(*at, 'a');
    quire_unlock_memory(text);
}

TEST_F(QuireTextBlocksTest, OverLongBlocksSplitAtAParagraphEndABlankOrTheMiddle)
{
    struct Case
    {
        const char* what;
        std::int32_t par_end;
        std::int32_t blank;
        std::int32_t tails; // continuation bytes from 5120 on
        std::int32_t split;
    };
    // The text is 10241 bytes, one over the limit. A paragraph end wins over a blank, as the first
    // case has both, and the split falls just after the character found: 5000 gives 5001. With
    // neither, the middle is used, 10241 / 2 = 5120.
    const Case cases[] = {
        {"paragraph end", 5000, 4000, 0, 5001},
        {"blank", -1, 4000, 0, 4001},
        {"neither", -1, -1, 0, 5120},
        {"neither, inside a character", -1, -1, 3, 5123},
        {"paragraph end outside the first window", 2700, -1, 0, 2701},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        quire_document_ref document = quire_new_default_document(&mGlobals);
        std::string text(10241, 'x');
        if (c.par_end >= 0)
            text[c.par_end] = '\r';
        if (c.blank >= 0)
            text[c.blank] = ' ';
        // These bytes continue the character before them, so the split has to move past them:
        // three from 5120 on push it to 5123.
        for (int i = 0; i < c.tails; ++i)
            text[5120 + i] = 0x01;
        SetText(document, text, {10241});
        EXPECT_TRUE(quire_repack_text_blocks(document));
        StLockedDocument d(document);
        const auto* blocks = reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks));
        ASSERT_EQ(quire_get_memory_count(d->text_blocks), 2);
        EXPECT_EQ(blocks[0].end, c.split);
        EXPECT_EQ(blocks[1].start, c.split);
        EXPECT_EQ(blocks[1].end, 10241);
        EXPECT_EQ(TextOf(blocks[0]) + TextOf(blocks[1]), text);
        // The first block keeps its record and may carry further flags, so one bit is tested; the
        // second is a fresh record and is compared whole.
        EXPECT_EQ(blocks[0].flags & kQuireBlockNew, kQuireBlockNew);
        EXPECT_EQ(blocks[1].flags, kQuireBlockNew);
        // Memory allocated for the new block has to carry the document's id, like the rest of its
        // memory.
        EXPECT_EQ(quire_get_memory_id(blocks[1].text), d->memory_id);
        // After a split the text counts as touched, which keeps it from being released to be read
        // from the source file again.
        EXPECT_NE(blocks[0].load_flags & kQuireTextTouched, 0);
    }
}

TEST_F(QuireTextBlocksTest, BlockOfTheMaximumSizeStaysWhole)
{
    // The limit is inclusive: 10240 bytes stay in one block, while one byte more is split in the
    // test above.
    SetText(mDocument, std::string(10240, 'x'), {10240});
    EXPECT_FALSE(quire_repack_text_blocks(mDocument));
    EXPECT_EQ(Ends(), (std::vector<std::int32_t>{10240}));
}

TEST_F(QuireTextBlocksTest, SplitMarksSelectionStaleAndLaterBlocksMoved)
{
    SetText(mDocument, std::string(10241, 'x') + "tail", {10241, 4});
    {
        StLockedDocument d(mDocument);
        auto* blocks = reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks));
        // Bounds are written by hand to show what the split passes on; the second block is marked
        // built so that a move can be told from a rebuild.
        blocks[0].bounds = {0, 0, 400, 300};
        blocks[1].flags = kQuireBlockBuilt;
    }
    EXPECT_TRUE(quire_repack_text_blocks(mDocument));
    const auto blocks = Blocks();
    ASSERT_EQ(blocks.size(), 3u);
    // The new block starts where the old bounds ended, at 400, and has no height until its lines
    // are built.
    EXPECT_EQ(blocks[1].bounds, (quire_rect{400, 0, 400, 300}));
    // The text after the split is unchanged, so its block keeps its built lines and is merely
    // flagged to move.
    EXPECT_EQ(blocks[2].flags, kQuireBlockBuilt | kQuireBlockMove);
    StLockedDocument d(mDocument);
    EXPECT_NE(reinterpret_cast<quire_selection_record*>(quire_memory_data(d->selections))->flags &
                  kQuireSelectionStale,
              0);
}

TEST_F(QuireTextBlocksTest, MergeFlagJoinsABlockWithTheNext)
{
    SetText(mDocument, "abcdefgh", {3, 5});
    {
        StLockedDocument d(mDocument);
        auto* blocks = reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks));
        blocks[0].bounds = {0, 0, 10, 100};
        // The merge flag belongs to the first block of the pair and asks for the following block
        // to be taken in.
        blocks[0].flags = kQuireBlockMerge | kQuireBlockBuilt;
        blocks[1].bounds = {10, 0, 30, 80};
        blocks[1].flags = kQuireBlockBuilt;
    }
    const int live = LiveBlocks();
    EXPECT_TRUE(quire_repack_text_blocks(mDocument));
    const auto blocks = Blocks();
    ASSERT_EQ(blocks.size(), 1u);
    EXPECT_EQ(blocks[0].start, 0);
    EXPECT_EQ(blocks[0].end, 8);
    // The merged bounds enclose both: the lower end 30 comes from the second block, the wider side
    // 100 from the first.
    EXPECT_EQ(blocks[0].bounds, (quire_rect{0, 0, 30, 100}));
    // The merge flag has to be gone, or the next repack would try to join the block again.
    EXPECT_EQ(blocks[0].flags, kQuireBlockNew | kQuireBlockBuilt);
    EXPECT_EQ(TextOf(blocks[0]), "abcdefgh");
    EXPECT_EQ(LiveBlocks(), live - 2); // the merged block's text and lines
}

TEST_F(QuireTextBlocksTest, EmptyBlocksAreRemovedButOneAlwaysStays)
{
    // Two blocks hold no text. Removing them must leave the others' offsets as they were, so the
    // ends become 3 and 6.
    SetText(mDocument, "abcdef", {3, 0, 3, 0});
    EXPECT_TRUE(quire_repack_text_blocks(mDocument));
    EXPECT_EQ(Ends(), (std::vector<std::int32_t>{3, 6}));
    EXPECT_EQ(Blocks()[1].flags & kQuireBlockNew, kQuireBlockNew);

    // With nothing but empty blocks one has to survive, and a second repack then reports no
    // change, so repeated calls settle.
    SetText(mDocument, "", {0, 0});
    EXPECT_TRUE(quire_repack_text_blocks(mDocument));
    EXPECT_EQ(Ends(), (std::vector<std::int32_t>{0}));
    EXPECT_FALSE(quire_repack_text_blocks(mDocument));
    EXPECT_EQ(quire_count_text_blocks(mDocument), 1);
}

TEST_F(QuireTextBlocksTest, InvalidatingLeavesUnbuiltOrFromScratchBlocksAlone)
{
    SetText(mDocument, std::string(40, 'x'), {40});
    const Pieces pieces{{0, 0, 0, 0x0C00, 0, {}}, {10, 0, 0, 0x8800, 0, {}}};
    // The first value is a block without built lines, the second one already due to be built from
    // scratch. Neither has lines worth keeping, so the answer is 0 and both block and piece flags
    // stay as they were.
    for (const std::uint16_t flags : {std::uint16_t{0}, std::uint16_t{0x0084}}) {
        SetPieces(pieces, flags);
        EXPECT_EQ(Invalidate(15, 3), 0);
        EXPECT_EQ(Blocks()[0].flags, flags);
        EXPECT_EQ(PieceFlags(), (std::vector<std::uint16_t>{0x0C00, 0x8800}));
    }
}

TEST_F(QuireTextBlocksTest, InvalidatingRestartsAtTheLineHoldingTheEdit)
{
    // In the flags below, 0x0400 is on the first piece of a line, 0x8000 on its last, and 0x0800
    // is taken away when a piece is invalidated. The second line is therefore 0x0C00 followed by
    // 0x8800.
    SetText(mDocument, std::string(40, 'x'), {40});
    // Three lines: [0, 10) [10, 15)+[15, 20) [20, 40).
    const Pieces pieces{{0, 0, 0, 0xCC00, 0, {}},
                        {10, 0, 0, 0x0C00, 0, {}},
                        {15, 0, 0, 0x8800, 0, {}},
                        {20, 0, 0, 0x8C00, 0, {}}};
    struct Case
    {
        const char* what;
        std::int32_t offset;
        std::int32_t length;
        std::int32_t restart;
        std::vector<std::uint16_t> flags;
        std::uint16_t block_flags;
    };
    // An edit invalidates whole lines: offset 16 lies in the piece at 15, but its line starts at
    // 10, so both pieces lose 0x0800 and 10 is the answer. The block flags end as 0x4001 instead
    // of 0x4005 when the invalidated pieces cover the whole block.
    const Case cases[] = {
        {"insertion in the second piece of a line",
         16,
         2,
         10,
         {0xCC00, 0x0400, 0x8000, 0x8C00},
         0x4005},
        {"insertion at a line start", 10, 1, 10, {0xCC00, 0x0400, 0x8000, 0x8C00}, 0x4005},
        {"insertion in the first line", 3, 1, 0, {0xC400, 0x0C00, 0x8800, 0x8C00}, 0x4005},
        {"edit spanning two lines", 12, 10, 10, {0xCC00, 0x0400, 0x8000, 0x8400}, 0x4005},
        // Ends at the start of the line after a paragraph end: everything after.
        {"deletion ending after a paragraph end",
         10,
         -2,
         0,
         {0xC400, 0x0400, 0x8000, 0x8400},
         0x4001},
        {"deletion ending inside a line", 12, -2, 10, {0xCC00, 0x0400, 0x8000, 0x8C00}, 0x4005},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The pieces are written again for each case, because the call changes their flags in
        // place.
        SetPieces(pieces);
        EXPECT_EQ(Invalidate(c.offset, c.length), c.restart);
        EXPECT_EQ(PieceFlags(), c.flags);
        EXPECT_EQ(Blocks()[0].flags, c.block_flags);
    }
}

TEST_F(QuireTextBlocksTest, InvalidatingAValidBlockAnswersItsStart)
{
    // The second block starts at 20, which tells a text offset from one counted within the block:
    // the piece starts at 0, yet the answer is 20.
    SetText(mDocument, std::string(40, 'x'), {20, 20});
    StLockedDocument d(mDocument);
    auto* blocks = reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks));
    blocks[1].flags = kQuireBlockBuilt;
    auto* piece = reinterpret_cast<quire_line_piece*>(quire_memory_data(blocks[1].lines));
    piece[0].flags = 0xCC00;
    // The single line holds the edit; it is the block's first piece and the
    // invalidated pieces reach the end, so the block is built from scratch.
    EXPECT_EQ(quire_invalidate_block_lines(d.Get(), &blocks[1], 25, 1), 20);
    EXPECT_EQ(blocks[1].flags, 0x4001);
}

TEST_F(QuireTextBlocksTest, CharacterSetOfAStoredVersion)
{
    struct Case
    {
        std::uint32_t version;
        std::int32_t char_set;
    };
    // 0x00100000 without 0x00000100 gives 3, the reverse gives 2, and both or neither give 1. The
    // other bits set in these versions make no difference.
    for (const auto& c : {Case{0x10000001, 1}, Case{0x00100000, 3}, Case{0xF01000FF, 3},
                          Case{0x00000100, 2}, Case{0x00000101, 2}, Case{0x00100100, 1}})
        EXPECT_EQ(quire_char_set_of(c.version), c.char_set) << std::hex << c.version;
}

TEST_F(QuireTextBlocksTest, BlockTextGoesToUnitsAndBack)
{
    SetText(mDocument, "Script\xA5", {7});
    StLockedDocument d(mDocument);
    auto* block = reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks));
    // Each byte becomes one unit of the same value, so the count stays 7 while the record size
    // goes from 1 to 2.
    quire_block_text_to_utf16(d.Get(), block);
    EXPECT_EQ(quire_get_record_size(block->text), 2);
    ASSERT_EQ(quire_get_memory_count(block->text), 7);
    const auto* units = reinterpret_cast<std::uint16_t*>(quire_memory_data(block->text));
    EXPECT_EQ(units[0], 'S');
    EXPECT_EQ(units[6], 0xA5);

    // Units read back with a mark narrow to the bytes again.
    std::vector<std::uint16_t> marked{0xFFFE, 'S', 'c', 'r', 'i', 'p', 't', 0xA5};
    // The text has two-byte records at this point. Going back to one-byte records makes the count
    // of 16 mean bytes: the mark and seven units of two bytes each.
    quire_reset_memory(block->text, 1, 0);
    quire_set_memory_count(block->text, 16);
    std::memcpy(quire_memory_data(block->text), marked.data(), 16);
    quire_block_text_from_utf16(d.Get(), block);
    EXPECT_EQ(TextOf(*block), "Script\xA5");

    // Marked units on the way out lose the mark, swapped for 0xFEFF.
    std::vector<std::uint16_t> swapped{0xFEFF, 0x4100};
    // Four bytes hold the mark and one unit. The mark is dropped and the unit's bytes are swapped,
    // so a single 0x0041 remains of 0x4100.
    quire_set_memory_count(block->text, 4);
    std::memcpy(quire_memory_data(block->text), swapped.data(), 4);
    quire_block_text_to_utf16(d.Get(), block);
    ASSERT_EQ(quire_get_memory_count(block->text), 1);
    EXPECT_EQ(reinterpret_cast<std::uint16_t*>(quire_memory_data(block->text))[0], 0x0041);

    // Empty text has nothing to convert but must still change to two-byte records, or later code
    // would misread its record size.
    quire_set_memory_count(block->text, 0);
    quire_reset_memory(block->text, 1, 0);
    quire_block_text_to_utf16(d.Get(), block);
    EXPECT_EQ(quire_get_record_size(block->text), 2);
}

// A source file of bytes read through the document's read procedure.
std::string sSource;
// Copies the requested bytes from sSource and reports success with 0. Position and count are not
// checked against its size, so a test's blocks have to lie inside the string it assigned
// beforehand.
std::int32_t ReadSource(void* bytes, std::int16_t, std::int32_t* position, std::int32_t* count,
                        quire_file_ref)
{
    std::memcpy(bytes, sSource.data() + *position, *count);
    return 0;
}

TEST_F(QuireTextBlocksTest, TextIsLoadedOnDemandFromTheSourceFile)
{
    sSource = "....hello";
    StLockedDocument d(mDocument);
    auto* block = reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks));
    // The block made by the new document already owns text and lines, so they are released before
    // the record is initialized again.
    quire_dispose_text_block(block);
    quire_init_text_block(d.Get(), 0, nullptr, block, true);
    EXPECT_EQ(block->text, nullptr);
    block->end = 5;
    // The load position counts from the start of the file: four bytes are skipped, and the block's
    // length of 5 then yields \"hello\".
    block->load_position = 4;
    d->text_size = 5;
    quire_default_load_block_text(mDocument, block);
    EXPECT_EQ(block->text, nullptr); // no source file: nothing to read
    // Only the address matters, as a source file that is not null; ReadSource ignores the
    // argument.
    static int file = 0;
    d->source_file = &file;
    d->read_proc = ReadSource;
    quire_default_load_block_text(mDocument, block);
    ASSERT_NE(block->text, nullptr);
    EXPECT_EQ(TextOf(*block), "hello");
    EXPECT_EQ(quire_get_memory_id(block->text), d->memory_id);
}

TEST_F(QuireTextBlocksTest, FreeingMemoryReleasesOnlyTextThatCanBeReadAgain)
{
    sSource = std::string(900, 'r');
    SetText(mDocument, sSource, {300, 300, 300});
    quire_document_ref unsaved = quire_new_default_document(&mGlobals);
    SetText(unsaved, std::string(300, 'u'), {300});
    static int file = 0;
    {
        StLockedDocument d(mDocument);
        d->source_file = &file;
        d->read_proc = ReadSource;
        auto* blocks = reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks));
        blocks[0].load_flags = kQuireTextTouched; // edited: must stay
        blocks[0].flags = kQuireBlockRebuild;
        // Block 1 starts at 300 in the file too, so a later read finds the same bytes there.
        blocks[1].load_position = 300;
        blocks[1].flags = kQuireBlockRebuild; // visible, but its lines go anyway
        blocks[2].flags = kQuireBlockRebuild;
        quire_lock_memory(blocks[2].text); // in use: must stay
        StLockedDocument u(unsaved);
        reinterpret_cast<quire_text_block*>(quire_memory_data(u->text_blocks))->flags =
            kQuireBlockRebuild; // no source file to read it from again
        // The list is filled by hand with both documents, so that releasing memory has to visit
        // the unsaved one as well.
        mMemory.document_list = quire_new_memory(&mMemory, sizeof(quire_document_ref), 2, 0, true);
        auto* list =
            reinterpret_cast<quire_document_ref*>(quire_memory_data(mMemory.document_list));
        list[0] = unsaved;
        list[1] = mDocument;
    }
    // Block 1 alone qualifies: block 0 is edited, block 2 is locked and the other document has no
    // source file. Though 1 is passed, the block's whole text goes, hence 300.
    EXPECT_EQ(quire_free_document_memory(&mMemory, nullptr, 1), 300);
    auto blocks = Blocks();
    EXPECT_NE(blocks[0].text, nullptr);
    EXPECT_EQ(blocks[1].text, nullptr);
    EXPECT_NE(blocks[2].text, nullptr);
    // Gives back the lock the test took to mark this text as in use.
    quire_unlock_memory(blocks[2].text);
    quire_text_block kept{};
    quire_get_text_block(unsaved, 0, &kept, false);
    EXPECT_NE(kept.text, nullptr);
    // Hook entry 8 reads it back.
    quire_memory_ref text = nullptr;
    // Offset 450 lies in block 1, [300, 600), whose text was just released, so a pointer comes
    // back only if the text was loaded again.
    std::uint8_t* at = quire_get_text_ptr(mDocument, 450, &text, nullptr);
    ASSERT_NE(at, nullptr);
    EXPECT_EQ(*at, 'r');
    quire_unlock_memory(text);
    // Disposal takes a document off the list.
    quire_dispose_document(mDocument);
    EXPECT_EQ(quire_find_document(&mMemory, unsaved), 1);
    EXPECT_EQ(quire_get_memory_count(mMemory.document_list), 1);
    quire_dispose_document(unsaved);
    EXPECT_EQ(quire_get_memory_count(mMemory.document_list), 0);
    quire_dispose_memory(mMemory.document_list);
    // The list was disposed by the test that made it, and clearing the reference keeps later
    // disposals from using it.
    mMemory.document_list = nullptr;
    // The fixture's destructor disposes mDocument, so a live document has to replace the one
    // disposed above.
    mDocument = quire_new_default_document(&mGlobals);
}

TEST_F(QuireTextBlocksTest, LineCountsOfBuiltAndUnbuiltBlocks)
{
    SetText(mDocument, "one\rtwo\rthree\rfour", {8, 10});
    StLockedDocument d(mDocument);
    auto* blocks = reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks));
    // Block 0 built: a paragraph line, a hidden piece, a wrapped line.
    blocks[0].flags = kQuireBlockBuilt | kQuireBlockRecount;
    quire_set_memory_count(blocks[0].lines, 4);
    auto* pieces = reinterpret_cast<quire_line_piece*>(quire_memory_data(blocks[0].lines));
    pieces[0] = {0, 0, 0, 0xCE00, 0, {}};
    pieces[1] = {4, 0, 0, 0x0C02, 0, {}};
    pieces[2] = {6, 0, 0, 0x8C00, 0, {}};
    pieces[3] = {0, 0, 0, 0xFFFF, 0, {}};
    // Block 0 is counted first, because the totals before block 1 build on its result.
    quire_count_block_lines(d.Get(), 0);
    EXPECT_EQ(blocks[0].line_count, 2);
    // The text of block 0 has two paragraph ends, but a built block is counted from its pieces,
    // and just the first of them ends a paragraph.
    EXPECT_EQ(blocks[0].par_count, 1);
    EXPECT_EQ(blocks[0].flags & kQuireBlockRecount, 0);
    // Block 1 not built: its paragraph ends.
    quire_count_block_lines(d.Get(), 1);
    // Without built lines the text itself is counted: \"three\\rfour\" has one paragraph end,
    // which serves for both counts.
    EXPECT_EQ(blocks[1].line_count, 1);
    EXPECT_EQ(blocks[1].par_count, 1);
    EXPECT_EQ(blocks[1].lines_before, 2);
    EXPECT_EQ(blocks[1].pars_before, 1);
}

} // namespace
