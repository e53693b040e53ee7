#include "QuireDeletion.h"
#include "QuireDocuments.h"
#include "QuireEditTestSupport.h"
#include "QuireInsertion.h"
#include "QuireTextBlocks.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::int32_t DeclineSplit(quire_document_ref, quire_text_block*)
{
    return 0;
}

class QuireBlockLimitTest : public QuireEngineFixture
{
protected:
    void SetUp() override { mDocument = quire_new_default_document(&mGlobals); }
    void TearDown() override { quire_dispose_document(mDocument); }

    void DeclineSplits()
    {
        quire_hook_record hooks{};
        quire_get_hooks(mDocument, &hooks);
        hooks.split_point = DeclineSplit;
        quire_set_hooks(mDocument, &hooks, false);
    }

    std::vector<std::int32_t> BlockSizes()
    {
        StLockedDocument d(mDocument);
        std::vector<std::int32_t> sizes;
        const auto* blocks = quire_records_of<quire_text_block>(d->text_blocks);
        for (std::int32_t i = 0; i < quire_get_memory_count(d->text_blocks); ++i) {
            sizes.push_back(blocks[i].end - blocks[i].start);
            if (i > 0) {
                EXPECT_EQ(blocks[i].start, blocks[i - 1].end);
            }
        }
        return sizes;
    }

    // Asks for a block through a public entry point.
    void Touch()
    {
        quire_text_block block{};
        quire_get_text_block(mDocument, 0, &block, true);
    }

    quire_document_ref mDocument = nullptr;
};

TEST_F(QuireBlockLimitTest, ADeclinedSplitIsForcedUntilEveryBlockFits)
{
    DeclineSplits();
    const std::string text(40000, 'a');
    SetText(mDocument, text, {40000});
    Touch();
    const std::vector<std::int32_t> sizes = BlockSizes();
    EXPECT_GE(sizes.size(), 4u);
    for (const std::int32_t size : sizes)
        EXPECT_LE(size, 10240);
    EXPECT_EQ(QuireDocumentText(mDocument), text);
}

TEST_F(QuireBlockLimitTest, TheLimitNeverExceedsWhatAPieceStartCanHold)
{
    mGlobals.limits[kQuireMaxBlockSize] = 50000;
    DeclineSplits();
    SetText(mDocument, std::string(70000, 'b'), {70000});
    {
        StLockedDocument d(mDocument);
        EXPECT_EQ(quire_block_size_limit(d.Get()), 32767);
    }
    Touch();
    for (const std::int32_t size : BlockSizes())
        EXPECT_LE(size, 32767);
}

TEST_F(QuireBlockLimitTest, AForcedSplitFallsOnACharacterStart)
{
    DeclineSplits();
    std::string text(12000, 'c');
    text[10239] = 0x01; // continues the character before it
    text[10240] = 0x01;
    SetText(mDocument, text, {12000});
    Touch();
    EXPECT_EQ(BlockSizes(), (std::vector<std::int32_t>{10238, 1762}));
}

TEST_F(QuireBlockLimitTest, NothingMovesWhileTheBlockListIsLocked)
{
    SetText(mDocument, std::string(20000, 'd'), {20000});
    StLockedDocument d(mDocument);
    quire_find_text_block(d.Get(), 0, nullptr, false);
    EXPECT_FALSE(quire_split_long_blocks(d.Get()));
    quire_unlock_memory(d->text_blocks);
    EXPECT_TRUE(quire_split_long_blocks(d.Get()));
    EXPECT_FALSE(quire_split_long_blocks(d.Get())) << "it repeats until nothing changes";
}

TEST_F(QuireBlockLimitTest, ABlockLeftLongByAnInsertionWithoutRepackIsSplitAtTheNextEntry)
{
    quire_set_extended_attributes(mDocument, kQuireNoInsertRepack);
    QuireInsertData(mDocument, std::string(15000, 'e'), 0);
    EXPECT_EQ(BlockSizes(), (std::vector<std::int32_t>{15000}));
    Touch();
    for (const std::int32_t size : BlockSizes())
        EXPECT_LE(size, 10240);
    EXPECT_EQ(quire_get_text_size(mDocument), 15000);
}

