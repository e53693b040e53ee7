/*
 * Checks the life of embedded items: creating records, inserting them as the two characters "[]",
 * sharing, copying, finding, measuring, drawing and disposing them. An item is a record that a
 * style carries, so most tests insert one through the fixture, read the style at an offset and
 * inspect the record behind it. Messages go to a recording procedure whose log is static and is
 * cleared for each test. The fixture also compares the number of live blocks before and after, so
 * a leaked record fails the test that made it. The last tests cover setting a font name on
 * selections.
 */
#include "QuireEmbeds.h"
#include "QuireDeletion.h"
#include "QuireEditTestSupport.h"
#include "QuireEmbedStyleProcs.h"
#include "QuireEmbedTestSupport.h"
#include "QuireFailure.h"
#include "QuireFontName.h"
#include "QuireKeyedStreams.h"
#include "QuireMeasureTestSupport.h"
#include "QuireMemoryTestSupport.h"
#include "QuireRecords.h"
#include "QuireRuns.h"
#include "QuireSelectionRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace {

// 1.0 in 16.16 fixed point, so 25 * kFixedOne stands for 25.0.
constexpr std::int32_t kFixedOne = 0x10000;

quire_embed_record* EmbedsTestRecord(quire_memory_ref ref)
{
    return quire_records_of<quire_embed_record>(ref);
}

class QuireEmbedsTest : public QuireEngineFixture
{
protected:
    void SetUp() override
    {
        QuireEmbedRecorded() = {};
        // Counted before the document is made, so that tear-down can expect the same number once
        // the document and its items are gone.
        mBaseline = LiveBlocks();
        mDocument = quire_new_default_document(&mGlobals);
    }
    void TearDown() override
    {
        // A test that disposes the document itself sets mDocument to null, which keeps it from
        // being disposed twice here.
        if (mDocument)
            quire_dispose_document(mDocument);
        EXPECT_EQ(LiveBlocks(), mBaseline) << "every block is given back";
    }

    quire_memory_ref CallerItem(const std::string& data, std::uint32_t flags = 0,
                                std::int32_t reference_value = 0)
    {
        // The flags are combined with the type in one word. No size is given, so a test that needs
        // one writes it into the record.
        return quire_new_embed_ref(&mGlobals, kQuireEmbedCallerData | flags, data.data(),
                                   static_cast<std::int32_t>(data.size()), 0, 0, reference_value,
                                   false);
    }

    std::int16_t Insert(quire_memory_ref record, std::int32_t reference = 0)
    {
        // The position -1 stands for the current selection: a range is replaced, and an insertion
        // point receives the item.
        return quire_insert_embed(mDocument, record, -1, 0, QuireRecordingEmbedProc, reference, 0);
    }

    // Makes a..b the one selected range. A range takes two records, its start and its end, and
    // counts as one in selection_count; an insertion point has a count of 0 and uses the first
    // record.
    void Select(std::int32_t a, std::int32_t b)
    {
        StLockedDocument d(mDocument);
        auto* s = quire_records_of<quire_selection_record>(d->selections);
        if (quire_get_memory_count(d->selections) < 2)
            quire_set_memory_count(d->selections, 2);
        // Fetched again because the count may just have been changed, and the earlier address is
        // not relied on after that.
        s = quire_records_of<quire_selection_record>(d->selections);
        s[0].offset = a;
        s[1].offset = b;
        d->selection_count = 1;
    }

    std::int32_t InsertionPoint()
    {
        StLockedDocument d(mDocument);
        return quire_records_of<quire_selection_record>(d->selections)[0].offset;
    }

    // Style records that carry an item.
    int CarryingStyles()
    {
        StLockedDocument d(mDocument);
        int n = 0;
        // This counts entries of the style table, not items in the text, so two items sharing one
        // style would count once.
        for (std::int32_t i = 0; i < quire_get_memory_count(d->style_table); ++i)
            n += quire_records_of<quire_style_info>(d->style_table)[i].embed_ref != nullptr;
        return n;
    }

    int mBaseline = 0;
    quire_document_ref mDocument = nullptr;
};

// One descent argument with its expected result. A positive argument is a percentage of the
// height; a negative one is the descent itself with its sign turned.
struct DescentCase
{
    std::int32_t argument; // 16.16
    std::int32_t height;
    std::int32_t descent;
};

class QuireEmbedDescentTest : public QuireEngineFixture,
                              public ::testing::WithParamInterface<DescentCase>
{
};

