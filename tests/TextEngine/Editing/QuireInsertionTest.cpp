/*
 * Drives text insertion through a live document and checks the text, the change counter, the
 * change notices, the runs, the selection and the anchors afterwards. The fixture gives each test
 * a fresh document whose text_changed hook appends to a vector the fixture owns, so a test can
 * tell how many notices came and what the document looked like when they did. Text goes in at an
 * explicit position, or at the current selection when quire_insert_text is given -1. Later tests
 * cover long input taken in pieces, typing held in a buffer, and an insertion that is refused
 * memory.
 */
#include "QuireInsertion.h"
#include "QuireDeletion.h"
#include "QuireEditTestSupport.h"
#include "QuireExclusionAnchor.h"
#include "QuireFailure.h"
#include "QuireMemoryTestSupport.h"
#include "QuireSelectionRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One text_changed notice. The last two fields are read from the document inside the hook, so they
// show its state at the moment of the notice and not after the whole edit.
struct Change
{
    std::int32_t offset;
    std::int32_t delta;
    std::int32_t text_size;
    std::int32_t insertion_point;
};

// The hook is a plain function with no context argument, so it reaches the running test's vector
// through this pointer. RecordChange does not check it for null: it has to be set before an edit
// with the hook installed.
std::vector<Change>* gChanges = nullptr;

void RecordChange(quire_document_ref document, std::int32_t offset, std::int32_t delta)
{
    StLockedDocument d(document);
    const auto* point = reinterpret_cast<quire_selection_record*>(quire_memory_data(d->selections));
    gChanges->push_back({offset, delta, d->text_size, point->offset});
}

// Answers 1 for any bytes, which keeps typed text in the typing buffer until it is flushed.
std::int32_t InsertionHoldEverything(quire_document_ref, const std::uint8_t*, std::int32_t)
{
    return 1;
}

class QuireInsertionTest : public QuireEngineFixture
{
protected:
    void SetUp() override
    {
        mDocument = quire_new_default_document(&mGlobals);
        gChanges = &mChanges;
        StLockedDocument d(mDocument);
        d->hooks.text_changed = RecordChange;
    }
    // The document goes first, so that a notice sent while it is disposed would still find a
    // vector to write to.
    void TearDown() override
    {
        quire_dispose_document(mDocument);
        gChanges = nullptr;
    }

    quire_selection_record* Selection(quire_document* d)
    {
        return reinterpret_cast<quire_selection_record*>(quire_memory_data(d->selections));
    }

    // Writes the selection records directly, one per end, in the order given: Select(6, 2) stores
    // a backward selection. Equal ends mean an insertion point, for which selection_count is 0.
    void Select(std::int32_t a, std::int32_t b)
    {
        StLockedDocument d(mDocument);
        quire_set_memory_count(d->selections, 2);
        Selection(d.Get())[0].offset = a;
        Selection(d.Get())[1].offset = b;
        d->selection_count = a == b ? 0 : 1;
    }

    std::int32_t Counter() { return quire_get_change_counter(mDocument); }

    quire_document_ref mDocument = nullptr;
    std::vector<Change> mChanges;
};

TEST_F(QuireInsertionTest, ZeroLengthDoesNothing)
{
    const std::int32_t before = Counter();
    EXPECT_EQ(quire_insert_text(mDocument, "x", 0, 0, kQuireDataInsert, 0, 2), 0);
    EXPECT_EQ(Counter(), before);
    EXPECT_EQ(quire_get_text_size(mDocument), 0);
    EXPECT_TRUE(mChanges.empty());
}

TEST_F(QuireInsertionTest, DataGoesInWithOneCountAndOneNotice)
{
    const std::int32_t before = Counter();
    QuireInsertData(mDocument, "hello", 0);
    EXPECT_EQ(Counter(), before + 1);
    QuireInsertData(mDocument, "XY", 2);
    EXPECT_EQ(QuireDocumentText(mDocument), "heXYllo");
    ASSERT_EQ(mChanges.size(), 2u);
    EXPECT_EQ(mChanges[1].offset, 2);
    EXPECT_EQ(mChanges[1].delta, 2);
    EXPECT_EQ(mChanges[1].text_size, 7); // everything had moved
    // The last run record stands two past the end of the text: 7 characters give 7 + 2 = 9.
    EXPECT_EQ(Runs(StLockedDocument(mDocument)->style_runs).back().offset, 9);
}

