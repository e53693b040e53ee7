#include "QuirePositions.h"

#include "QuireAttributes.h"
#include "QuireDeletion.h"
#include "QuireEngineTestSupport.h"
#include "QuireInsertion.h"
#include "QuireMeasureTestSupport.h"
#include "QuireRuns.h"
#include "QuireTextBlocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

class QuirePositionsTest : public QuireEngineFixture
{
protected:
    QuirePositionsTest()
    {
        QuireUseTestMeasuring(&mGlobals);
        mDocument = quire_new_default_document(&mGlobals);
    }
    ~QuirePositionsTest() override { quire_dispose_document(mDocument); }

    quire_text_block* Block(StLockedDocument& d, std::int32_t index = 0)
    {
        return reinterpret_cast<quire_text_block*>(quire_memory_data(d->text_blocks)) + index;
    }

    // The block's positions and types, read through the cache and released.
    std::vector<std::int32_t> Positions(std::int32_t index = 0,
                                        std::vector<std::uint16_t>* types = nullptr)
    {
        StLockedDocument d(mDocument);
        quire_text_block* block = Block(d, index);
        quire_memory_ref positions = nullptr;
        quire_memory_ref types_ref = nullptr;
        const std::int32_t* p = quire_get_block_positions(d.Get(), block, &positions, &types_ref);
        const std::int32_t length = block->end - block->start;
        std::vector<std::int32_t> answer(p, p + length + 1);
        if (types) {
            const auto* t = reinterpret_cast<const std::uint16_t*>(quire_memory_data(types_ref));
            types->assign(t, t + length);
        }
        quire_unlock_memory(positions);
        quire_unlock_memory(types_ref);
        quire_release_positions(d.Get(), positions);
        return answer;
    }

    // Inserts bytes into block 0's text as insertion would, then patches the
    // cache.
    void Insert(std::int32_t offset, const std::string& bytes)
    {
        StLockedDocument d(mDocument);
        quire_text_block* block = Block(d);
        std::memcpy(
            quire_insert_records(block->text, offset, static_cast<std::int32_t>(bytes.size())),
            bytes.data(), bytes.size());
        quire_unlock_memory(block->text);
        block->end += static_cast<std::int32_t>(bytes.size());
        d->text_size += static_cast<std::int32_t>(bytes.size());
        auto* run = reinterpret_cast<quire_run*>(quire_memory_data(d->style_runs));
        run[quire_get_memory_count(d->style_runs) - 1].offset +=
            static_cast<std::int32_t>(bytes.size());
        quire_insert_block_positions(d.Get(), block, offset,
                                     static_cast<std::int32_t>(bytes.size()));
    }

    void Delete(std::int32_t offset, std::int32_t count)
    {
        StLockedDocument d(mDocument);
        quire_text_block* block = Block(d);
        quire_delete_records(block->text, offset, count);
        block->end -= count;
        d->text_size -= count;
        auto* run = reinterpret_cast<quire_run*>(quire_memory_data(d->style_runs));
        run[quire_get_memory_count(d->style_runs) - 1].offset -= count;
        quire_delete_block_positions(d.Get(), block, offset, count);
    }

    // Measured afresh, ignoring the cache.
    std::vector<std::int32_t> Remeasured()
    {
        {
            StLockedDocument d(mDocument);
            quire_forget_doc_positions(d.Get());
        }
        return Positions();
    }

    quire_document_ref mDocument;
};

TEST_F(QuirePositionsTest, EmptyBlockHasOnePositionZero)
{
    std::vector<std::uint16_t> types;
    EXPECT_EQ(Positions(0, &types), std::vector<std::int32_t>{0});
    EXPECT_TRUE(types.empty());
}

TEST_F(QuirePositionsTest, BlockIsMeasuredOnceWhileCached)
{
    SetText(mDocument, "hi there\r", {9});
    std::vector<std::uint16_t> types;
    EXPECT_EQ(Positions(0, &types),
              (std::vector<std::int32_t>{0, 7, 10, 17, 24, 31, 38, 45, 52, 59}));
    EXPECT_EQ(types[2], kQuireTypeBlank);
    EXPECT_EQ(types[8], kQuireTypeParEnd | kQuireTypeControl);
    const auto measured = QuireTestMeasured();
    Positions();
    EXPECT_EQ(QuireTestMeasured().calls, measured.calls);
}

