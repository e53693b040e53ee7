#include "QuireEditTestSupport.h"
#include "QuireInsertion.h"
#include "QuireTextBlocks.h"

#include <gtest/gtest.h>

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
            if (i > 0)
                EXPECT_EQ(blocks[i].start, blocks[i - 1].end);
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

} // namespace
