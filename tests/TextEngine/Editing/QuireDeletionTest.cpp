/*
 * Exercises text deletion in the Quire engine from both entry points: the whole-document call,
 * given a range or the current selection, and the call that works inside one block. A test fills a
 * document, sets formats, styles, selection or anchors on it, deletes, and then reads the text and
 * the affected tables back. The selection is written straight into the document's records, so
 * reversed and overlapping ranges can be set up. Offsets count bytes, and ranges are half-open:
 * deleting 1 to 3 from "0123456789" takes "12". The range-list tests cover the step that turns a
 * selection into ordered ranges.
 */
#include "QuireDeletion.h"
#include "QuireDocuments.h"
#include "QuireEditTestSupport.h"
#include "QuireExclusionAnchor.h"
#include "QuireSelectionRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Gives each test a fresh document and disposes of it afterwards. Tests that loop over layouts
// dispose of mDocument and replace it themselves, so that TearDown still finds exactly one live
// document.
class QuireDeletionTest : public QuireEngineFixture
{
protected:
    // Set in the constructor because SetUp creates the document from mGlobals, and the style procs
    // have to be in place by then.
    QuireDeletionTest() { mGlobals.default_style.procs.char_info = QuireWordCharInfo; }
    void SetUp() override { mDocument = quire_new_default_document(&mGlobals); }
    void TearDown() override { quire_dispose_document(mDocument); }

    // The pointer leads into the document's own record memory, so it is used only while the caller
    // holds the document locked. Range i occupies records 2i and 2i + 1.
    quire_selection_record* Selection(quire_document* d)
    {
        return reinterpret_cast<quire_selection_record*>(quire_memory_data(d->selections));
    }

    // Selection ranges as pairs of record offsets.
    void Select(const std::vector<std::pair<std::int32_t, std::int32_t>>& ranges)
    {
        StLockedDocument d(mDocument);
        // At least two records stay even for an empty list, because record 0 also holds the
        // insertion point when no range is selected.
        quire_set_memory_count(
            d->selections, std::max<std::int32_t>(2, static_cast<std::int32_t>(2 * ranges.size())));
        for (std::size_t i = 0; i < ranges.size(); ++i) {
            Selection(d.Get())[2 * i].offset = ranges[i].first;
            Selection(d.Get())[2 * i + 1].offset = ranges[i].second;
        }
        // This counts ranges, not records: three ranges give six records and a count of 3.
        d->selection_count = static_cast<std::int16_t>(ranges.size());
    }

    void Delete(std::int32_t start, std::int32_t end)
    {
        const std::int32_t range[2] = {start, end};
        quire_delete_text(mDocument, range, 0);
    }

    // Sums the use counters over the whole style table. As each run, the terminator included,
    // holds one use, the total should equal the number of style runs.
    std::int32_t StyleUses()
    {
        StLockedDocument d(mDocument);
        std::int32_t total = 0;
        for (std::int32_t i = 0; i < quire_get_memory_count(d->style_table); ++i) {
            quire_style_info style{};
            quire_get_record(d->style_table, i, &style);
            total += style.used_ctr;
        }
        return total;
    }

    quire_document_ref mDocument = nullptr;
};

// Neither call has text to remove, one for want of a range and one because 3 to 3 is empty. Each
// still advances the change counter, which makes the difference 2.
TEST_F(QuireDeletionTest, AnInsertionPointDeletesNothingButCounts)
{
    QuireInsertData(mDocument, "abcdef", 0);
    const std::int32_t before = quire_get_change_counter(mDocument);
    quire_delete_text(mDocument, nullptr, 0);
    const std::int32_t empty[2] = {3, 3};
    quire_delete_text(mDocument, empty, 0);
    EXPECT_EQ(QuireDocumentText(mDocument), "abcdef");
    EXPECT_EQ(quire_get_change_counter(mDocument), before + 2);
}

TEST_F(QuireDeletionTest, AGivenRangeGoesEvenWithASelectionWhichCollapses)
{
    QuireInsertData(mDocument, "0123456789", 0);
    // The selection lies behind the deleted range. Its start moves back by the two deleted bytes,
    // from 6 to 4, and stays in record 0 as the insertion point, while the count drops to 0 and
    // both records remain.
    Select({{6, 8}});
    Delete(1, 3);
    EXPECT_EQ(QuireDocumentText(mDocument), "03456789");
    StLockedDocument d(mDocument);
    EXPECT_EQ(d->selection_count, 0);
    EXPECT_EQ(Selection(d.Get())[0].offset, 4);
    EXPECT_EQ(quire_get_memory_count(d->selections), 2);
}