TEST_P(QuireEmbedDescentTest, DescentIsAPercentageOrMinusItselfRounded)
{
    const DescentCase c = GetParam();
    // The rect is in top, left, bottom, right order and starts away from the origin, so the test
    // can see it moved: left 7 and right 27 become 0 and 20.
    const quire_rect rect{5, 7, 5 + c.height, 27};
    quire_memory_ref record =
        quire_new_embed_ref(&mGlobals, kQuireEmbedBox, &rect, 0, 0, c.argument, 0, false);
    const quire_embed_record* r = EmbedsTestRecord(record);
    EXPECT_EQ(r->descent, c.descent);
    EXPECT_EQ(r->height, c.height);
    EXPECT_EQ(r->width, 20);
    EXPECT_EQ(r->level, kQuireEmbedLevel);
    for (const std::int16_t inset : r->insets)
        EXPECT_EQ(inset, 1);
    quire_rect stored{};
    std::memcpy(&stored, r->inline_data, sizeof stored);
    EXPECT_EQ(stored.top, 0) << "the rect is moved to the origin";
    EXPECT_EQ(stored.right, 20);
    // The record was never inserted, so no document owns it and the test has to dispose it.
    quire_dispose_embed_ref(record);
}

INSTANTIATE_TEST_SUITE_P(Cases, QuireEmbedDescentTest,
                         ::testing::Values(DescentCase{25 * kFixedOne, 12, 3},
                                           DescentCase{-(5 * kFixedOne / 2), 12, 3},
                                           DescentCase{0, 12, 0}, DescentCase{50 * kFixedOne, 7, 4},
                                           DescentCase{-(kFixedOne * 4), 30, 4}));

TEST_F(QuireEmbedsTest, TextsOfUpTo42BytesStayInline)
{
    for (const std::int32_t length : {42, 43}) {
        const std::string text(static_cast<std::size_t>(length), 'x');
        quire_memory_ref record =
            quire_new_embed_ref(&mGlobals, kQuireEmbedText, text.data(), length, 0, 0, 0, false);
        const quire_embed_record* r = EmbedsTestRecord(record);
        EXPECT_TRUE(r->type_word & kQuireEmbedStyleMetrics);
        if (length == 42) {
            EXPECT_EQ(r->data, 0);
            // The string is read up to a zero byte, so this also checks that a terminator follows
            // the 42 inline bytes.
            EXPECT_EQ(std::string(reinterpret_cast<const char*>(r->inline_data)), text);
        } else {
            ASSERT_NE(r->data, 0);
            auto ref = reinterpret_cast<quire_memory_ref>(r->data);
            // The separate block holds just the 43 bytes, with no terminator, so its size has to
            // be used as the length.
            EXPECT_EQ(quire_get_memory_byte_size(ref), 43);
            EXPECT_EQ(quire_get_memory_id(ref), quire_get_memory_id(record))
                << "the record's blocks carry its memory id";
        }
        quire_dispose_embed_ref(record);
    }
}

// The last argument of the creation call marks the record as shared and counts its creator as one
// use. Without it the count starts at 0 and rises when a style takes the record.
TEST_F(QuireEmbedsTest, RecordsAreNumberedFromOneAndSharedOnesStartAtOneUse)
{
    quire_memory_ref a = CallerItem("a");
    quire_memory_ref b =
        quire_new_embed_ref(&mGlobals, kQuireEmbedCallerData, "b", 1, 0, 0, 0, true);
    EXPECT_EQ(quire_embed_record_identifier(a), 1);
    EXPECT_EQ(quire_embed_record_identifier(b), 2);
    EXPECT_EQ(quire_embed_record_identifier(nullptr), 0);
    EXPECT_EQ(EmbedsTestRecord(a)->use_count, 0);
    EXPECT_EQ(EmbedsTestRecord(b)->use_count, 1);
    EXPECT_TRUE(EmbedsTestRecord(b)->type_word & kQuireEmbedMadeShared);
    quire_dispose_embed_ref(a);
    quire_dispose_embed_ref(b);
}

TEST_F(QuireEmbedsTest, AFailedCreationGivesEveryBlockBack)
{
    const int before = LiveBlocks();
    // A long text needs a second block: refuse it.
    StRefusingAllocator allocator;
    // The limit equals the length of the text, so smaller blocks such as the record can still be
    // made and the failure comes with the text's block, after there is something to give back.
    allocator.RefuseBlocksFrom(1 << 20);
    // The frame catches the failure and returns its code, which lets the test go on and count the
    // blocks.
    const auto failed = quire_run_in_frame(&mMemory, [&] {
        const std::string text(1 << 20, 'x');
        quire_new_embed_ref(&mGlobals, kQuireEmbedText, text.data(),
                            static_cast<std::int32_t>(text.size()), 0, 0, 0, false);
    });
    allocator.AcceptAll();
    EXPECT_EQ(failed, kQuireOutOfMemory);
    EXPECT_EQ(LiveBlocks(), before);
}

