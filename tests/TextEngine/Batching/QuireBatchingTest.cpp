/*
 * Checks insertion batches, which gather pieces of text with their styles, fonts and paragraph
 * formats and put them into the document only when the batch ends. The order is to begin at an
 * offset, add pieces, then end, choosing whether the caret lands before or after the new text. The
 * helpers look into the open batch to check its blocks and runs before they are merged, and into
 * the document to check the result. Without an open batch the same insert call replaces the
 * selection at once. Embedded items follow both routes as the two characters "[]" in a style that
 * refers to the item's record.
 */
#include "QuireBatching.h"
#include "QuireAttributeTestSupport.h"
#include "QuireDeletion.h"
#include "QuireEmbeds.h"
#include "QuireInsertBatch.h"
#include "QuireRecordAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The embed procedure is a plain function with no way to reach the test object, so its messages
// are collected here. The embed fixture empties the list before each test.
std::vector<std::int32_t> gEmbedMessages;

std::int32_t CountingEmbedProc(quire_document_ref document, quire_memory_ref record,
                               std::int32_t type, std::int32_t message, std::int32_t reference,
                               std::intptr_t parameter1, std::intptr_t parameter2)
{
    // The message is noted and then passed on, so the item still gets its default handling.
    gEmbedMessages.push_back(message);
    return quire_default_embed_proc(document, record, type, message, reference, parameter1,
                                    parameter2);
}

class QuireBatchingTest : public QuireAttributeFixture
{
protected:
    // Passing null for the style, font or paragraph leaves that choice to the batch, which goes on
    // with what it has. The length comes from the string, so embedded return characters travel as
    // they are.
    void Add(const std::string& text, const quire_style_info* style = nullptr,
             const par_info* par = nullptr, const quire_font_info* font = nullptr)
    {
        quire_batch_insert(mDocument, text.data(), static_cast<std::int32_t>(text.size()), font,
                           style, par, 0);
    }

    // The sizes of the open batch's blocks.
    std::vector<std::int32_t> BatchBlockSizes()
    {
        // Needs an open batch: the records are read straight from the document's batch list, which
        // is null once an empty batch has ended.
        StLockedDocument d(mDocument);
        const auto* batch = quire_records_of<quire_insert_batch>(d->insertion_batches);
        std::vector<std::int32_t> sizes;
        const auto* blocks = quire_records_of<quire_text_block>(batch->blocks);
        for (std::int32_t i = 0; i < quire_get_memory_count(batch->blocks); ++i)
            sizes.push_back(blocks[i].end - blocks[i].start);
        return sizes;
    }

    std::vector<quire_run> BatchStyleRuns()
    {
        StLockedDocument d(mDocument);
        const auto* batch = quire_records_of<quire_insert_batch>(d->insertion_batches);
        const auto* runs = quire_records_of<quire_run>(batch->style_runs);
        // The runs are copied out, so the result stays usable after the lock is released and the
        // batch has gone.
        return {runs, runs + quire_get_memory_count(batch->style_runs)};
    }

    std::int32_t CaretOffset()
    {
        StLockedDocument d(mDocument);
        return quire_records_of<quire_selection_record>(d->selections)[0].offset;
    }

    // Collects the block sizes and, on the way, checks two rules of the block table: a block's
    // text holds exactly end - start characters, and blocks follow one another without gaps.
    std::vector<std::int32_t> DocumentBlockSizes()
    {
        StLockedDocument d(mDocument);
        std::vector<std::int32_t> sizes;
        const auto* blocks = quire_records_of<quire_text_block>(d->text_blocks);
        for (std::int32_t i = 0; i < quire_get_memory_count(d->text_blocks); ++i) {
            sizes.push_back(blocks[i].end - blocks[i].start);
            EXPECT_EQ(quire_get_memory_count(blocks[i].text), sizes.back());
            if (i > 0) {
                EXPECT_EQ(blocks[i].start, blocks[i - 1].end);
            }
        }
        return sizes;
    }