TEST_F(QuireDeletionTest, SelectionRangesDeleteTheirUnionOnce)
{
    QuireInsertData(mDocument, "0123456789ab", 0);
    // The second range is reversed and stands for 4 to 9. Together the three cover 2 to 9, so
    // "2345678" goes once. Deleting them one by one without removing the overlap would also take
    // bytes that lie outside the selection.
    Select({{2, 6}, {9, 4}, {7, 8}});
    quire_delete_text(mDocument, nullptr, 0);
    EXPECT_EQ(QuireDocumentText(mDocument), "019ab");
    StLockedDocument d(mDocument);
    EXPECT_EQ(Selection(d.Get())[0].offset, 2);
}

// One selection and the range list it should give. The expected list has as many entries as the
// selection, since a range swallowed by an earlier one stays in the list as an empty range.
struct RangeListCase
{
    const char* name;
    std::vector<std::pair<std::int32_t, std::int32_t>> selection;
    std::vector<quire_text_range> expected;
};

// Ranges are put in order, cut to the text and trimmed so that none overlaps an earlier one. With
// 2 to 6 and 4 to 9, the second start is raised to 6. In the fourth case 2 to 5 lies inside 0 to
// 10 and shrinks to 5 to 5, yet the third range must still start at 10: the furthest end so far
// counts, not the end of the previous entry. The last case stops at 20, the text size.
TEST_F(QuireDeletionTest, RangeListsAreNormalised)
{
    QuireInsertData(mDocument, "0123456789abcdefghij", 0);
    const RangeListCase cases[] = {
        {"overlapping become adjacent", {{2, 6}, {4, 9}}, {{2, 6}, {6, 9}}},
        {"inner becomes empty", {{2, 10}, {4, 6}}, {{2, 10}, {6, 6}}},
        {"reversed and unsorted", {{12, 9}, {5, 1}}, {{1, 5}, {9, 12}}},
        {"nothing reaches back past an emptied one",
         {{0, 10}, {2, 5}, {6, 12}},
         {{0, 10}, {5, 5}, {10, 12}}},
        {"out of the text", {{15, 40}}, {{15, 20}}},
    };
    for (const RangeListCase& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.selection);
        quire_memory_ref list = quire_get_range_list(mDocument, nullptr, false, false);
        ASSERT_NE(list, nullptr);
        const auto* first = reinterpret_cast<const quire_text_range*>(quire_memory_data(list));
        std::vector<std::pair<std::int32_t, std::int32_t>> got;
        for (std::int32_t i = 0; i < quire_get_memory_count(list); ++i)
            got.emplace_back(first[i].start, first[i].end);
        std::vector<std::pair<std::int32_t, std::int32_t>> want;
        for (const quire_text_range& r : c.expected)
            want.emplace_back(r.start, r.end);
        EXPECT_EQ(got, want);
        // The list belongs to the caller, so each round disposes of its own.
        quire_dispose_memory(list);
    }
}

// The third argument asks for whole paragraphs. Paragraphs start at 0, 3 and 6 in this text of 8
// bytes, so 4 to 7 widens to 3 to 8. With neither a range nor a selection the answer is null
// rather than an empty list.
TEST_F(QuireDeletionTest, RangeListsWidenToParagraphsAndAnswerNullForNothing)
{
    QuireInsertData(mDocument, "ab\rcd\ref", 0);
    Select({});
    EXPECT_EQ(quire_get_range_list(mDocument, nullptr, false, false), nullptr);
    const std::int32_t inside[2] = {4, 7};
    quire_memory_ref list = quire_get_range_list(mDocument, inside, true, false);
    ASSERT_NE(list, nullptr);
    const auto* range = reinterpret_cast<const quire_text_range*>(quire_memory_data(list));
    EXPECT_EQ(range->start, 3);
    EXPECT_EQ(range->end, 8);
    quire_dispose_memory(list);

    // An insertion point at a paragraph start stands for its paragraph; the
    // empty last paragraph stays empty.
    for (const auto& [at, start, end] : {std::tuple{3, 3, 6}, {0, 0, 3}, {8, 6, 8}}) {
        // Offset 8 is the end of the text, but no return stands before it, so it still belongs to
        // the paragraph 6 to 8.
        const std::int32_t point[2] = {at, at};
        list = quire_get_range_list(mDocument, point, true, false);
        range = reinterpret_cast<const quire_text_range*>(quire_memory_data(list));
        EXPECT_EQ(range->start, start) << at;
        EXPECT_EQ(range->end, end) << at;
        quire_dispose_memory(list);
    }
    // The added return ends the last paragraph and opens an empty one at 9. A point there has no
    // bytes to widen over.
    QuireInsertData(mDocument, "\r", 8);
    const std::int32_t last[2] = {9, 9};
    list = quire_get_range_list(mDocument, last, true, false);
    range = reinterpret_cast<const quire_text_range*>(quire_memory_data(list));
    EXPECT_EQ(range->start, 9);
    EXPECT_EQ(range->end, 9);
    quire_dispose_memory(list);
}