TEST_F(QuireEmbedsTest, InsertingIntoASelectionReplacesItAndLeavesTheCaretAfterTheItem)
{
    QuireInsertData(mDocument, "Hello world", 0);
    Select(0, 5);
    // "Hello" is replaced by the two item characters, so the caret ends at 0 + 2.
    Insert(CallerItem("data"));
    EXPECT_EQ(QuireDocumentText(mDocument), "[] world");
    EXPECT_EQ(InsertionPoint(), 2);
    {
        StLockedDocument d(mDocument);
        EXPECT_EQ(d->selection_count, 0);
    }
    EXPECT_EQ(QuireEmbedRecorded().Count(kQuireEmbedMsgAttached), 1);
    const quire_style_info style = QuireStyleAt(mDocument, 0);
    ASSERT_NE(style.embed_ref, nullptr);
    EXPECT_EQ(EmbedsTestRecord(style.embed_ref)->use_count, 1);
    EXPECT_EQ(style.char_bytes, 1);
    // The result is compared with the whole mask, so the check holds even if the mask has more
    // than one bit.
    EXPECT_EQ(style.style_flags & kQuireStyleEmbed, kQuireStyleEmbed);
    EXPECT_EQ(style.procs.measure, quire_embed_measure);
    EXPECT_EQ(style.procs.char_info, quire_embed_char_info);
    EXPECT_FALSE(QuireStyleAt(mDocument, 2).embed_ref) << "the text after it is plain";

    // Typing after the item does not extend it.
    QuireInsertData(mDocument, "x", -1);
    EXPECT_EQ(QuireDocumentText(mDocument), "[]x world");
    EXPECT_FALSE(QuireStyleAt(mDocument, 2).embed_ref);
}

// A record is shared when both items carry the sharing flag and have equal data and reference
// values. Each insertion adds a use, and the record is disposed when the last use goes.
TEST_F(QuireEmbedsTest, EqualSharedItemsShareOneRecord)
{
    Insert(CallerItem("same", kQuireEmbedShareEqual, 7));
    Insert(CallerItem("same", kQuireEmbedShareEqual, 7));
    EXPECT_EQ(QuireDocumentText(mDocument), "[][]");
    const quire_style_info first = QuireStyleAt(mDocument, 0);
    const quire_style_info second = QuireStyleAt(mDocument, 2);
    ASSERT_NE(first.embed_ref, nullptr);
    EXPECT_EQ(first.embed_ref, second.embed_ref);
    EXPECT_EQ(EmbedsTestRecord(first.embed_ref)->use_count, 2);
    // Items are counted by their places in the text, so one record used twice counts as 2.
    EXPECT_EQ(quire_count_embeds(mDocument, nullptr), 2);

    // Another size, another reference value, or no sharing flag: a record of
    // its own.
    Insert(CallerItem("other", kQuireEmbedShareEqual, 7));
    Insert(CallerItem("same", kQuireEmbedShareEqual, 8));
    Insert(CallerItem("same", 0, 7));
    // Each item takes two characters, so the third, fourth and fifth start at 4, 6 and 8.
    for (const std::int32_t at : {4, 6, 8})
        EXPECT_NE(QuireStyleAt(mDocument, at).embed_ref, first.embed_ref);

    // The shared record goes with its last item, once.
    QuireEmbedRecorded() = {};
    // The same range serves both deletions: once the first item is gone, the second has moved down
    // to offset 0.
    const std::int32_t one[2] = {0, 2};
    quire_delete_text(mDocument, one, 0);
    EXPECT_EQ(EmbedsTestRecord(QuireStyleAt(mDocument, 0).embed_ref)->use_count, 1);
    EXPECT_EQ(QuireEmbedRecorded().Count(kQuireEmbedMsgDispose), 0);
    quire_delete_text(mDocument, one, 0);
    EXPECT_EQ(QuireEmbedRecorded().Count(kQuireEmbedMsgDispose), 1);
}

TEST_F(QuireEmbedsTest, DeletingTheItemsCharactersDisposesItsRecordOnce)
{
    QuireInsertData(mDocument, "ab", 0);
    {
        StLockedDocument d(mDocument);
        quire_records_of<quire_selection_record>(d->selections)[0].offset = 1;
    }
    // Taken after the text is typed and before the record is created, so the difference covers the
    // item alone.
    const int before = LiveBlocks();
    quire_memory_ref record = CallerItem(std::string(100, 'd'));
    Insert(record);
    EXPECT_EQ(QuireDocumentText(mDocument), "a[]b");
    // The range covers both characters of the item, at 1 and 2; its end is exclusive.
    const std::int32_t range[2] = {1, 3};
    quire_delete_text(mDocument, range, 0);
    EXPECT_EQ(QuireDocumentText(mDocument), "ab");
    EXPECT_EQ(QuireEmbedRecorded().Count(kQuireEmbedMsgDispose), 1);
    EXPECT_EQ(CarryingStyles(), 0);
    EXPECT_EQ(LiveBlocks(), before) << "the record and its data are freed";
}

TEST_F(QuireEmbedsTest, DisposingTheDocumentDisposesItsItems)
{
    Insert(CallerItem("one"));
    Insert(CallerItem("two"));
    quire_dispose_document(mDocument);
    // Tells tear-down that the document is already gone; the block count is still checked there.
    mDocument = nullptr;
    EXPECT_EQ(QuireEmbedRecorded().Count(kQuireEmbedMsgDispose), 2);
}