TEST_F(QuirePositionsTest, AChangeOfSizeIsMeasuredAgainNotTakenFromTheCache)
{
    SetText(mDocument, "ab cd\r", {6});
    const auto small = Positions(); // cached at the default size
    quire_style_info style{};
    quire_style_info mask{};
    style.point_size = 24 << 16;
    mask.point_size = -1;
    const std::int32_t range[2] = {0, 2};
    quire_set_style_info(mDocument, range, &style, &mask, 0);
    const auto changed = Positions();
    EXPECT_NE(changed, small);
    EXPECT_EQ(changed, Remeasured());
}

TEST_F(QuirePositionsTest, HiddenBlockHasAllPositionsZero)
{
    SetText(mDocument, "abc", {3});
    {
        StLockedDocument d(mDocument);
        d->attributes |= kQuireHideText;
        auto* styles = reinterpret_cast<quire_style_info*>(quire_memory_data(d->style_table));
        styles[0].styles[kQuireHidden] = 1;
    }
    EXPECT_EQ(Positions(), (std::vector<std::int32_t>{0, 0, 0, 0}));
}

TEST_F(QuirePositionsTest, InsertionPatchesTheCacheInsteadOfMeasuringTheBlock)
{
    const std::string text(300, 'x');
    SetText(mDocument, text, {300});
    const auto before = Positions();
    QuireTestMeasured() = {};
    Insert(100, "iab"); // widths 3 + 7 + 7
    // Only the three new bytes were measured (and the "W" that sizes chunks).
    EXPECT_EQ(QuireTestMeasured().bytes, 3 + 1);
    const auto after = Positions();
    EXPECT_EQ(QuireTestMeasured().bytes, 3 + 1);
    ASSERT_EQ(after.size(), before.size() + 3);
    for (int i = 0; i <= 100; ++i)
        EXPECT_EQ(after[i], before[i]) << i;
    for (std::size_t i = 101; i < before.size(); ++i)
        EXPECT_EQ(after[i + 3], before[i] + 17) << i;
    EXPECT_EQ(after, Remeasured());
}

// Through the engine's own edits: the edited block is patched, the blocks
// after it keep their cached positions under their moved starts, and nothing
// is measured again but the new bytes.
TEST_F(QuirePositionsTest, EditsKeepTheCacheOfEveryBlockInStep)
{
    SetText(mDocument, std::string(40, 'x') + std::string(30, 'y') + std::string(20, 'z'),
            {40, 30, 20});
    for (std::int32_t block = 0; block < 3; ++block)
        Positions(block);
    const std::vector<std::int32_t> second = Positions(1);
    const std::vector<std::int32_t> third = Positions(2);

    QuireTestMeasured() = {};
    quire_insert_text(mDocument, "iab", 3, 10, kQuireDataInsert, 0, 0);
    EXPECT_EQ(Positions(1), second);
    EXPECT_EQ(Positions(2), third);
    const std::vector<std::int32_t> first = Positions(0);
    EXPECT_EQ(first.size(), 41u + 3u);
    EXPECT_EQ(first[13], first[10] + 3 + 7 + 7);
    EXPECT_EQ(QuireTestMeasured().bytes, 3 + 1) << "only the new bytes and the sizing W";

    const std::int32_t range[2] = {45, 60}; // inside the second block
    quire_delete_text(mDocument, range, 0);
    EXPECT_EQ(Positions(1).size(), 30u - 15u + 1u);
    EXPECT_EQ(Positions(2), third);
    EXPECT_EQ(QuireTestMeasured().bytes, 3 + 1) << "a deletion measures nothing";
    for (std::int32_t block = 0; block < 3; ++block) {
        const std::vector<std::int32_t> cached = Positions(block);
        {
            StLockedDocument d(mDocument);
            quire_forget_doc_positions(d.Get());
        }
        EXPECT_EQ(cached, Positions(block)) << "block " << block;
    }
}

// A block joined to the next starts where it did: the measurement cached
// for it alone is not patched as if it were the joined block's (written
// past its end before), but measured again.
TEST_F(QuirePositionsTest, ABlockJoinedToTheNextIsMeasuredAgainNotPatched)
{
    for (const bool insert : {true, false}) {
        SCOPED_TRACE(insert ? "insertion" : "deletion");
        SetText(mDocument, std::string(40, 'x') + std::string(3000, 'y') + std::string(20, 'z'),
                {40, 3000, 20});
        Positions(0);
        Positions(1);
        {
            StLockedDocument d(mDocument);
            Block(d, 0)->flags |= kQuireBlockMerge;
        }
        ASSERT_TRUE(quire_repack_text_blocks(mDocument));
        if (insert)
            quire_insert_text(mDocument, "iab", 3, 3000, kQuireDataInsert, 0, 0);
        else {
            const std::int32_t range[2] = {2900, 3000};
            quire_delete_text(mDocument, range, 0);
        }
        const std::vector<std::int32_t> cached = Positions(0);
        EXPECT_EQ(cached.size(), insert ? 3044u : 2941u);
        EXPECT_EQ(cached, Remeasured());
    }
}