    // Only the size is filled in. A batch takes a whole style with no mask, so the remaining
    // fields apply as zeros.
    static quire_style_info Sized(std::int32_t points)
    {
        quire_style_info style{};
        style.point_size = points << 16;
        return style;
    }
};

TEST_F(QuireBatchingTest, BlocksGrowPastThreeQuartersOnlyUntilTheNextParagraphEnd)
{
    quire_begin_insert_batch(mDocument, 0);
    Add(std::string(20000, 'a'));
    EXPECT_EQ(BatchBlockSizes(), (std::vector<std::int32_t>{20000})) << "no paragraph end";
    // The first block is already overfull, so it takes text only through the next return: "xy\r"
    // brings it to 20003. The remaining "zw\rv" starts a block of 4, which has room for "more\r"
    // and grows to 9.
    Add("xy\rzw\rv");
    EXPECT_EQ(BatchBlockSizes(), (std::vector<std::int32_t>{20003, 4}));
    Add("more\r");
    EXPECT_EQ(BatchBlockSizes(), (std::vector<std::int32_t>{20003, 9}));
    quire_end_insert_batch(mDocument, false, 0);
    const std::string expected = std::string(20000, 'a') + "xy\rzw\rvmore\r";
    EXPECT_EQ(QuireDocumentText(mDocument), expected);
    EXPECT_EQ(quire_get_text_size(mDocument), static_cast<std::int32_t>(expected.size()));
    // The block of 20003 could not stay whole in the document, so ending the batch must have
    // divided it.
    for (const std::int32_t size : DocumentBlockSizes())
        EXPECT_LE(size, 10240) << "ending the batch splits what line pieces cannot address";
}

TEST_F(QuireBatchingTest, OneCallIntoAnEmptyBlockStaysInOneBlock)
{
    quire_begin_insert_batch(mDocument, 0);
    // The return at offset 3000 is no reason to split: a single call into an empty block keeps its
    // 3000 + 1 + 4999 = 8000 characters together.
    Add(std::string(3000, 'b') + "\r" + std::string(4999, 'c'));
    EXPECT_EQ(BatchBlockSizes(), (std::vector<std::int32_t>{8000}));
    quire_end_insert_batch(mDocument, false, 0);
    EXPECT_EQ(DocumentBlockSizes(), (std::vector<std::int32_t>{8000}));
}

TEST_F(QuireBatchingTest, PiecesInTheStartingStyleMakeNoRuns)
{
    QuireInsertData(mDocument, "0123456789", 0);
    const quire_style_info start = QuireStyleAt(mDocument, 4);
    quire_begin_insert_batch(mDocument, 4);
    // This style equals the one at the batch's offset, and the next piece gives none. Neither
    // needs a run, so the run table stays empty until a different style arrives.
    Add("ab", &start);
    Add("cd");
    EXPECT_TRUE(BatchStyleRuns().empty());
    const quire_style_info big = Sized(20);
    Add("ef", &big);
    const std::uint16_t start_index = BatchStyleRuns().at(0).index;
    // Run offsets count from the start of the batch, not of the document. "ef" follows the four
    // characters of "abcd", and the run at 0 for the starting style is only written now that a
    // second style needs it.
    EXPECT_EQ(BatchStyleRuns(),
              (std::vector<quire_run>{{0, start_index}, {4, BatchStyleRuns()[1].index}}));
    quire_end_insert_batch(mDocument, false, 0);
    EXPECT_EQ(QuireDocumentText(mDocument), "0123abcdef456789");
    EXPECT_EQ(QuireStyleAt(mDocument, 5).point_size, start.point_size);
    EXPECT_EQ(QuireStyleAt(mDocument, 8).point_size, 20 << 16);
    EXPECT_EQ(QuireStyleAt(mDocument, 10).point_size, start.point_size)
        << "the text after the batch keeps its style";
    // The batch went in at 4, so its run at 4 becomes 8 in the document. The run at 10 brings back
    // the earlier style for "456789".
    EXPECT_EQ(StyleRunStarts(), (std::vector<std::int32_t>{0, 8, 10}));
    ExpectStyleUsesMatchRuns();
}