TEST_F(QuireDeletionTest, AnEmptiedBlockIsRemoved)
{
    SetText(mDocument, "aaaabbbbcccc", {4, 4, 4});
    // The range matches the middle block exactly, so that block has nothing left and must leave
    // the table, not stay behind with a length of zero.
    Delete(4, 8);
    EXPECT_EQ(QuireDocumentText(mDocument), "aaaacccc");
    EXPECT_EQ(quire_count_text_blocks(mDocument), 2);
}

TEST_F(QuireDeletionTest, ARangeOverThreeBlocksLeavesTheTextWhole)
{
    SetText(mDocument, "aaaabbbbcccc", {4, 4, 4});
    // The range takes the end of the first block, the whole second and the start of the third. The
    // two remainders may be merged or kept apart, hence the upper bound on the count.
    Delete(2, 10);
    EXPECT_EQ(QuireDocumentText(mDocument), "aacc");
    EXPECT_LE(quire_count_text_blocks(mDocument), 2);
    Delete(0, 4);
    EXPECT_EQ(quire_get_text_size(mDocument), 0);
    // One block remains even when the text is empty.
    EXPECT_EQ(quire_count_text_blocks(mDocument), 1);
}

TEST_F(QuireDeletionTest, AJoinKeepsTheFirstParagraphsFormat)
{
    QuireInsertData(mDocument, "aaa\rbbb\rccc", 0);
    QuireSetParagraphId(mDocument, 0, 4, 1);
    QuireSetParagraphId(mDocument, 4, 8, 2);
    QuireSetParagraphId(mDocument, 8, 11, 3);
    // Removes "aa", the first return and "bb". What is left of the second paragraph now continues
    // the first, so the return at offset 2 must report format 1 as well. The third paragraph moves
    // to offset 3 untouched.
    Delete(1, 6); // from inside the first into the second
    EXPECT_EQ(QuireDocumentText(mDocument), "ab\rccc");
    EXPECT_EQ(QuireParagraphIdAt(mDocument, 0), 1);
    EXPECT_EQ(QuireParagraphIdAt(mDocument, 2), 1);
    EXPECT_EQ(QuireParagraphIdAt(mDocument, 3), 3);
}

TEST_F(QuireDeletionTest, DeletingWholeParagraphsKeepsTheFollowingFormat)
{
    QuireInsertData(mDocument, "aaa\rbbb\rccc", 0);
    QuireSetParagraphId(mDocument, 0, 4, 1);
    QuireSetParagraphId(mDocument, 4, 8, 2);
    QuireSetParagraphId(mDocument, 8, 11, 3);
    // The range begins and ends at paragraph starts, so nothing is joined, and the format of "ccc"
    // has to move down to offset 0.
    Delete(0, 8);
    EXPECT_EQ(QuireDocumentText(mDocument), "ccc");
    EXPECT_EQ(QuireParagraphIdAt(mDocument, 0), 3);
    StLockedDocument d(mDocument);
    // One run for the remaining paragraph, and the terminator.
    EXPECT_EQ(Runs(d->par_runs).size(), 2u);
}

// From a paragraph start, what is left of the paragraph the range ends in
// keeps its own format, even when no run of its own said so.
TEST_F(QuireDeletionTest, FromAParagraphStartTheLastParagraphKeepsItsFormat)
{
    QuireInsertData(mDocument, "aaa\rbbb\rccc", 0);
    QuireSetParagraphId(mDocument, 0, 4, 1);
    QuireSetParagraphId(mDocument, 4, 8, 2);
    QuireSetParagraphId(mDocument, 8, 11, 3);
    // Takes the second paragraph and the first byte of the third. Since the range starts at a
    // paragraph start, "cc" does not join "aaa" and keeps format 3.
    Delete(4, 9);
    EXPECT_EQ(QuireDocumentText(mDocument), "aaa\rcc");
    EXPECT_EQ(QuireParagraphIdAt(mDocument, 0), 1);
    EXPECT_EQ(QuireParagraphIdAt(mDocument, 4), 3);
}