// The block search halves and the repack starts at the lowest edited block:
// after edits anywhere, in blocks far smaller than a script's, every offset
// still finds the block that holds it and a repack leaves no block too long,
// empty or waiting to merge, however far from the text's end the edit was.
TEST_F(QuireBlockLimitTest, EditsAnywhereKeepEveryOffsetInItsBlock)
{
    mGlobals.limits[kQuireMaxBlockSize] = 64;
    std::mt19937 random(20261215);
    std::string model;
    for (int step = 0; step < 600; ++step) {
        const auto size = static_cast<std::int32_t>(model.size());
        const auto at = static_cast<std::int32_t>(random() % (size + 1));
        if (size < 200 || random() % 3 != 0) {
            std::string piece(1 + random() % 120, 'a' + static_cast<char>(step % 26));
            for (char& c : piece)
                if (random() % 9 == 0)
                    c = '\r';
            quire_insert_text(mDocument, piece.data(), static_cast<std::int32_t>(piece.size()), at,
                              kQuireDataInsert, 0, 0);
            model.insert(static_cast<std::size_t>(at), piece);
        } else {
            const std::int32_t range[2] = {
                at,
                std::min<std::int32_t>(size, at + 1 + static_cast<std::int32_t>(random() % 150))};
            quire_delete_text(mDocument, range, 0);
            model.erase(static_cast<std::size_t>(range[0]),
                        static_cast<std::size_t>(range[1] - range[0]));
        }
        if (step % 7 == 0)
            quire_repack_text_blocks(mDocument);

        StLockedDocument d(mDocument);
        const auto* blocks = quire_records_of<quire_text_block>(d->text_blocks);
        const std::int32_t count = quire_get_memory_count(d->text_blocks);
        for (std::int32_t i = 0; i < count; ++i) {
            if (blocks[i].end == blocks[i].start)
                continue;
            for (const std::int32_t offset : {blocks[i].start, blocks[i].end - 1}) {
                std::int32_t index = -1;
                quire_find_text_block(d.Get(), offset, &index, false);
                quire_unlock_memory(d->text_blocks);
                ASSERT_EQ(index, i) << "offset " << offset << " at step " << step;
            }
        }
    }
    quire_repack_text_blocks(mDocument);
    const std::vector<std::int32_t> sizes = BlockSizes();
    for (const std::int32_t size : sizes) {
        EXPECT_LE(size, 64);
        EXPECT_GT(size, 0);
    }
    {
        StLockedDocument d(mDocument);
        const auto* blocks = quire_records_of<quire_text_block>(d->text_blocks);
        for (std::int32_t i = 0; i + 1 < quire_get_memory_count(d->text_blocks); ++i)
            EXPECT_FALSE(blocks[i].flags & kQuireBlockMerge) << "block " << i;
    }
    EXPECT_EQ(QuireDocumentText(mDocument), model);
}

// Edits that put back what they change, as a save's objects put into the
// text for its write and taken out after: held, the block they overfill is
// not split, and their end gives back the change count, so the document is
// as they found them. Unheld, the second edit splits the block for good; an
// end that could not put everything back keeps the count of the edits.
TEST_F(QuireBlockLimitTest, PassingEditsLeaveTheBlocksAndTheChangeCountAsTheyFoundThem)
{
    struct Case
    {
        bool held;
        bool putBack;
        bool blocksKept;
        std::int32_t changesAdded;
    };
    for (const Case& c :
         {Case{false, false, false, 4}, Case{true, true, true, 0}, Case{true, false, true, 4}}) {
        SCOPED_TRACE(std::string(c.held ? "held" : "unheld") + (c.putBack ? ", put back" : ""));
        quire_dispose_document(mDocument);
        mDocument = quire_new_default_document(&mGlobals);
        mGlobals.limits[kQuireMaxBlockSize] = 64;
        const std::string text = std::string(63, 'a') + "\r" + std::string(39, 'b') + "\r";
        SetText(mDocument, text, {64, 40});
        const std::int32_t changes = quire_get_change_counter(mDocument);
        quire_passing_edits found{};
        if (c.held)
            found = quire_begin_passing_edits(mDocument);
        QuireInsertData(mDocument, "[]", 10);
        QuireInsertData(mDocument, "[]", 30);
        for (const std::int32_t at : {30, 10}) {
            const std::int32_t range[2] = {at, at + 2};
            quire_delete_text(mDocument, range, 0);
        }
        if (c.held)
            quire_end_passing_edits(mDocument, found, c.putBack);
        EXPECT_EQ(QuireDocumentText(mDocument), text);
        EXPECT_EQ(BlockSizes() == std::vector<std::int32_t>({64, 40}), c.blocksKept);
        EXPECT_EQ(quire_get_change_counter(mDocument) - changes, c.changesAdded);
        // The hold is over: the next edit splits an overfilled block again.
        QuireInsertData(mDocument, "[]", 10);
        QuireInsertData(mDocument, "[]", 30);
        for (const std::int32_t size : BlockSizes())
            EXPECT_LE(size, 66);
        EXPECT_GT(BlockSizes().size(), 2u);
    }
}

} // namespace