TEST_F(QuirePositionsTest, InsertionAtTheEndAndDeletionKeepWidths)
{
    SetText(mDocument, "abcdef", {6});
    Positions();
    Insert(6, "ii");
    EXPECT_EQ(Positions(), (std::vector<std::int32_t>{0, 7, 14, 21, 28, 35, 42, 45, 48}));
    Delete(1, 3); // "bcd"
    EXPECT_EQ(Positions(), (std::vector<std::int32_t>{0, 7, 14, 21, 24, 27}));
    EXPECT_EQ(Positions(), Remeasured());
}

TEST_F(QuirePositionsTest, InsertionInsideAMultiByteCharacterClearsTheSlot)
{
    SetText(mDocument,
            "ab\x01"
            "cd",
            {5});
    {
        // 0x01 continues the character before it.
        StLockedDocument d(mDocument);
        reinterpret_cast<quire_style_info*>(quire_memory_data(d->style_table))->procs.char_info =
            QuireTestCharInfo;
    }
    Positions();
    {
        StLockedDocument d(mDocument);
        quire_text_block* block = Block(d);
        // The new byte lands where a continuation byte begins.
        std::memcpy(quire_insert_records(block->text, 2, 1), "\x01", 1);
        quire_unlock_memory(block->text);
        block->end += 1;
        quire_insert_block_positions(d.Get(), block, 2, 1);
        EXPECT_EQ(quire_find_position_slot(d.Get(), block, nullptr, nullptr, true, false), nullptr);
    }
}

TEST_F(QuirePositionsTest, EditOfAHeldSlotIsNotPatchedAndNotReusedStale)
{
    SetText(mDocument, "abcdef", {6});
    StLockedDocument d(mDocument);
    quire_text_block* block = Block(d);
    quire_memory_ref held = nullptr;
    quire_get_block_positions(d.Get(), block, &held, nullptr);
    quire_unlock_memory(held);
    d.Get()->attributes |= 0; // the holder keeps using its arrays meanwhile
    std::memcpy(quire_insert_records(block->text, 0, 1), "i", 1);
    quire_unlock_memory(block->text);
    block->end += 1;
    quire_insert_block_positions(d.Get(), block, 0, 1);
    // A new reader measures the edited block instead of taking the held one.
    quire_memory_ref fresh = nullptr;
    const std::int32_t* p = quire_get_block_positions(d.Get(), block, &fresh, nullptr);
    EXPECT_NE(fresh, held);
    EXPECT_EQ(p[1], 3);
    EXPECT_EQ(p[7], 45);
    quire_unlock_memory(fresh);
    quire_release_positions(d.Get(), fresh);
    quire_release_positions(d.Get(), held);
    for (const auto& slot : mGlobals.position_slots)
        EXPECT_EQ(slot.use_count, 0);
}

TEST_F(QuirePositionsTest, FourthHeldBlockIsMeasuredIntoATemporaryReference)
{
    SetText(mDocument, "aaaabbbbccccdddd", {4, 4, 4, 4});
    StLockedDocument d(mDocument);
    quire_memory_ref held[4] = {};
    for (int i = 0; i < 4; ++i) {
        const std::int32_t* p = quire_get_block_positions(d.Get(), Block(d, i), &held[i], nullptr);
        EXPECT_EQ(p[4], 28) << i;
        quire_unlock_memory(held[i]);
    }
    for (const auto& slot : mGlobals.position_slots)
        EXPECT_NE(slot.positions, held[3]);
    const int live = LiveBlocks();
    quire_release_positions(d.Get(), held[3]);
    EXPECT_EQ(LiveBlocks(), live - 2); // positions and types disposed
    for (int i = 0; i < 3; ++i)
        quire_release_positions(d.Get(), held[i]);
}

// A block measured into a full cache takes the slot answered longest ago,
// so a build keeps its own block's measurement while it looks into the
// blocks after it.
TEST_F(QuirePositionsTest, AFullCacheGivesUpTheBlockAnsweredLongestAgo)
{
    SetText(mDocument, "aaaabbbbccccdddd", {4, 4, 4, 4});
    for (const std::int32_t block : {0, 1, 2, 0, 3})
        Positions(block);
    const auto measured = QuireTestMeasured().calls;
    Positions(0);
    Positions(3);
    EXPECT_EQ(QuireTestMeasured().calls, measured) << "blocks 0 and 3 stay cached";
    Positions(1);
    EXPECT_GT(QuireTestMeasured().calls, measured) << "block 1 was given up";
}