TEST_F(QuireDeletionTest, WholeParagraphsAtTheStartLeaveAnInheritedFormat)
{
    // The third paragraph has no run: it takes its format from the second.
    QuireInsertData(mDocument, "a\r\rbb\rcc", 0);
    QuireSetParagraphId(mDocument, 0, 2, 1);
    // One call covers both the empty paragraph at 2 and "bb" at 3, which leaves a single run
    // starting at 2.
    QuireSetParagraphId(mDocument, 2, 6, 2);
    QuireSetParagraphId(mDocument, 6, 8, 3);
    // The run for format 2 begins inside the deleted text but reaches beyond it. Dropping it along
    // with that text would leave "bb" with the wrong format.
    Delete(0, 3);
    EXPECT_EQ(QuireDocumentText(mDocument), "bb\rcc");
    EXPECT_EQ(QuireParagraphIdAt(mDocument, 0), 2);
    EXPECT_EQ(QuireParagraphIdAt(mDocument, 3), 3);
    StLockedDocument d(mDocument);
    const std::vector<quire_run> runs = Runs(d->par_runs);
    EXPECT_EQ(runs.front().offset, 0);
    // The loop bound leaves the terminator out of the comparison.
    for (std::size_t i = 1; i + 1 < runs.size(); ++i)
        EXPECT_LT(runs[i - 1].offset, runs[i].offset);
}

TEST_F(QuireDeletionTest, BlockBoundariesDoNotChangeWhichFormatsSurvive)
{
    // Each layout divides the same 11 bytes: one block, then cuts at 2 and 6, then cuts at 5 and
    // 8. The deletion from 1 to 9 therefore ends in a different place within its block each time.
    const std::vector<std::vector<std::int32_t>> layouts = {{11}, {2, 4, 5}, {5, 3, 3}};
    for (const auto& layout : layouts) {
        // The sums 12, 5 and 8 differ, so the trace tells the layouts apart.
        SCOPED_TRACE(layout.size() + layout[0]);
        quire_dispose_document(mDocument);
        mDocument = quire_new_default_document(&mGlobals);
        QuireInsertData(mDocument, "aaa\rbbb\rccc", 0);
        SetText(mDocument, "aaa\rbbb\rccc", layout);
        QuireSetParagraphId(mDocument, 0, 4, 1);
        QuireSetParagraphId(mDocument, 4, 8, 2);
        QuireSetParagraphId(mDocument, 8, 11, 3);
        Delete(1, 9); // a join: the first paragraph's format
        EXPECT_EQ(QuireDocumentText(mDocument), "acc");
        EXPECT_EQ(QuireParagraphIdAt(mDocument, 2), 1);
    }
}

TEST_F(QuireDeletionTest, TypingOverARangeAcrossBlocksTakesItsFirstStyle)
{
    for (const std::vector<std::int32_t>& layout :
         std::vector<std::vector<std::int32_t>>{{8}, {4, 4}}) {
        SCOPED_TRACE(layout.size());
        quire_dispose_document(mDocument);
        mDocument = quire_new_default_document(&mGlobals);
        QuireInsertData(mDocument, "aaaabbbb", 0);
        SetText(mDocument, "aaaabbbb", layout);
        QuireEditStyles(mDocument, 4, 8, [](quire_style_info& s) { s.styles[kQuireBold] = 1; });
        // A reversed selection over "aabb", half plain and half bold. The typed byte must take the
        // plain style found at offset 2, and the bold run must begin right after it at 3, whether
        // or not a block boundary falls at 4.
        Select({{6, 2}});
        // The offset -1 makes the insertion replace the selection.
        quire_insert_text(mDocument, "x", 1, -1, kQuireDataInsert, 0, 0);
        EXPECT_EQ(QuireDocumentText(mDocument), "aaxbb");
        EXPECT_EQ(QuireStyleAt(mDocument, 2).styles[kQuireBold], 0);
        EXPECT_EQ(QuireStyleAt(mDocument, 3).styles[kQuireBold], 1);
    }
}

// A deletion inside one block leaves the selection alone but for its
// points: one inside the deleted text comes to rest at its start.
TEST_F(QuireDeletionTest, SelectionPointsInsideADeletionRestAtItsStart)
{
    QuireInsertData(mDocument, "0123456789", 0);
    Select({{5, 8}});
    StLockedDocument d(mDocument);
    std::int32_t end = 6;
    // Calls the block-level routine directly, with the document already locked. The point at 5
    // lies inside 3 to 6 and rests at 3, while the one at 8 moves back by three to 5. Unlike
    // quire_delete_text, this leaves the selection count at 1.
    quire_delete_in_block(d.Get(), 3, &end, nullptr);
    EXPECT_EQ(end, 6);
    EXPECT_EQ(d->selection_count, 1);
    EXPECT_EQ(Selection(d.Get())[0].offset, 3);
    EXPECT_EQ(Selection(d.Get())[1].offset, 5);
}