TEST_F(QuireInsertionTest, PositionsAreClamped)
{
    QuireInsertData(mDocument, "abc", 0);
    // 99 is past the three characters and becomes 3, the end; -7 below becomes 0, the start.
    QuireInsertData(mDocument, "Z", 99);
    QuireInsertData(mDocument, "A", -7);
    EXPECT_EQ(QuireDocumentText(mDocument), "AabcZ");
}

TEST_F(QuireInsertionTest, ExplicitPositionsMoveSelectionPointsAtOrAfterThem)
{
    QuireInsertData(mDocument, "0123456789", 0);
    Select(3, 6);
    // The insertion falls exactly on the selection's first point, which still moves: 3 and 6
    // become 5 and 8, so the selection keeps its three characters and does not take in the new
    // ones.
    QuireInsertData(mDocument, "xx", 3);
    StLockedDocument d(mDocument);
    EXPECT_EQ(d->selection_count, 1);
    EXPECT_EQ(Selection(d.Get())[0].offset, 5);
    EXPECT_EQ(Selection(d.Get())[1].offset, 8);
    EXPECT_TRUE(Selection(d.Get())[0].flags & kQuireSelectionStale);
}

TEST_F(QuireInsertionTest, AtTheInsertionPointTheSelectionIsReplaced)
{
    QuireInsertData(mDocument, "0123456789", 0);
    Select(6, 2);
    const std::int32_t before = Counter();
    // Position -1 stands for the selection. Its ends are 6 and 2, so characters 2 to 6 go and "AB"
    // enters at 2, leaving the insertion point at 2 + 2 = 4.
    quire_insert_text(mDocument, "AB", 2, -1, kQuireDataInsert, 0, 0);
    EXPECT_EQ(QuireDocumentText(mDocument), "01AB6789");
    StLockedDocument d(mDocument);
    EXPECT_EQ(d->selection_count, 0);
    EXPECT_EQ(Selection(d.Get())[0].offset, 4);
    EXPECT_GE(Counter(), before + 1);
    ASSERT_GE(mChanges.size(), 2u);
    // The replacement gives two notices, the deletion of four characters and then the insertion at
    // 2, so the deletion is the last but one.
    EXPECT_EQ(mChanges[mChanges.size() - 2].delta, -4);
    EXPECT_EQ(mChanges.back().offset, 2);
}

TEST_F(QuireInsertionTest, TextTakesTheStyleBeforeIt)
{
    QuireInsertData(mDocument, "aaabbb", 0);
    QuireEditStyles(mDocument, 3, 6, [](quire_style_info& s) { s.styles[kQuireBold] = 1; });
    {
        StLockedDocument d(mDocument);
        // Cleared so that the style of the new text has to come from its neighbours and not from a
        // remembered insertion style.
        d->insertion_style = kQuireNoRecord;
    }
    QuireInsertData(mDocument, "x", 3); // at a boundary: the plain run's
    EXPECT_EQ(QuireStyleAt(mDocument, 3).styles[kQuireBold], 0);
    QuireEditStyles(mDocument, 0, 2, [](quire_style_info& s) { s.styles[kQuireItalic] = 1; });
    {
        StLockedDocument d(mDocument);
        d->insertion_style = kQuireNoRecord;
    }
    QuireInsertData(mDocument, "y", 0); // at 0: the first run's
    EXPECT_EQ(QuireStyleAt(mDocument, 0).styles[kQuireItalic], 1);
    EXPECT_EQ(QuireDocumentText(mDocument), "yaaaxbbb");
}

TEST_F(QuireInsertionTest, AtTheInsertionPointTextTakesTheInsertionStyle)
{
    QuireInsertData(mDocument, "aaabbb", 0);
    QuireEditStyles(mDocument, 3, 6, [](quire_style_info& s) { s.styles[kQuireBold] = 1; });
    {
        StLockedDocument d(mDocument);
        // Offset 4 lies in the bold run from 3 to 6. The lookup leaves style_runs locked, so the
        // index is read before the unlock that follows.
        d->insertion_style = quire_find_style_run(d.Get(), 4, nullptr)->index;
        quire_unlock_memory(d->style_runs);
    }
    // Offset 1 has plain text on both sides, so a bold "X" can have got its style from nowhere but
    // the insertion style.
    Select(1, 1);
    quire_insert_text(mDocument, "X", 1, -1, kQuireDataInsert, 0, 0);
    EXPECT_EQ(QuireDocumentText(mDocument), "aXaabbb");
    EXPECT_EQ(QuireStyleAt(mDocument, 1).styles[kQuireBold], 1);
    EXPECT_EQ(QuireStyleAt(mDocument, 0).styles[kQuireBold], 0);
    EXPECT_EQ(QuireStyleAt(mDocument, 2).styles[kQuireBold], 0);
    // The insertion style is reset from the text at the point.
    StLockedDocument d(mDocument);
    EXPECT_EQ(Selection(d.Get())[0].offset, 2);
    quire_style_info style{};
    quire_get_record(d->style_table, d->insertion_style, &style);
    // The point at 2 follows the bold "X", and the style before the point is the one taken.
    EXPECT_EQ(style.styles[kQuireBold], 1);
}

