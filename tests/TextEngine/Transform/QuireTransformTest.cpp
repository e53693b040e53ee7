/*
 * Pours text into rectangles of a given height and swaps styled runs for transformed text and
 * back. The pouring tests compare the offsets where each rectangle begins with recorded line
 * starts. In the run tests quire_transform_style_runs picks runs by pattern and mask, calls the
 * UpperCase hook for the new bytes and keeps the old ones in a temporary document, from which they
 * can be restored until the transformation is ended. Small helpers for UTF-16, character bytes,
 * rectangles and colours are checked with tables and edge values in between.
 */
#include "QuireTransform.h"

#include "QuireDevices.h"
#include "QuireEditTestSupport.h"
#include "QuireLineBuildingTestSupport.h"
#include "QuireTextBlocks.h"

#include <cctype>
#include <string>
#include <vector>

namespace {

// Thirty lines of 12 units: three rectangle-fulls of ten.
class QuireTransformTest : public QuireLineBuildingFixture
{
protected:
    QuireTransformTest()
    {
        std::string text;
        for (int i = 0; i < 30; ++i) {
            mLineStarts.push_back(static_cast<std::int32_t>(text.size()));
            text += "line " + std::to_string(i) + "\r";
        }
        Text(text);
    }

    std::vector<std::int32_t> mLineStarts;
    // Ten lines of 12 units fill the height of 120 exactly.
    const quire_rect mRect{0, 0, 120, 432};
};

TEST_F(QuireTransformTest, PouringCountsAndSkipsRectangleFulls)
{
    EXPECT_EQ(quire_count_rects(mDocument, &mRect), 3);
    // Rectangles are counted from 1, so the first begins at offset 0. Asking for one beyond the
    // text answers 0 as well, so the result alone does not tell the two apart.
    EXPECT_EQ(quire_skip_rects(mDocument, 1, &mRect), 0);
    EXPECT_EQ(quire_skip_rects(mDocument, 2, &mRect), mLineStarts[10]);
    EXPECT_EQ(quire_skip_rects(mDocument, 3, &mRect), mLineStarts[20]);
    EXPECT_EQ(quire_skip_rects(mDocument, 4, &mRect), 0); // the text ends first
    // A rect taller than the text takes it all at once.
    const quire_rect tall{0, 0, 1000, 432};
    EXPECT_EQ(quire_count_rects(mDocument, &tall), 1);
    // The lines take 360 of the 1000 units. An answer of 0 means no text is left for another
    // rectangle, and the call works with a null device.
    EXPECT_EQ(quire_print_into_rect(mDocument, nullptr, 0, &tall, 0), 0);
}

TEST_F(QuireTransformTest, ALineTallerThanTheRectStillMovesOn)
{
    // No line of 12 units fits into 5, yet each rectangle takes one line. If none were placed, the
    // offset would stay where it was and a caller looping until 0 would never finish.
    const quire_rect small{0, 0, 5, 432};
    EXPECT_EQ(quire_print_into_rect(mDocument, nullptr, 0, &small, 0), mLineStarts[1]);
    EXPECT_EQ(quire_count_rects(mDocument, &small), 30);
}

TEST_F(QuireTransformTest, LineTopIsTheBottomOfTheLineBefore)
{
    BuildAll();
    EXPECT_EQ(quire_line_top_at(mDocument, 0), 0);
    EXPECT_EQ(quire_line_top_at(mDocument, mLineStarts[3] + 2), 36);
}

TEST_F(QuireTransformTest, PrintingLeavesTheDocumentAsItWas)
{
    StLockedDocument d(mDocument);
    const std::uint32_t attributes = d->attributes;
    const quire_point scroll = d->scroll_position;
    // Starts at the second rectangle-full, away from the document's own beginning, so that a view
    // state moved for printing and not put back would be noticed.
    quire_print_into_rect(mDocument, nullptr, mLineStarts[10], &mRect, 1);
    EXPECT_EQ(d->attributes, attributes);
    EXPECT_EQ(d->scroll_position, scroll);
}

TEST_F(QuireTransformTest, DefaultTransformationChangesNothing)
{
    StLockedDocument d(mDocument);
    const std::int32_t counter = d->change_counter;
    quire_style_info pattern{};
    quire_style_info mask{};
    // False means no run was transformed, so neither the change counter nor the text may move.
    EXPECT_FALSE(quire_transform_style_runs(mDocument, &pattern, &mask, &mask, 1, 5));
    EXPECT_EQ(d->change_counter, counter);
    EXPECT_EQ(d->text_size, mLineStarts.back() + 8);
}

TEST(QuireTransformUtilities, NormalizesUtf16)
{
    struct Case
    {
        std::vector<std::uint16_t> in;
        bool swap;
        std::vector<std::uint16_t> out;
    };
    // A leading mark is dropped and decides the order: after 0xFEFF the units are swapped, 0x4100
    // becoming 0x0041, and after 0xFFFE they stay as they are. Without a mark the swap argument
    // decides. A mark alone leaves nothing.
    const std::vector<Case> cases{
        {{0xFEFF, 0x4100, 0x4200}, false, {0x0041, 0x0042}},
        {{0xFFFE, 0x0041}, false, {0x0041}},
        {{0x0041, 0x0042}, false, {0x0041, 0x0042}},
        {{0x4100}, true, {0x0041}},
        {{0xFEFF}, false, {}},
    };
    // Copied on purpose, because the units are rewritten in place.
    for (Case c : cases) {
        const std::int32_t count =
            quire_normalize_utf16(c.in.data(), static_cast<std::int32_t>(c.in.size()), c.swap);
        ASSERT_EQ(count, static_cast<std::int32_t>(c.out.size()));
        // Only the first count units are the result; the vector keeps its old size, with leftovers
        // behind them.
        EXPECT_EQ(std::vector<std::uint16_t>(c.in.begin(), c.in.begin() + count), c.out);
    }
}

TEST(QuireTransformUtilities, CopiesCharacterBytes)
{
    struct Case
    {
        std::vector<std::uint8_t> source;
        std::int32_t length;
        std::int32_t copied;
    };
    // At least one byte is copied even for length 0, and at most three even for length 5. In the
    // last case the zero in second place is still copied but ends the copy, so two bytes arrive
    // instead of three.
    for (Case c : {Case{{1, 2, 3, 4}, 1, 1}, Case{{1, 2, 3, 4}, 0, 1}, Case{{1, 2, 3, 4}, 5, 3},
                   Case{{1, 0, 3, 4}, 3, 2}}) {
        // The nines show that nothing is written beyond the bytes reported as copied.
        std::uint8_t out[4] = {9, 9, 9, 9};
        EXPECT_EQ(quire_copy_char_bytes(c.source.data(), out, c.length), c.copied);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(out[i], i < c.copied ? c.source[i] : 9);
    }
}

TEST(QuireTransformUtilities, ConvertsRectanglesAndColours)
{
    const std::int16_t small[4] = {1, 2, 3, 4};
    quire_rect rect{};
    quire_short_rect_to_long(small, &rect);
    EXPECT_EQ(rect, (quire_rect{1, 2, 3, 4}));
    const quire_rect large{-40000, 0, 10, 40000};
    const quire_point offset{5, 5};
    std::int16_t out[4];
    // The offset is added first and the sum is then held within -16380 to 16380: -40000 + 5 ends
    // at the lower limit itself, while 10 + 5 simply gives 15.
    quire_long_rect_to_short(&large, &offset, out);
    EXPECT_EQ(out[0], -16380);
    EXPECT_EQ(out[1], 5);
    EXPECT_EQ(out[2], 15);
    EXPECT_EQ(out[3], 16380);

    const std::uint16_t a[4] = {1, 2, 3, 4};
    // Differs from the first colour only in the fourth value, which the comparison ignores; the
    // next one differs in the third and is unequal.
    const std::uint16_t b[4] = {1, 2, 3, 9};
    const std::uint16_t c[4] = {1, 2, 4, 4};
    EXPECT_TRUE(quire_equal_rgb(a, b));
    EXPECT_FALSE(quire_equal_rgb(a, c));
    EXPECT_TRUE(quire_is_plain_language(0x000000FF));
    EXPECT_FALSE(quire_is_plain_language(0x00000100));
    EXPECT_TRUE(quire_is_plain_language(0x70000000));
}

TEST_F(QuireTransformTest, CountsABlocksBytes)
{
    StLockedDocument d(mDocument);
    const auto* block =
        reinterpret_cast<const quire_text_block*>(quire_memory_data(d->text_blocks));
    EXPECT_EQ(quire_count_byte(block, '\r'), 30);
    EXPECT_EQ(quire_count_byte(block, 'z'), 0);
    quire_device device{};
    device.resolution[0] = 72;
    device.resolution[1] = 300;
    // The first resolution value goes into the upper 16 bits and the second into the lower.
    EXPECT_EQ(quire_get_device_resolution(&device), (72 << 16) | 300);
}

} // namespace