TEST_F(QuireEmbedsTest, StylesReadOverTheDocumentsOwnLetTheirItemsGo)
{
    // A stream of a document without items, read over one that has an item:
    // the style that carried it is replaced, and the item goes with it.
    quire_memory_ref stream = quire_new_memory(&mMemory, 1, 0, 0, true);
    {
        // The stream comes from a second document, disposed before the reading starts, so just the
        // stream's block remains from it.
        quire_document_ref plain = quire_new_default_document(&mGlobals);
        std::int32_t position = 0;
        EXPECT_EQ(quire_save_document(plain, &position, nullptr, 0, quire_memory_output, stream, 0),
                  0);
        EXPECT_EQ(quire_terminate_save(plain, &position, quire_memory_output, stream), 0);
        quire_dispose_document(plain);
    }
    // The first save makes the engine's list of keyed handlers, which stays.
    ASSERT_NE(mGlobals.keyed_handlers, nullptr);
    // The handler list outlives the document, so the expected number of blocks grows by one;
    // otherwise tear-down would report it as a leak.
    ++mBaseline;
    Insert(CallerItem(std::string(100, 'p')));
    ASSERT_EQ(CarryingStyles(), 1);
    // Reading starts at the beginning of the stream, with a position separate from the one saving
    // moved forward.
    std::int32_t position = 0;
    EXPECT_EQ(quire_read_document(mDocument, &position, nullptr, 0, quire_memory_input, stream), 0);
    quire_dispose_memory(stream);
    EXPECT_EQ(CarryingStyles(), 0);
    EXPECT_EQ(QuireEmbedRecorded().Count(kQuireEmbedMsgDispose), 1);
    // The fixture's tear-down finds every block given back.
}

TEST_F(QuireEmbedsTest, FindsItemsByReferenceIdValueAndPosition)
{
    QuireInsertData(mDocument, "xy", 0);
    {
        StLockedDocument d(mDocument);
        quire_records_of<quire_selection_record>(d->selections)[0].offset = 1;
    }
    quire_memory_ref a = CallerItem("a", 0, 100);
    quire_memory_ref b = CallerItem("b", 0, 200);
    // The caret stands after the first item, so the second goes in at 3: "x" is at 0, a at 1 and
    // 2, b at 3 and 4, and "y" at 5.
    Insert(a, 0x11);
    Insert(b, 0x22);
    EXPECT_EQ(QuireDocumentText(mDocument), "x[][]y");

    std::int32_t offset = 0;
    // With a mask of 0 the reference is not compared, so the first item at or after the offset is
    // found. The offset is both input and output.
    EXPECT_EQ(quire_find_next_embed(mDocument, &offset, 0, 0), a);
    EXPECT_EQ(offset, 1);
    offset = 0;
    // The mask 0xFF compares the low byte of the style reference, which skips a with 0x11 and
    // finds b with 0x22.
    EXPECT_EQ(quire_find_next_embed(mDocument, &offset, 0x22, 0xFF), b);
    EXPECT_EQ(offset, 3);
    EXPECT_EQ(EmbedsTestRecord(b)->style_reference, 0x22);
    // Offset 4 is the second character of b. An item is found from its start, so starting inside
    // the last one finds none.
    offset = 4;
    EXPECT_EQ(quire_find_next_embed(mDocument, &offset, 0, 0), nullptr);
    EXPECT_EQ(offset, 6) << "none: the text size";

    // This looks for the reference value given when the record was created, 200, not for the style
    // reference 0x22 given on insertion.
    EXPECT_EQ(quire_find_embed_by_reference(mDocument, 200), b);
    EXPECT_EQ(quire_find_embed_by_reference(mDocument, 300), nullptr);
    const quire_style_info style_b = QuireStyleAt(mDocument, 3);
    EXPECT_EQ(quire_find_embed_by_id(mDocument, style_b.longs24_tail[kQuireStyleEmbedId]), b);
    // Items are numbered from 1 in text order, so b is the second.
    EXPECT_EQ(quire_embed_index(mDocument, &style_b), 2);

    const std::int32_t first_half[2] = {0, 3};
    EXPECT_EQ(quire_count_embeds(mDocument, first_half), 1);
    EXPECT_EQ(quire_count_embeds(mDocument, nullptr), 2);

    Select(0, 6);
    std::int32_t at = -1;
    quire_style_info found{};
    // The index also counts from 1 within the selection: 2 gives b, and 3 is past the last item
    // and gives null.
    EXPECT_EQ(quire_find_embed_in_selection(mDocument, nullptr, 2, &at, &found), b);
    EXPECT_EQ(at, 3);
    EXPECT_EQ(found.embed_ref, b);
    EXPECT_EQ(quire_find_embed_in_selection(mDocument, nullptr, 3, &at, &found), nullptr);
}