TEST_F(QuireInsertionTest, OverTheStepSizeDataGoesInPieces)
{
    // The two lengths sit on either side of the step: 10240 bytes go in at once with one notice,
    // 10241 need a second piece and so a second notice.
    for (const std::int32_t length : {10240, 10241}) {
        SCOPED_TRACE(length);
        // Both lengths start from an empty document. The hook belongs to the document, so it has
        // to be installed again on the new one.
        quire_dispose_document(mDocument);
        mDocument = quire_new_default_document(&mGlobals);
        {
            StLockedDocument d(mDocument);
            d->hooks.text_changed = RecordChange;
        }
        mChanges.clear();
        std::string bytes(length, 'a');
        for (std::int32_t i = 0; i < length; i += 50)
            bytes[i] = ' ';
        // A distinct last byte makes a lost or misplaced end show in the comparison.
        bytes.back() = 'z';
        QuireInsertData(mDocument, bytes, 0);
        EXPECT_EQ(mChanges.size(), length > 10240 ? 2u : 1u);
        EXPECT_EQ(QuireDocumentText(mDocument), bytes);
        StLockedDocument d(mDocument);
        EXPECT_EQ(d->repack_pending, 0); // repacked at the end
        const auto* blocks =
            reinterpret_cast<const quire_text_block*>(quire_memory_data(d->text_blocks));
        for (std::int32_t i = 0; i < quire_get_memory_count(d->text_blocks); ++i)
            EXPECT_LE(blocks[i].end - blocks[i].start, 10240) << "block " << i;
    }
}

TEST_F(QuireInsertionTest, TypedBytesStartingWithTheIgnoredCharacterAreNotStored)
{
    QuireInsertData(mDocument, "ab", 0);
    const std::uint8_t typed[2] = {0, 'x'};
    StLockedDocument d(mDocument);
    // As typing, the leading zero byte drops the whole buffer, the 'x' included, and the size
    // stays 2. As data, the same two bytes are stored and the size becomes 4.
    quire_insert_bytes(d.Get(), typed, 2, 1, nullptr, kQuireTypedInsert);
    EXPECT_EQ(d->text_size, 2);
    quire_insert_bytes(d.Get(), typed, 2, 1, nullptr, kQuireDataInsert);
    EXPECT_EQ(d->text_size, 4);
    EXPECT_EQ(QuireDocumentText(mDocument), std::string("a\0xb", 4));
}

TEST_F(QuireInsertionTest, TheParagraphEndAttributeFollowsTheLastCharacter)
{
    // Set in the globals before the document is made again, since the document from SetUp was
    // created with the earlier default style.
    mGlobals.default_style.procs.char_info = QuireWordCharInfo;
    quire_dispose_document(mDocument);
    mDocument = quire_new_default_document(&mGlobals);
    auto ends = [this] {
        return (quire_get_attributes(mDocument) & kQuireTextEndsWithParEnd) != 0;
    };
    QuireInsertData(mDocument, "ab\r", 0);
    EXPECT_TRUE(ends());
    QuireInsertData(mDocument, "c", 3);
    EXPECT_FALSE(ends());
    // Removes the "c", so the text ends with the return again.
    const std::int32_t last[2] = {3, 4};
    quire_delete_text(mDocument, last, 0);
    EXPECT_TRUE(ends());
}