namespace {

// Upper-cases the runs of all-capitals styles; with doubling, writes each
// byte twice.
bool gDoubling = false;

// Answers 0 for a run to leave alone and 1 for one to replace. The bytes are written only if a
// buffer is given, so with a null buffer the call just answers whether the run would change.
std::int32_t UpperCase(quire_document_ref, quire_style_walker* walker, std::uint8_t* bytes,
                       std::int32_t length, quire_memory_ref buffer, std::int32_t)
{
    if (!walker->style->styles[kQuireAllCaps])
        return 0;
    if (buffer) {
        for (std::int32_t i = 0; i < length; ++i) {
            for (int k = 0; k < (gDoubling ? 2 : 1); ++k) {
                // Each append is paired with an unlock once its byte is written, before the next
                // append can grow the buffer.
                auto* room = static_cast<std::uint8_t*>(quire_append_records(buffer, 1, false));
                *room = static_cast<std::uint8_t>(std::toupper(bytes[i]));
                quire_unlock_memory(buffer);
            }
        }
    }
    return 1;
}

class QuireTransformRunsTest : public QuireEngineFixture
{
protected:
    void SetUp() override
    {
        // Set before the document is created, so that its first style already carries the hook and
        // the styled runs made from it do too.
        mGlobals.default_style.procs.transform_text = UpperCase;
        mDocument = quire_new_default_document(&mGlobals);
        QuireInsertData(mDocument, "say hello to the world now", 0);
        // The end offsets are exclusive: 4 to 9 is "hello" and 17 to 22 is "world".
        for (const auto& [start, end] : {std::pair{4, 9}, std::pair{17, 22}})
            QuireEditStyles(mDocument, start, end,
                            [](quire_style_info& s) { s.styles[kQuireAllCaps] = 1; });
        // The mask is cleared and then opened for the capitals style alone, so other style values
        // play no part in choosing runs.
        quire_init_style_mask(&mMask, 0);
        mMask.styles[kQuireAllCaps] = -1;
        mPattern.styles[kQuireAllCaps] = 1;
    }
    void TearDown() override
    {
        quire_dispose_document(mDocument);
        // The switch is global and would otherwise carry over into the next test.
        gDoubling = false;
    }