TEST_F(QuireDeletionTest, RunsInsideTheDeletedTextGoWithTheirUses)
{
    QuireInsertData(mDocument, "abcdefgh", 0);
    // The even bytes get the values 1, 3, 5 and 7 and the odd ones keep 0, so no two neighbours
    // share a style and each byte has a run of its own.
    for (std::int32_t i = 0; i < 8; i += 2)
        QuireEditStyles(mDocument, i, i + 1, [i](quire_style_info& s) {
            s.styles[5] = static_cast<std::int16_t>(i + 1);
        });
    Delete(1, 6);
    EXPECT_EQ(QuireDocumentText(mDocument), "agh");
    StLockedDocument d(mDocument);
    const std::vector<quire_run> runs = Runs(d->style_runs);
    ASSERT_EQ(runs.size(), 4u); // a, g, h and the terminator
    // A run dropped without giving back its use would leave the total above the number of runs.
    EXPECT_EQ(StyleUses(), static_cast<std::int32_t>(runs.size()));
    EXPECT_EQ(QuireStyleAt(mDocument, 0).styles[5], 1);
    EXPECT_EQ(QuireStyleAt(mDocument, 1).styles[5], 7);
    EXPECT_EQ(QuireStyleAt(mDocument, 2).styles[5], 0);
}

// A deletion cleans the runs around it, not every run of the text: near the
// end of a text eight times longer it looks at as many run records.
TEST_F(QuireDeletionTest, ADeletionLooksAtTheRunsAroundItNotAtEveryRun)
{
    const auto runsExamined = [this](std::int32_t words) {
        quire_document_ref document = quire_new_default_document(&mGlobals);
        std::string text;
        for (std::int32_t i = 0; i < words; ++i)
            text += "word\r";
        QuireInsertData(document, text, 0);
        // Every other word in a style of its own: a run at each word.
        for (std::int32_t i = 0; i < words; i += 2)
            QuireEditStyles(document, i * 5, i * 5 + 4,
                            [](quire_style_info& s) { s.styles[5] = 1; });
        const std::int64_t before = quire_get_runs_examined(document);
        // Two bytes inside the last word. For 20 words that is 96 to 98 in a text of 100 bytes, so
        // the runs nearby are alike for both lengths and only the number of runs before them
        // differs.
        const std::int32_t range[2] = {words * 5 - 4, words * 5 - 2};
        quire_delete_text(document, range, 0);
        const std::int64_t examined = quire_get_runs_examined(document) - before;
        quire_dispose_document(document);
        return examined;
    };
    const std::int64_t short_text = runsExamined(20);
    const std::int64_t long_text = runsExamined(160);
    // Without this, a counter that never moved would pass the comparison below as 0 against 0.
    ASSERT_GT(short_text, 0);
    EXPECT_EQ(long_text, short_text);
}

TEST_F(QuireDeletionTest, AnchorsInTheDeletedTextGoAndLaterOnesMove)
{
    QuireInsertData(mDocument, "ab\rcd\ref\rgh", 0);
    {
        StLockedDocument d(mDocument);
        auto* anchors = static_cast<quire_exclusion_anchor*>(
            quire_append_records(d->exclusion_anchors, 3, true));
        anchors[0] = {0, 1};
        anchors[1] = {3, 2};
        anchors[2] = {9, 3};
        // Pairs with the append above, whose returned pointer is written through until here.
        quire_unlock_memory(d->exclusion_anchors);
    }
    // Removes the return at 2 and the paragraph "cd" with its own return. The anchor at 3 lies in
    // that text and goes; the one at 9 moves back by four to 5 and keeps its rectangle number.
    Delete(2, 6);
    StLockedDocument d(mDocument);
    ASSERT_EQ(quire_get_memory_count(d->exclusion_anchors), 2);
    const auto* anchors =
        reinterpret_cast<const quire_exclusion_anchor*>(quire_memory_data(d->exclusion_anchors));
    EXPECT_EQ(anchors[0].offset, 0);
    EXPECT_EQ(anchors[1].offset, 5);
    EXPECT_EQ(anchors[1].rect_number, 3);
}

} // namespace