TEST_F(QuireInsertionTest, HeldTypingWaitsInTheBufferUntilReleased)
{
    QuireInsertData(mDocument, "ab", 0);
    Select(2, 2);
    {
        StLockedDocument d(mDocument);
        d->hooks.hold_typing = InsertionHoldEverything;
    }
    EXPECT_EQ(quire_insert_text(mDocument, "cd", 2, -1, kQuireTypedInsert, 0, 2), 0);
    EXPECT_EQ(quire_insert_text(mDocument, "e", 1, -1, kQuireTypedInsert, 0, 2), 0);
    EXPECT_EQ(QuireDocumentText(mDocument), "ab");
    {
        StLockedDocument d(mDocument);
        EXPECT_EQ(d->waiting_draw_mode, 2);
        // Both held calls add to one buffer: 2 + 1 = 3 bytes, inserted together by the flush.
        EXPECT_EQ(quire_get_memory_count(d->typing_buffer), 3);
    }
    EXPECT_EQ(quire_flush_typed_keys(mDocument), 1);
    EXPECT_EQ(QuireDocumentText(mDocument), "abcde");
    StLockedDocument d(mDocument);
    EXPECT_EQ(d->waiting_draw_mode, 0);
    EXPECT_EQ(quire_get_memory_count(d->typing_buffer), 0);
}

TEST_F(QuireInsertionTest, TypingIsNotHeldWithModifiersOrWithoutDrawing)
{
    QuireInsertData(mDocument, "ab", 0);
    Select(2, 2);
    {
        StLockedDocument d(mDocument);
        d->hooks.hold_typing = InsertionHoldEverything;
    }
    // Either condition alone is enough to pass the hook by: the first call has a modifier, the
    // second a draw mode of 0.
    quire_insert_text(mDocument, "c", 1, -1, kQuireTypedInsert, 1, 2);
    quire_insert_text(mDocument, "d", 1, -1, kQuireTypedInsert, 0, 0);
    EXPECT_EQ(QuireDocumentText(mDocument), "abcd");
    StLockedDocument d(mDocument);
    EXPECT_EQ(quire_get_memory_count(d->typing_buffer), 0);
}

// Edits push no failure frame: the bytes must go in before anything moves,
// so that a refusal leaves the document as it was for the caller's frame.
TEST_F(QuireInsertionTest, AnInsertionRefusedMemoryLeavesTheDocumentAsItWas)
{
    QuireInsertData(mDocument, "abc", 0);
    std::vector<quire_run> runs;
    {
        StLockedDocument d(mDocument);
        runs = Runs(d->style_runs);
    }
    // Drops the notice of the first insertion, so that an empty vector means the refused one sent
    // none.
    mChanges.clear();
    const std::string big(6000, 'x');
    StRefusingAllocator allocator;
    // The 6000 new bytes need a resize above this limit, which makes the insertion fail while
    // growing the text.
    allocator.RefuseResizesFrom(4000);
    // The frame catches the failure and hands back its code; an empty result would mean the
    // insertion went through.
    const auto failed = quire_run_in_frame(&mMemory, [&] { QuireInsertData(mDocument, big, 1); });
    allocator.AcceptAll();
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(*failed, -108);
    EXPECT_EQ(QuireDocumentText(mDocument), "abc");
    EXPECT_EQ(quire_get_text_size(mDocument), 3);
    EXPECT_TRUE(mChanges.empty());
    StLockedDocument d(mDocument);
    EXPECT_EQ(Runs(d->style_runs), runs);
    EXPECT_EQ(Runs(d->par_runs).back().offset, 5);
}

TEST_F(QuireInsertionTest, AnchorsAtOrAfterTheEditMove)
{
    QuireInsertData(mDocument, "ab\rcd\ref", 0);
    {
        StLockedDocument d(mDocument);
        auto* anchors = static_cast<quire_exclusion_anchor*>(
            quire_append_records(d->exclusion_anchors, 2, true));
        // The anchors sit at the starts of the second and third paragraphs. Inserting two
        // characters at 3 moves both, the one exactly at 3 included: 3 becomes 5 and 6 becomes 8.
        anchors[0] = {3, 1};
        anchors[1] = {6, 2};
        quire_unlock_memory(d->exclusion_anchors);
    }
    QuireInsertData(mDocument, "xy", 3);
    StLockedDocument d(mDocument);
    const auto* anchors =
        reinterpret_cast<const quire_exclusion_anchor*>(quire_memory_data(d->exclusion_anchors));
    EXPECT_EQ(anchors[0].offset, 5);
    EXPECT_EQ(anchors[1].offset, 8);
}

} // namespace