    bool Transform()
    {
        return quire_transform_style_runs(mDocument, &mPattern, &mMask, &mMask, 1, 0);
    }
    std::uint32_t Attributes() { return quire_get_attributes(mDocument); }

    quire_document_ref mDocument = nullptr;
    quire_style_info mPattern{};
    quire_style_info mMask{};
};

TEST_F(QuireTransformRunsTest, ReplacesTheRunsAndEndsBackWhereItBegan)
{
    const std::int32_t counter = quire_get_change_counter(mDocument);
    ASSERT_TRUE(Transform());
    EXPECT_EQ(QuireDocumentText(mDocument), "say HELLO to the WORLD now");
    // Two runs were replaced, but the transformation counts as a single change.
    EXPECT_EQ(quire_get_change_counter(mDocument), counter + 1);
    EXPECT_TRUE(Attributes() & kQuireTextTransformed);
    EXPECT_TRUE(QuireStyleAt(mDocument, 5).style_flags & kQuireStyleTransformed);
    EXPECT_EQ(QuireStyleAt(mDocument, 5).styles[kQuireAllCaps], 1);
    EXPECT_EQ(QuireStyleAt(mDocument, 10).styles[kQuireAllCaps], 0);
    quire_document_ref kept = StLockedDocument(mDocument)->temporary_document;
    ASSERT_NE(kept, nullptr);
    // The originals of both runs stand one after the other with nothing between them.
    EXPECT_EQ(QuireDocumentText(kept), "helloworld");

    quire_end_transform(mDocument, true, 0);
    EXPECT_EQ(QuireDocumentText(mDocument), "say hello to the world now");
    // Restoring takes the counter back to its old value instead of counting another change, so the
    // document looks untouched. The capitals style itself stays on the run; only the transformed
    // mark goes.
    EXPECT_EQ(quire_get_change_counter(mDocument), counter);
    EXPECT_FALSE(Attributes() & kQuireTextTransformed);
    EXPECT_FALSE(QuireStyleAt(mDocument, 5).style_flags & kQuireStyleTransformed);
    EXPECT_EQ(QuireStyleAt(mDocument, 5).styles[kQuireAllCaps], 1);
    EXPECT_EQ(StLockedDocument(mDocument)->temporary_document, nullptr);
}

TEST_F(QuireTransformRunsTest, ReplacementsOfAnotherLengthComeBackIntact)
{
    // Each run grows from 5 to 10 bytes, so the second starts at 22 instead of 17. Restoring has
    // to use the new lengths and places, not the original ones.
    gDoubling = true;
    ASSERT_TRUE(Transform());
    EXPECT_EQ(QuireDocumentText(mDocument), "say HHEELLLLOO to the WWOORRLLDD now");
    // Transforming again starts from the untransformed text.
    ASSERT_TRUE(Transform());
    EXPECT_EQ(QuireDocumentText(mDocument), "say HHEELLLLOO to the WWOORRLLDD now");
    // Puts the original text back but keeps the temporary document, unlike quire_end_transform.
    // Ending with false afterwards leaves that restored text alone.
    quire_restore_transformed(mDocument, 0);
    EXPECT_EQ(QuireDocumentText(mDocument), "say hello to the world now");
    EXPECT_NE(StLockedDocument(mDocument)->temporary_document, nullptr);
    quire_end_transform(mDocument, false, 0);
    EXPECT_EQ(QuireDocumentText(mDocument), "say hello to the world now");
}

TEST_F(QuireTransformRunsTest, EndingWithoutRestoringKeepsTheTransformedText)
{
    ASSERT_TRUE(Transform());
    // With false the capitals become the document's lasting text, since the kept originals are
    // discarded without being put back.
    quire_end_transform(mDocument, false, 0);
    EXPECT_EQ(QuireDocumentText(mDocument), "say HELLO to the WORLD now");
    EXPECT_EQ(StLockedDocument(mDocument)->temporary_document, nullptr);
    EXPECT_FALSE(Attributes() & kQuireTextTransformed);
}

TEST_F(QuireTransformRunsTest, DisposingTheDocumentTakesTheTransformationAlong)
{
    const int live = LiveBlocks();
    ASSERT_TRUE(Transform());
    EXPECT_GT(LiveBlocks(), live);
    quire_dispose_document(mDocument);
    // TearDown needs a document to dispose of, and the earlier count was also taken with one
    // alive. The new one is empty, so its blocks may be fewer, hence the comparison with at most.
    mDocument = quire_new_default_document(&mGlobals);
    EXPECT_LE(LiveBlocks(), live);
}

} // namespace