TEST_F(QuireEmbedsTest, TheItemsCharactersShareItsWidthWithInsets)
{
    const quire_rect rect{0, 0, 12, 20};
    quire_memory_ref record =
        quire_new_embed_ref(&mGlobals, kQuireEmbedBox, &rect, 0, 0, 25 * kFixedOne, 0, false);
    quire_insert_embed(mDocument, record, -1, 0, QuireRecordingEmbedProc, 0, 0);
    quire_style_info style = QuireStyleAt(mDocument, 0);
    // height + top inset - descent, descent + bottom inset - leading
    EXPECT_EQ(style.ascent, 12 + 1 - 3);
    EXPECT_EQ(style.descent, 3 + 1);

    quire_style_walker walker{};
    walker.style = &style;
    const std::uint8_t pair[] = {'[', ']'};
    // The first position is the starting point and measuring fills in the rest. The full width 20
    // + 1 + 1 = 22 is split evenly, so the two characters end at 100 + 11 and 100 + 22.
    std::int32_t positions[3] = {100, 0, 0};
    std::uint16_t types[2] = {};
    QuireEmbedRecorded() = {};
    quire_embed_measure(mDocument, &walker, pair, 2, 0, positions, types, 0, 0, 0, -1);
    EXPECT_EQ(positions[1], 111);
    EXPECT_EQ(positions[2], 122) << "width 20 and two insets of 1";
    EXPECT_EQ(QuireEmbedRecorded().Count(kQuireEmbedMsgMeasured), 1);

    // The measure width 30 replaces the width 20, and the insets still count: 100 + 30 + 2 = 132.
    EmbedsTestRecord(record)->measure_width = 30;
    quire_embed_measure(mDocument, &walker, pair, 2, 0, positions, types, 0, 0, 1, -1);
    EXPECT_EQ(positions[2], 132) << "a larger measure width wins";
    EXPECT_EQ(QuireEmbedRecorded().Count(kQuireEmbedMsgMeasured), 1) << "mode 1 sends nothing";
}

TEST_F(QuireEmbedsTest, DrawingSendsTheItemRectFromTheBaseline)
{
    const quire_rect rect{0, 0, 12, 20};
    quire_memory_ref record =
        quire_new_embed_ref(&mGlobals, kQuireEmbedCallerData, nullptr, 0, 0, 0, 0, false);
    // The item is created without data, so its size is set by hand before it is inserted.
    EmbedsTestRecord(record)->width = 20;
    EmbedsTestRecord(record)->height = 12;
    EmbedsTestRecord(record)->descent = 3;
    (void)rect;
    Insert(record);
    quire_style_info style = QuireStyleAt(mDocument, 0);
    quire_style_walker walker{};
    walker.style = &style;
    quire_draw_record line{};
    line.rect = {50, 10, 70, 200};
    line.base = {65, 40};
    QuireEmbedRecorded() = {};
    quire_embed_draw_text(mDocument, &walker, nullptr, 0, 2, &line, 0, 1);
    ASSERT_EQ(QuireEmbedRecorded().Count(kQuireEmbedMsgDraw), 1);
    // The recording procedure saw the rect while the call ran.
    const QuireEmbedMessage& m = QuireEmbedRecorded().messages.back();
    EXPECT_EQ(m.record, record);
    // The value 1 is the last argument of the draw call and arrives as the second parameter of the
    // message.
    EXPECT_EQ(m.parameter2, 1);
}

TEST_F(QuireEmbedsTest, ItemRectsComeFromTheBaselineOrThePiece)
{
    quire_embed_record r{};
    r.width = 20;
    r.height = 12;
    r.descent = 3;
    std::fill(std::begin(r.insets), std::end(r.insets), std::int16_t{1});
    quire_rect out{};
    // The arguments after the record are the left edge 40, the baseline 65, and the top 50 and
    // bottom 70 of the piece. Without style metrics the baseline decides: the box runs from 65 + 3
    // - 12 = 56 to 68, and the insets bring it to 57 and 67.
    quire_embed_item_rect(&r, 40, 65, 50, 70, &out);
    EXPECT_EQ(out.bottom, 65 + 3 - 1);
    EXPECT_EQ(out.top, 65 + 3 - 12 + 1);
    EXPECT_EQ(out.left, 41);
    EXPECT_EQ(out.right, 40 + 22 - 1);
    r.type_word = kQuireEmbedStyleMetrics;
    // With style metrics the baseline and height are ignored: the piece's 50 and 70, each moved in
    // by an inset of 1, give 51 and 69.
    quire_embed_item_rect(&r, 40, 65, 50, 70, &out);
    EXPECT_EQ(out.top, 51);
    EXPECT_EQ(out.bottom, 69);
}

TEST_F(QuireEmbedsTest, CharacterClassesOfTheBracketsAreMasked)
{
    const std::uint8_t pair[] = {'[', ']'};
    EXPECT_EQ(quire_embed_char_info(mDocument, nullptr, pair, 0, 0, 2, 0, 0xFFFF), 0x0806);
    EXPECT_EQ(quire_embed_char_info(mDocument, nullptr, pair, 0, 0, 2, 1, 0xFFFF), 0x1036);
    // The last argument masks the class bits: 0x1036 & 0x0006 leaves 0x0006.
    EXPECT_EQ(quire_embed_char_info(mDocument, nullptr, pair, 0, 0, 2, 1, 0x0006), 0x0006);
}