TEST_F(QuirePositionsTest, ForgettingClearsOnlyTheDocumentsOrBlocksSlots)
{
    SetText(mDocument, "aaaabbbb", {4, 4});
    Positions(0);
    Positions(1);
    quire_document_ref other = quire_new_default_document(&mGlobals);
    SetText(other, "zz", {2});
    {
        StLockedDocument o(other);
        quire_memory_ref ref = nullptr;
        quire_get_block_positions(
            o.Get(), reinterpret_cast<quire_text_block*>(quire_memory_data(o->text_blocks)), &ref,
            nullptr);
        quire_unlock_memory(ref);
        quire_release_positions(o.Get(), ref);
    }
    StLockedDocument d(mDocument);
    quire_forget_block_positions(d.Get(), Block(d, 1));
    EXPECT_NE(quire_find_position_slot(d.Get(), Block(d, 0), nullptr, nullptr, true, false),
              nullptr);
    quire_release_positions(d.Get(), mGlobals.position_slots[0].positions);
    EXPECT_EQ(quire_find_position_slot(d.Get(), Block(d, 1), nullptr, nullptr, true, false),
              nullptr);
    quire_forget_doc_positions(d.Get());
    int held = 0;
    for (const auto& slot : mGlobals.position_slots)
        held += slot.block_start != -1;
    EXPECT_EQ(held, 1); // the other document's
    quire_dispose_document(other);
}

TEST_F(QuirePositionsTest, DisposedDocumentLeavesNoPositionsForItsSuccessor)
{
    quire_document_ref other = quire_new_default_document(&mGlobals);
    SetText(other, "zzzz", {4});
    std::int32_t id = 0;
    {
        StLockedDocument o(other);
        id = o->memory_id;
        quire_memory_ref ref = nullptr;
        quire_get_block_positions(
            o.Get(), reinterpret_cast<quire_text_block*>(quire_memory_data(o->text_blocks)), &ref,
            nullptr);
        quire_unlock_memory(ref);
        quire_release_positions(o.Get(), ref);
    }
    quire_dispose_document(other);
    for (const auto& slot : mGlobals.position_slots) {
        EXPECT_NE(slot.doc_id, id);
        EXPECT_EQ(slot.block_start, -1);
    }
}

TEST_F(QuirePositionsTest, PieceEndingALineDropsTrailingBlanksUnlessLeftAligned)
{
    SetText(mDocument, "ab  cd", {6});
    StLockedDocument d(mDocument);
    quire_text_block* block = Block(d);
    quire_set_memory_count(block->lines, 3);
    auto* pieces = reinterpret_cast<quire_line_piece*>(quire_memory_data(block->lines));
    pieces[0] = {0, 0, 0, 0x8C00, 0, {}};
    pieces[1] = {4, 0, 0, 0x8C00, 0, {}};
    pieces[2] = {6, 0, 0, kQuirePieceTerminator, 0, {}};
    auto measure = [&] {
        quire_memory_ref ref = quire_measure_piece(d.Get(), block, &pieces[0], 4, 0, 0);
        const auto* p = reinterpret_cast<const std::int32_t*>(quire_memory_data(ref));
        std::vector<std::int32_t> answer(p, p + 5);
        quire_dispose_memory(ref);
        return answer;
    };
    EXPECT_EQ(measure(), (std::vector<std::int32_t>{0, 7, 14, 21, 28}));
    reinterpret_cast<par_info*>(quire_memory_data(d->par_table))->justification = 1;
    EXPECT_EQ(measure(), (std::vector<std::int32_t>{0, 7, 14, 14, 14}));
    pieces[0].flags |= kQuirePieceParEnd; // a paragraph's last line keeps them
    EXPECT_EQ(measure(), (std::vector<std::int32_t>{0, 7, 14, 21, 28}));
}

TEST_F(QuirePositionsTest, CharsPerMeasureFollowsTheWidthOfW)
{
    SetText(mDocument, "a", {1});
    StLockedDocument d(mDocument);
    quire_style_walker walker{};
    quire_prepare_style_walk(d.Get(), 0, &walker, false);
    quire_style_info style = *walker.style;
    walker.style = &style;
    struct Case
    {
        std::int32_t points;
        std::int32_t expected;
    };
    // 40 pt: 32500 / 24; 12 pt: 4642 is cut to 4096; 2 pt: width 1 counts as 6.
    for (const Case c : {Case{40, 1354}, Case{100, 541}, Case{12, 4096}, Case{2, 4096}}) {
        style.point_size = c.points << 16;
        EXPECT_EQ(quire_chars_per_measure(d.Get(), &walker), c.expected) << c.points;
    }
    quire_prepare_style_walk(d.Get(), 0, nullptr, false);
}