TEST_F(QuireBatchingTest, FontsAndParagraphsTravelWithTheText)
{
    QuireInsertData(mDocument, "end", 0);
    quire_begin_insert_batch(mDocument, 0);
    const quire_font_info courier = Font("Courier");
    Add("one\r", nullptr, nullptr, &courier);
    par_info par{};
    // Starting from the document's own paragraph record means that only the justification differs.
    quire_get_par_record(mDocument, 0, &par);
    par.justification = 2;
    Add("two\r", nullptr, &par);
    quire_end_insert_batch(mDocument, false, 0);
    EXPECT_EQ(QuireDocumentText(mDocument), "one\rtwo\rend");
    EXPECT_EQ(FontNameAt(5), "Courier") << "the font stays until another is given";
    par_info read{};
    par_info mask{};
    // Offsets 1, 5 and 9 fall in "one", "two" and "end". The format given with "two" reaches
    // neither the paragraph before it nor the one after.
    for (const auto& [offset, justification] : {std::pair{1, 0}, {5, 2}, {9, 0}}) {
        const std::int32_t at[2] = {offset, offset};
        quire_get_par_info(mDocument, at, false, &read, &mask);
        EXPECT_EQ(read.justification, justification) << offset;
    }
    ExpectStyleUsesMatchRuns();
}

TEST_F(QuireBatchingTest, TheCaretLandsAtTheEndOrAtTheStart)
{
    for (const bool at_start : {false, true}) {
        QuireInsertData(mDocument, "0123456789abc", 0);
        quire_begin_insert_batch(mDocument, 10);
        Add("xyz");
        // Taken after the piece was added, so the difference of 1 belongs to ending the batch,
        // however the caret is placed.
        const std::int32_t before = quire_get_change_counter(mDocument);
        quire_end_insert_batch(mDocument, at_start, 0);
        EXPECT_EQ(CaretOffset(), at_start ? 10 : 13);
        EXPECT_EQ(quire_get_change_counter(mDocument), before + 1);
        // Empties the document so that the second round starts from the same text and offsets.
        const std::int32_t all[2] = {0, quire_get_text_size(mDocument)};
        quire_delete_text(mDocument, all, 0);
    }
}

// A piece of length 0 adds nothing, and ending the batch then counts as no change. The caret stays
// at 1 rather than moving to the batch's offset 2, and the batch list is let go.
TEST_F(QuireBatchingTest, AnEmptyBatchChangesNothing)
{
    QuireInsertData(mDocument, "abc", 0);
    PlaceCaret(1);
    const std::int32_t counter = quire_get_change_counter(mDocument);
    quire_begin_insert_batch(mDocument, 2);
    EXPECT_EQ(quire_batch_insert(mDocument, "x", 0, nullptr, nullptr, nullptr, 0), 0);
    quire_end_insert_batch(mDocument, false, 0);
    EXPECT_EQ(QuireDocumentText(mDocument), "abc");
    EXPECT_EQ(CaretOffset(), 1);
    EXPECT_EQ(quire_get_change_counter(mDocument), counter);
    StLockedDocument d(mDocument);
    EXPECT_EQ(d->insertion_batches, nullptr);
}

TEST_F(QuireBatchingTest, BatchesNestAndTheInnerOneEndsFirst)
{
    QuireInsertData(mDocument, "ab", 0);
    quire_begin_insert_batch(mDocument, 1);
    Add("outer");
    quire_begin_insert_batch(mDocument, 2);
    Add("inner");
    // Ending applies to the batch begun last. "inner" goes in at 2 while "outer" still waits; its
    // offset 1 lies before that insertion, so it remains right.
    quire_end_insert_batch(mDocument, false, 0);
    EXPECT_EQ(QuireDocumentText(mDocument), "abinner");
    quire_end_insert_batch(mDocument, false, 0);
    EXPECT_EQ(QuireDocumentText(mDocument), "aouterbinner");
}