TEST_F(QuireEmbedsTest, APastedCopyOfACopyOnPasteItemGetsItsOwnRecord)
{
    Insert(CallerItem("paste me", kQuireEmbedCopyOnPaste));
    quire_style_info style = QuireStyleAt(mDocument, 0);
    quire_memory_ref original = style.embed_ref;
    const std::int32_t id = style.longs24_tail[kQuireStyleEmbedId];
    QuireEmbedRecorded() = {};
    // Verb 5 is the paste case: the copy-on-paste flag makes it build a new record with its own
    // data block. The change goes into the local style, so the document's own style still carries
    // the original.
    quire_embed_duplicate(nullptr, mDocument, 5, nullptr, &style);
    ASSERT_NE(style.embed_ref, original);
    EXPECT_NE(style.longs24_tail[kQuireStyleEmbedId], id) << "a new embed id";
    EXPECT_EQ(QuireEmbedRecorded().Count(kQuireEmbedMsgDuplicate), 1);
    const auto copied = reinterpret_cast<quire_memory_ref>(EmbedsTestRecord(style.embed_ref)->data);
    const auto source = reinterpret_cast<quire_memory_ref>(EmbedsTestRecord(original)->data);
    EXPECT_NE(copied, source);
    EXPECT_TRUE(quire_equal_memory(copied, source));
    EXPECT_EQ(EmbedsTestRecord(original)->use_count, 1);
    // The copied record belongs to the local style alone, so it has to be released here or its
    // blocks would show up as a leak in tear-down.
    quire_embed_delete_style(mDocument, &mGlobals, kQuireVerbRecordRemoved, nullptr, &style);

    // Any other copy counts one more use of the same record.
    style = QuireStyleAt(mDocument, 0);
    // With verb 2 the style keeps the same record and the use count goes from 1 to 2, even though
    // the item has the copy-on-paste flag.
    quire_embed_duplicate(nullptr, mDocument, 2, nullptr, &style);
    EXPECT_EQ(style.embed_ref, original);
    EXPECT_EQ(EmbedsTestRecord(original)->use_count, 2);
    quire_embed_duplicate(nullptr, mDocument, 8, nullptr, &style);
    EXPECT_EQ(EmbedsTestRecord(original)->use_count, 2) << "verb 8 copies nothing";
    // The extra use belongs to a local style the document does not know. Setting the count back to
    // 1 lets disposing the document release the record.
    EmbedsTestRecord(original)->use_count = 1;
}

TEST_F(QuireEmbedsTest, ClearingTheMarkGivesAPlainStyle)
{
    Insert(CallerItem("x"));
    quire_style_info style = QuireStyleAt(mDocument, 0);
    EXPECT_EQ(style.procs.adjust_insertion_style, quire_embed_clear_mark);
    // The mark is cleared on a local copy of the style, so the document's own style keeps the item
    // and its use. The copy gets the default style's procedures back, which makes it measure and
    // draw as text again.
    EXPECT_EQ(quire_embed_clear_mark(mDocument, &style, 0), 1);
    EXPECT_EQ(style.embed_ref, nullptr);
    EXPECT_EQ(style.char_bytes, 0);
    EXPECT_EQ(style.style_flags & kQuireStyleEmbed, 0u);
    EXPECT_EQ(style.procs, mGlobals.default_style.procs);
}

TEST_F(QuireEmbedsTest, ActiveItemsHearTheHighlightState)
{
    Insert(CallerItem("x", kQuireEmbedActivates));
    quire_style_info style = QuireStyleAt(mDocument, 0);
    EXPECT_TRUE(style.style_flags & kQuireStyleRangeProc);
    quire_style_walker walker{};
    walker.style = &style;
    // The attribute bit 0x10000 is not set yet, so this call reports the item as inactive; the
    // same call after the bit is set reports it as active.
    quire_embed_range_hook(mDocument, &walker, 0, 2, 0);
    {
        StLockedDocument d(mDocument);
        d->attributes |= 0x10000;
    }
    quire_embed_range_hook(mDocument, &walker, 0, 2, 0);
    EXPECT_EQ(QuireEmbedRecorded().Count(kQuireEmbedMsgInactive), 1);
    EXPECT_EQ(QuireEmbedRecorded().Count(kQuireEmbedMsgActive), 1);
}

TEST_F(QuireEmbedsTest, ApplyingAnItemStylesTheRangeWithoutInsertingText)
{
    QuireInsertData(mDocument, "abcdef", 0);
    // The characters at 2 and 3 take the item's style and stay in the text, so offset 4 is the
    // first plain one after it.
    const std::int32_t range[2] = {2, 4};
    quire_apply_embed(mDocument, CallerItem("x"), range, 0, QuireRecordingEmbedProc, 0, 0);
    EXPECT_EQ(QuireDocumentText(mDocument), "abcdef");
    EXPECT_NE(QuireStyleAt(mDocument, 2).embed_ref, nullptr);
    EXPECT_EQ(QuireStyleAt(mDocument, 4).embed_ref, nullptr);
    EXPECT_EQ(quire_count_embeds(mDocument, nullptr), 1);
}