TEST_F(QuirePositionsTest, LongBlocksAreMeasuredInChunks)
{
    SetText(mDocument, std::string(10000, 'x'), {10000});
    const auto positions = Positions();
    EXPECT_EQ(positions[10000], 70000);
    // Every byte once, in three chunks of at most 4,096, and the sizing W
    // once for the style the chunks share.
    EXPECT_EQ(QuireTestMeasured().bytes, 10000 + 1);
    EXPECT_EQ(QuireTestMeasured().calls, 3 + 1);
}

// A style of 100 points measures 541 bytes a chunk: a block of 3,000 is
// measured in six chunks.
class QuirePartMeasuredTest : public QuirePositionsTest
{
protected:
    void Big(const std::string& text)
    {
        SetText(mDocument, text, {static_cast<std::int32_t>(text.size())});
        quire_style_info style{};
        quire_style_info mask{};
        style.point_size = 100 << 16;
        mask.point_size = -1;
        const std::int32_t range[2] = {0, static_cast<std::int32_t>(text.size())};
        quire_set_style_info(mDocument, range, &style, &mask, 0);
        StLockedDocument d(mDocument);
        quire_forget_doc_positions(d.Get());
    }

    // Opens block 0's positions, measures them to at least count bytes and
    // lets them go; the bytes measured, -1 for all of them.
    std::int32_t MeasureTo(std::int32_t count)
    {
        StLockedDocument d(mDocument);
        quire_text_block* block = Block(d);
        quire_memory_ref positions = nullptr;
        quire_memory_ref types = nullptr;
        quire_measure_progress own;
        quire_measure_progress* progress = nullptr;
        std::int32_t* p =
            quire_open_block_positions(d.Get(), block, &positions, &types, &own, &progress);
        quire_measure_block_to(d.Get(), block, p,
                               reinterpret_cast<std::uint16_t*>(quire_memory_data(types)),
                               *progress, count);
        const std::int32_t measured = progress->measured;
        quire_unlock_memory(positions);
        quire_unlock_memory(types);
        quire_release_positions(d.Get(), positions);
        return measured;
    }
};

// Measuring asked for part of a block stops at the first chunk's end past
// it; taken up again it measures only the rest, each byte once, and gives
// the positions measuring the whole block at once gives. A tab measured
// has the block measured whole: its width may hang on the text after it.
TEST_F(QuirePartMeasuredTest, MeasuringTakenUpWhereItStoppedGivesTheWholeBlocksPositions)
{
    struct Case
    {
        const char* name;
        std::int32_t tab_at; // -1: none
        std::int32_t asked;
        std::int32_t measured;
    };
    for (const Case c : {Case{"a chunk", -1, 10, 541}, Case{"two chunks", -1, 600, 1082},
                         Case{"to the end", -1, 3000, -1}, Case{"a tab", 100, 10, -1},
                         Case{"a tab past the first", 700, 10, 541}}) {
        std::string text(3000, 'x');
        if (c.tab_at >= 0)
            text[static_cast<std::size_t>(c.tab_at)] = '\t';
        Big(text);
        const auto before = QuireTestMeasured();
        EXPECT_EQ(MeasureTo(c.asked), c.measured) << c.name;
        const auto whole = Positions();
        // Each byte once, and the sizing W once a measuring.
        EXPECT_LE(QuireTestMeasured().bytes - before.bytes, 3000 + 2) << c.name;
        EXPECT_EQ(whole, Remeasured()) << c.name;
    }
}

// An edit of a block measured in part has it measured again whole, from
// its start: positions patched past a part measurement would be taken up
// from chunks no longer where measuring the whole block cuts them.
TEST_F(QuirePartMeasuredTest, AnEditOfAPartMeasuredBlockMeasuresItAgainWhole)
{
    Big(std::string(3000, 'x'));
    ASSERT_EQ(MeasureTo(10), 541);
    Insert(100, "ab");
    const auto before = QuireTestMeasured();
    const auto positions = Positions();
    EXPECT_GE(QuireTestMeasured().bytes - before.bytes, 3002);
    EXPECT_EQ(positions, Remeasured());
}

} // namespace