TEST_F(QuireBatchingTest, SeveralBlocksSplitTheDocumentBlockAroundTheOffset)
{
    // The document starts as the blocks "head\rtail" and "next", and offset 5 cuts the first one
    // in two.
    SetText(mDocument, "head\rtailnext", {9, 4});
    quire_begin_insert_batch(mDocument, 5);
    Add(std::string(8000, 'x') + "\r");
    Add(std::string(100, 'y') + "\r" + "zz");
    quire_end_insert_batch(mDocument, false, 0);
    const std::string expected =
        "head\r" + std::string(8000, 'x') + "\r" + std::string(100, 'y') + "\rzztailnext";
    EXPECT_EQ(QuireDocumentText(mDocument), expected);
    // The batch holds a block of 8001 + 101 = 8102 and one of 2, "zz". The first joins "head\r" to
    // make 8107; the second joins "tail" and "next" to make 2 + 4 + 4 = 10.
    EXPECT_EQ(DocumentBlockSizes(), (std::vector<std::int32_t>{8107, 10}))
        << "the last block, cut inside a paragraph, joins the block after it";
}

TEST_F(QuireBatchingTest, WithoutABatchTheTextReplacesTheSelection)
{
    QuireInsertData(mDocument, "abcdef", 0);
    // The selected "bc" gives way to three characters, so the caret ends at 1 + 3 = 4, and 'd' at
    // that offset keeps its old size.
    Select({{1, 3}});
    const quire_style_info big = Sized(18);
    Add("XYZ", &big);
    EXPECT_EQ(QuireDocumentText(mDocument), "aXYZdef");
    EXPECT_EQ(QuireStyleAt(mDocument, 2).point_size, 18 << 16);
    EXPECT_NE(QuireStyleAt(mDocument, 4).point_size, 18 << 16);
    EXPECT_EQ(CaretOffset(), 4);
}

// Gives a test one embed record to insert. The record lives as long as a style refers to it, so
// the tests finish by deleting the item's characters and counting the dispose message.
class QuireBatchedEmbedTest : public QuireBatchingTest
{
protected:
    void SetUp() override
    {
        QuireBatchingTest::SetUp();
        // The message list is shared by all tests, and messages left from an earlier one would
        // upset the counts.
        gEmbedMessages.clear();
        const char data[] = "item";
        // The length of 4 covers "item" without its terminating zero.
        mRecord = quire_new_embed_ref(&mGlobals, kQuireEmbedCallerData, data, 4, 0, 0, 0, false);
    }

    std::int16_t InsertItem(const quire_style_info* style, const quire_font_info* font)
    {
        return quire_insert_embed_styled(mDocument, nullptr, mRecord, CountingEmbedProc, 0, font,
                                         style, 0);
    }

    // Reads the record itself, so it may only be called while the item is still in the document or
    // not yet inserted.
    std::int32_t UseCount() { return quire_records_of<quire_embed_record>(mRecord)->use_count; }

    // Deleting the pair lets the record go with its last style.
    void ExpectTheItemGoesWithItsCharacters(std::int32_t at)
    {
        // The item takes up two characters in one style. Both must go before the record is
        // released, and that happens once, not once for each character.
        const std::int32_t pair[2] = {at, at + 2};
        quire_delete_text(mDocument, pair, 0);
        EXPECT_EQ(std::count(gEmbedMessages.begin(), gEmbedMessages.end(), kQuireEmbedMsgDispose),
                  1);
    }

    quire_memory_ref mRecord = nullptr;
};