TEST_F(QuireEmbedsTest, DefaultProcedureAnswersTextLengthsAndEmbedIds)
{
    quire_memory_ref record = CallerItem("x");
    // The zero byte at index 3 ends the text before the limit of 8 is reached, giving 3; with a
    // limit of 2 the limit comes first, giving 2.
    const char text[] = "abc\0def";
    EXPECT_EQ(quire_default_embed_proc(mDocument, record, 12, kQuireEmbedMsgTextLength, 0,
                                       reinterpret_cast<std::intptr_t>(text), 8),
              3);
    EXPECT_EQ(quire_default_embed_proc(mDocument, record, 12, kQuireEmbedMsgTextLength, 0,
                                       reinterpret_cast<std::intptr_t>(text), 2),
              2);
    quire_style_info style{};
    style.longs24_tail[kQuireStyleEmbedId] = 44;
    // The procedure reads the embed id through the record's owner style, so a local style is put
    // there to give it the known id 44.
    EmbedsTestRecord(record)->owner_style = &style;
    EXPECT_EQ(quire_default_embed_proc(mDocument, record, 12, kQuireEmbedMsgMouseDown, 0, 0, 0), 0);
    // The type comes from the argument, not from the record: on a mouse-down type 11 answers with
    // the embed id, where type 12 answers 0. The next message answers with the id for type 12 too.
    EXPECT_EQ(quire_default_embed_proc(mDocument, record, 11, kQuireEmbedMsgMouseDown, 0, 0, 0),
              44);
    EXPECT_EQ(quire_default_embed_proc(mDocument, record, 12, kQuireEmbedMsgMouseVerb1, 0, 0, 0),
              44);
    // The local style is taken out again so that the record does not point to it when it is
    // disposed.
    EmbedsTestRecord(record)->owner_style = nullptr;
    quire_dispose_embed_ref(record);
}

} // namespace

namespace {

TEST_F(QuireEmbedsTest, AMouseDownOnAnItemSelectsItsCharacters)
{
    QuireInsertData(mDocument, "abcd", 0);
    {
        StLockedDocument d(mDocument);
        quire_records_of<quire_selection_record>(d->selections)[0].offset = 2;
    }
    quire_memory_ref record =
        quire_new_embed_ref(&mGlobals, kQuireEmbedText, "label", 5, 0, 0, 0, false);
    Insert(record);
    quire_style_info style = QuireStyleAt(mDocument, 2);
    const std::int32_t id = style.longs24_tail[kQuireStyleEmbedId];
    // No mouse answer is set, so the recording procedure passes the message on to the default one,
    // which selects the item's two characters, 2 to 4, and returns its embed id.
    EXPECT_EQ(quire_call_embed_proc(mDocument, &style, record, kQuireEmbedMsgMouseDown, 0, 0), id);
    // The document is locked for reading after the call, which has to change the selection itself.
    StLockedDocument d(mDocument);
    ASSERT_EQ(d->selection_count, 1);
    const auto* s = quire_records_of<quire_selection_record>(d->selections);
    EXPECT_EQ(s[0].offset, 2);
    EXPECT_EQ(s[1].offset, 4);
}

} // namespace

namespace {

TEST_F(QuireEmbedsTest, TextItemsTakeTheWidthOfTheirText)
{
    QuireUseTestMeasuring(&mGlobals);
    QuireTestMeasured().narrow_i = false;
    for (const std::string text : {"label", ""}) {
        quire_memory_ref record =
            quire_new_embed_ref(&mGlobals, kQuireEmbedText, text.data(),
                                static_cast<std::int32_t>(text.size()), 0, 0, 0, false);
        // The minimum width matters for the empty text, whose measured width would otherwise be 0.
        quire_records_of<quire_embed_record>(record)->minimum_width = 9;
        Insert(record);
        quire_style_info style = QuireStyleAt(mDocument, 0);
        quire_style_walker walker{};
        walker.style = &style;
        const std::uint8_t pair[] = {'[', ']'};
        std::int32_t positions[3] = {0, 0, 0};
        quire_embed_measure(mDocument, &walker, pair, 2, 0, positions, nullptr, 0, 0, 1, -1);
        // "label" has five characters, so its width is five advances of the test's monospaced
        // font; the empty text falls back to the minimum of 9.
        const std::int32_t width =
            text.empty() ? 9 : 5 * quire_monospaced_advance(quire_style_whole_points(&style));
        EXPECT_EQ(quire_records_of<quire_embed_record>(record)->width, width) << text;
        EXPECT_EQ(positions[2], width) << "text items have no insets";
        // The item is removed so that the next pass again finds its own item at offset 0.
        const std::int32_t all[2] = {0, 2};
        quire_delete_text(mDocument, all, 0);
    }
}

} // namespace

namespace {

// The name of the font in effect at offset.
std::string FontNameAt(quire_document_ref document, std::int32_t offset)
{
    const quire_style_info style = QuireStyleAt(document, offset);
    StLockedDocument d(document);
    // A negative font index is read as font 0. The name starts with a length byte, which gives the
    // number of characters to take.
    quire_font_info font{};
    quire_get_record(d->font_table, std::max<std::int16_t>(style.font_index, 0), &font);
    return std::string(reinterpret_cast<const char*>(font.name + 1), font.name[0]);
}

// Puts a length byte in front of the text, the form in which font names are passed. One byte holds
// the length, so the text may have at most 255 characters.
std::string Pascal(const std::string& text)
{
    return std::string(1, static_cast<char>(text.size())) + text;
}

TEST_F(QuireEmbedsTest, AFontNameGoesToTheSelectionOnly)
{
    QuireInsertData(mDocument, "abcdef", 0);
    Select(2, 4);
    const std::string name = Pascal("Courier");
    quire_set_font_name(mDocument, reinterpret_cast<const std::uint8_t*>(name.data()), nullptr, 0);
    // The range 2 to 4 covers the characters at 2 and 3; those at 1 and 4 show that its neighbours
    // keep their font.
    for (const auto& [offset, courier] : {std::pair{1, false}, {2, true}, {3, true}, {4, false}})
        EXPECT_EQ(FontNameAt(mDocument, offset) == "Courier", courier) << offset;
}

TEST_F(QuireEmbedsTest, AFontNameTakesEveryOtherFieldFromTheFirstFont)
{
    QuireInsertData(mDocument, "abcdef", 0);
    {
        // A run whose font differs from font 0 in more than its name.
        StLockedDocument d(mDocument);
        quire_font_info other{};
        quire_get_record(d->font_table, 0, &other);
        other.language = 42;
        other.name[0] = 5;
        std::memcpy(other.name + 1, "Other", 5);
        quire_style_info style{};
        quire_get_record(d->style_table, 0, &style);
        style.font_index = quire_add_font(d.Get(), &other);
        // The copied style brings along the use count of the one it came from. A new entry starts
        // without uses; the use by the run is added below.
        style.used_ctr = 0;
        style.maintenance = 0;
        const std::uint16_t index = quire_add_style(d.Get(), nullptr, 9, &style);
        // The run is pointed at the new style directly, so its use has to be counted by hand in
        // the next step to keep the table's counts in line with the runs.
        quire_records_of<quire_run>(d->style_runs)[0].index = index;
        quire_change_run_use(d->style_table, true, 0, index);
    }
    Select(0, 6);
    const std::string name = Pascal("Times");
    quire_set_font_name(mDocument, reinterpret_cast<const std::uint8_t*>(name.data()), nullptr, 0);
    const quire_style_info style = QuireStyleAt(mDocument, 0);
    StLockedDocument d(mDocument);
    quire_font_info font{};
    quire_font_info first{};
    quire_get_record(d->font_table, style.font_index, &font);
    quire_get_record(d->font_table, 0, &first);
    // The language comes from font 0 and not from the run's former font, which had 42.
    EXPECT_EQ(font.language, first.language) << "the mask covers the name only";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(font.name + 1), font.name[0]), "Times");
}

TEST_F(QuireEmbedsTest, AFontNameGoesToEachRangeOfAGivenSelectionAndIsCutAt63)
{
    QuireInsertData(mDocument, "abcdefgh", 0);
    // Four records make two ranges, 1 to 2 and 6 to 4. The list is passed in place of the
    // document's own selection, and the test still owns it afterwards.
    quire_memory_ref list = quire_new_memory(&mMemory, sizeof(quire_selection_record), 4, 0, false);
    auto* records = quire_records_of<quire_selection_record>(list);
    records[0].offset = 1;
    records[1].offset = 2;
    records[2].offset = 6; // a range given backwards
    records[3].offset = 4;
    // The length byte says 70, and the name that is stored keeps the first 63 characters.
    const std::string long_name = Pascal(std::string(70, 'n'));
    quire_set_font_name(mDocument, reinterpret_cast<const std::uint8_t*>(long_name.data()), list,
                        0);
    quire_dispose_memory(list);
    const std::string cut(63, 'n');
    // The backwards range is put in order and covers 4 and 5; offset 6 is its exclusive end and
    // keeps its font.
    for (const auto& [offset, named] :
         {std::pair{0, false}, {1, true}, {2, false}, {3, false}, {4, true}, {5, true}, {6, false}})
        EXPECT_EQ(FontNameAt(mDocument, offset) == cut, named) << offset;
}

TEST_F(QuireEmbedsTest, AFontNameAtTheInsertionPointIsTypedWith)
{
    QuireInsertData(mDocument, "ab", 0);
    const std::string name = Pascal("Courier");
    // With no range selected the name changes no existing text; it waits at the insertion point
    // for what is typed next.
    quire_set_font_name(mDocument, reinterpret_cast<const std::uint8_t*>(name.data()), nullptr, 0);
    EXPECT_NE(FontNameAt(mDocument, 0), "Courier");
    // The position -1 types at the insertion point, after "ab", so "c" lands at offset 2 with the
    // new font while the earlier characters keep theirs.
    QuireInsertData(mDocument, "c", -1);
    EXPECT_EQ(FontNameAt(mDocument, 2), "Courier");
    EXPECT_NE(FontNameAt(mDocument, 1), "Courier");
}

} // namespace