TEST_F(QuireBatchedEmbedTest, InABatchTheGivenStyleCarriesTheItem)
{
    QuireInsertData(mDocument, "abc", 0);
    quire_begin_insert_batch(mDocument, 1);
    Add("x");
    const quire_style_info big = Sized(20);
    const quire_font_info courier = Font("Courier");
    EXPECT_EQ(InsertItem(&big, &courier), 0);
    Add("y");
    quire_end_insert_batch(mDocument, false, 0);
    EXPECT_EQ(QuireDocumentText(mDocument), "ax[]ybc");
    const quire_style_info item = QuireStyleAt(mDocument, 2);
    EXPECT_EQ(item.embed_ref, mRecord);
    EXPECT_EQ(item.point_size, 20 << 16);
    EXPECT_EQ(FontNameAt(2), "Courier");
    EXPECT_EQ(QuireStyleAt(mDocument, 3).embed_ref, mRecord) << "']' shares the style";
    EXPECT_EQ(QuireStyleAt(mDocument, 1).embed_ref, nullptr);
    // The piece "y" gave no style of its own, so it continues with the item's size and font. The
    // reference to the item and its character bytes must be taken out, or 'y' would count as part
    // of the item.
    const quire_style_info after = QuireStyleAt(mDocument, 4);
    EXPECT_EQ(after.embed_ref, nullptr) << "text after the item is not part of it";
    EXPECT_EQ(after.char_bytes, 0);
    EXPECT_EQ(after.point_size, 20 << 16) << "it goes on in the item's style";
    EXPECT_EQ(FontNameAt(4), "Courier");
    // Two characters but one style record, so the item is counted once.
    EXPECT_EQ(UseCount(), 1);
    EXPECT_EQ(std::count(gEmbedMessages.begin(), gEmbedMessages.end(), kQuireEmbedMsgAttached), 1);
    ExpectStyleUsesMatchRuns();
    ExpectTheItemGoesWithItsCharacters(2);
}

TEST_F(QuireBatchedEmbedTest, InABatchWithoutAStyleTheDefaultStyleCarriesTheItem)
{
    QuireInsertData(mDocument, "z", 0);
    quire_begin_insert_batch(mDocument, 0);
    EXPECT_EQ(InsertItem(nullptr, nullptr), 0);
    quire_end_insert_batch(mDocument, false, 0);
    EXPECT_EQ(QuireDocumentText(mDocument), "[]z");
    const quire_style_info item = QuireStyleAt(mDocument, 0);
    EXPECT_EQ(item.embed_ref, mRecord);
    // With neither a style nor a batch style to go by, the size comes from the default style in
    // the globals.
    EXPECT_EQ(item.point_size, mGlobals.default_style.point_size);
    EXPECT_EQ(CaretOffset(), 2);
    ExpectTheItemGoesWithItsCharacters(0);
}

TEST_F(QuireBatchedEmbedTest, WithoutABatchTheItemReplacesTheSelectionInTheGivenStyle)
{
    QuireInsertData(mDocument, "abcd", 0);
    Select({{1, 3}});
    const quire_style_info big = Sized(24);
    const quire_font_info courier = Font("Courier");
    // No batch is open, so the item replaces the selected "bc" at once.
    InsertItem(&big, &courier);
    EXPECT_EQ(QuireDocumentText(mDocument), "a[]d");
    const quire_style_info item = QuireStyleAt(mDocument, 1);
    EXPECT_EQ(item.embed_ref, mRecord);
    EXPECT_EQ(item.point_size, 24 << 16);
    EXPECT_EQ(FontNameAt(1), "Courier");
    EXPECT_EQ(CaretOffset(), 3) << "the caret follows ']'";
    ExpectTheItemGoesWithItsCharacters(1);
}

TEST_F(QuireBatchingTest, StartingRunsOnlyGoIntoAnEmptyTable)
{
    quire_memory_ref runs = quire_new_memory(&mMemory, sizeof(quire_run), 0, 0, false);
    // The first call fills the empty table with one run at offset 0 and index 3, and answers 4.
    // The second finds a run there already, so it answers 0 and changes nothing.
    EXPECT_EQ(quire_start_batch_runs(runs, 3), 4);
    EXPECT_EQ(quire_start_batch_runs(runs, 5), 0);
    EXPECT_EQ(quire_get_memory_count(runs), 1);
    EXPECT_EQ(quire_records_of<quire_run>(runs)[0], (quire_run{0, 3}));
    quire_dispose_memory(runs);
}

} // namespace
