/*
 * Checks how text moves between documents by way of a scrap, a document that a copy or cut makes
 * and a paste reads. A typical test fills and styles a source, copies a range or the selection,
 * pastes into a second document and compares text, styles, links, paragraph ids or style sheets at
 * worked-out offsets. Others look at what surrounds the transfer: style use counts, progress
 * calls, the change counter and filtered text. Ranges are start and end offsets with the end left
 * out, and a null range passed to copy or cut means the selection.
 */
#include "QuireScraps.h"
#include "QuireDeletion.h"
#include "QuireEditTestSupport.h"
#include "QuireLinks.h"
#include "QuireSelection.h"
#include "QuireStyleSheets.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

// Tests copy from mDocument into mScrap and paste into mTarget. The fixture disposes of these
// three; a document that a test keeps in a local variable is that test's own to dispose of.
class QuireScrapsTest : public QuireEngineFixture
{
protected:
    void SetUp() override
    {
        // Fonts without names are not kept in font tables.
        const char name[] = "Courier";
        // The name is stored with its length first: byte 0 holds 7 and the seven letters start at
        // byte 1, without the terminating null. It has to be in mGlobals before the two documents
        // are made from it.
        mGlobals.default_font.name[0] = sizeof name - 1;
        std::memcpy(mGlobals.default_font.name + 1, name, sizeof name - 1);
        mDocument = quire_new_default_document(&mGlobals);
        mTarget = quire_new_default_document(&mGlobals);
    }
    void TearDown() override
    {
        // Some tests make no scrap, so mScrap can still be null here.
        if (mScrap)
            quire_dispose_document(mScrap);
        quire_dispose_document(mTarget);
        quire_dispose_document(mDocument);
    }

    static void Bold(quire_document_ref document, std::int32_t start, std::int32_t end)
    {
        QuireEditStyles(document, start, end,
                        [](quire_style_info& s) { s.styles[kQuireBold] = 1; });
    }

    // Answers the ranges a scrap records for its pieces, or an empty list if it has none. The
    // pairs are copied out as values, so the result does not point into the document's memory.
    static std::vector<std::pair<std::int32_t, std::int32_t>> CopiedRanges(quire_document_ref scrap)
    {
        StLockedDocument d(scrap);
        std::vector<std::pair<std::int32_t, std::int32_t>> pairs;
        if (!d->copied_ranges)
            return pairs;
        const auto* ranges = quire_records_of<quire_text_range>(d->copied_ranges);
        for (std::int32_t i = 0; i < quire_get_memory_count(d->copied_ranges); ++i)
            pairs.emplace_back(ranges[i].start, ranges[i].end);
        return pairs;
    }

    quire_document_ref mDocument = nullptr;
    quire_document_ref mTarget = nullptr;
    quire_document_ref mScrap = nullptr;
};

TEST_F(QuireScrapsTest, NothingToCopyMakesNoScrap)
{
    QuireInsertData(mDocument, "abcdef", 0);
    // Counted after the insertion, so that a difference at the end can come just from the two
    // copies that answer null.
    const int live = LiveBlocks();
    const std::int32_t empty[2] = {3, 3};
    EXPECT_EQ(quire_copy_text(mDocument, empty), nullptr);
    // A caret at 2 is an empty selection, so the null range has nothing to take either.
    quire_set_selection(mDocument, 2, 2, 0, false);
    EXPECT_EQ(quire_copy_text(mDocument, nullptr), nullptr);
    EXPECT_EQ(LiveBlocks(), live);
}

TEST_F(QuireScrapsTest, TwoRangesKeepTheirGapWhenPasted)
{
    QuireInsertData(mDocument, "0123456789abcdefghijklmnop", 0);
    quire_set_selection(mDocument, 10, 12, 0, false);
    quire_set_selection(mDocument, 20, 22, kQuireModAddRange, false);
    mScrap = quire_copy_text(mDocument, nullptr);
    ASSERT_NE(mScrap, nullptr);
    EXPECT_EQ(QuireDocumentText(mScrap), "abkl");
    // Ranges are kept relative to the start of the first one: 10 to 12 becomes 0 to 2, and 20 to
    // 22 becomes 10 to 12. The text itself holds the pieces back to back, so the gap is known from
    // these ranges alone.
    EXPECT_EQ(CopiedRanges(mScrap),
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{0, 2}, {10, 12}}));

    QuireInsertData(mTarget, "....................", 0);
    quire_paste_text(mTarget, mScrap, 5, false, 0);
    // The first piece goes in at 5 and the second at 5 + 10 = 15, counted in the text that already
    // holds "ab". That leaves eight dots between the pieces and seven after them.
    EXPECT_EQ(QuireDocumentText(mTarget), ".....ab........kl.......");

    // A short target takes the later piece at its end.
    quire_document_ref shorter = quire_new_default_document(&mGlobals);
    QuireInsertData(shorter, "......", 0);
    // After "ab" goes in, the text is 8 characters long. Offset 15 is past its end, so "kl" goes
    // to 8 and no filler is added.
    quire_paste_text(shorter, mScrap, 5, false, 0);
    EXPECT_EQ(QuireDocumentText(shorter), ".....ab.kl");
    quire_dispose_document(shorter);
}

TEST_F(QuireScrapsTest, StylesTravelAndTheTextAfterKeepsItsOwn)
{
    QuireInsertData(mDocument, "plain BOLD plain", 0);
    Bold(mDocument, 6, 10);
    const std::int32_t range[2] = {4, 12};
    mScrap = quire_copy_text(mDocument, range);
    ASSERT_NE(mScrap, nullptr);
    EXPECT_EQ(QuireDocumentText(mScrap), "n BOLD p");
    // Offsets in the scrap start at the copied range, so source 6 to 10 is bold here at 2 to 6.
    // Offsets 0 and 6 lie just outside it on either side.
    EXPECT_EQ(QuireStyleAt(mScrap, 0).styles[kQuireBold], 0);
    EXPECT_EQ(QuireStyleAt(mScrap, 2).styles[kQuireBold], 1);
    EXPECT_EQ(QuireStyleAt(mScrap, 6).styles[kQuireBold], 0);

    QuireInsertData(mTarget, "xxxxYYYY", 0);
    Bold(mTarget, 4, 8);
    quire_paste_text(mTarget, mScrap, 6, false, 0);
    EXPECT_EQ(QuireDocumentText(mTarget), "xxxxYYn BOLD pYY");
    // The paste splits the target's bold run at 6. Offsets 4 and 5 stay bold, the eight pasted
    // characters bring their own styles with bold at 8 to 11, and the two characters pushed to 14
    // and 15 are still bold.
    const std::vector<std::int16_t> expected = {0, 0, 0, 0, 1, 1, 0, 0, 1, 1, 1, 1, 0, 0, 1, 1};
    for (std::int32_t i = 0; i < 16; ++i)
        EXPECT_EQ(QuireStyleAt(mTarget, i).styles[kQuireBold], expected[i]) << "at " << i;
}

// A paste holds one use of the style at its place while its text goes in
// and lets go of it after. A table read from damaged bytes can hold an equal
// record before the one held; the use must leave the record that took it,
// or the one before comes short of the runs naming it and goes from the
// table at a later edit while a run still names it.
TEST_F(QuireScrapsTest, APasteLetsGoOfTheRecordItHeldWhenAnEqualOneStandsBeforeIt)
{
    QuireInsertData(mDocument, "xy", 0);
    Bold(mDocument, 0, 2);
    const std::int32_t all[2] = {0, 2};
    mScrap = quire_copy_text(mDocument, all);
    ASSERT_NE(mScrap, nullptr);
    QuireInsertData(mTarget, "aabbcc", 0);
    Bold(mTarget, 2, 4);
    {
        StLockedDocument d(mTarget);
        // The runs are plain from 0, bold from 2, plain from 4, and the terminator. The indexes
        // set below rely on exactly this layout.
        ASSERT_EQ(quire_get_memory_count(d->style_runs), 4);
        auto* runs = quire_records_of<quire_run>(d->style_runs);
        const std::uint16_t plain = runs[0].index;
        ASSERT_EQ(runs[2].index, plain);
        // The plain text after the bold names a copy of the plain record.
        quire_style_info copy = quire_records_of<quire_style_info>(d->style_table)[plain];
        // The copy is appended, so the original plain record stands before its equal. A search
        // from the front of the table would meet the original first.
        const std::int32_t at = quire_get_memory_count(d->style_table);
        quire_set_memory_count(d->style_table, at + 1);
        // Taken after the table has grown, since growing a block can move its records.
        auto* styles = quire_records_of<quire_style_info>(d->style_table);
        // The counts are set to match the runs: two uses for the copy, by the last plain run and
        // the terminator, and one for the original, by the first run.
        copy.used_ctr = 2;
        styles[at] = copy;
        styles[plain].used_ctr = 1;
        runs[2].index = static_cast<std::uint16_t>(at);
        runs[3].index = static_cast<std::uint16_t>(at);
    }
    // Offset 5 lies inside the last plain run, so the style at the place of the paste is the
    // appended copy.
    quire_paste_text(mTarget, mScrap, 5, false, 0);
    EXPECT_EQ(QuireDocumentText(mTarget), "aabbcxyc");
    {
        StLockedDocument d(mTarget);
        const std::int32_t records = quire_get_memory_count(d->style_table);
        const auto* runs = quire_records_of<quire_run>(d->style_runs);
        const std::int32_t count = quire_get_memory_count(d->style_runs);
        std::vector<std::int32_t> uses(static_cast<std::size_t>(records), 0);
        for (std::int32_t i = 0; i < count; ++i) {
            // Checked first because the index is used on the vector, which has one slot for each
            // record.
            ASSERT_LT(runs[i].index, records) << "run " << i;
            // The terminator's use counts too: an edit moves it.
            ++uses[runs[i].index];
        }
        // A record may count more uses than there are runs naming it, but never fewer. Too low a
        // count would let the record be dropped while a run still needs it.
        for (std::int32_t r = 0; r < records; ++r)
            EXPECT_GE(quire_records_of<quire_style_info>(d->style_table)[r].used_ctr, uses[r])
                << "record " << r;
    }
    const std::vector<std::int16_t> bold = {0, 0, 1, 1, 0, 1, 1, 0};
    for (std::int32_t i = 0; i < 8; ++i)
        EXPECT_EQ(QuireStyleAt(mTarget, i).styles[kQuireBold], bold[i]) << "at " << i;
}

TEST_F(QuireScrapsTest, ModeZeroKeepsTheJoinedParagraphAndFormatsTheRest)
{
    QuireInsertData(mDocument, "one\rtwo\r", 0);
    QuireSetParagraphId(mDocument, 0, 4, 1);
    QuireSetParagraphId(mDocument, 4, 8, 2);
    const std::int32_t all[2] = {0, 8};
    mScrap = quire_copy_text(mDocument, all);
    ASSERT_NE(mScrap, nullptr);

    QuireInsertData(mTarget, "targetline\r", 0);
    QuireSetParagraphId(mTarget, 0, 11, 7);
    quire_paste_document(mTarget, mScrap, 3, false, 0, 0);
    EXPECT_EQ(QuireDocumentText(mTarget), "tarone\rtwo\rgetline\r");
    // The text splits as "tarone", "two" and "getline". Offset 0 is in the paragraph the paste
    // joined, which keeps the target's id 7, while offset 8 is in "two", which brings its id 2
    // from the scrap.
    EXPECT_EQ(QuireParagraphIdAt(mTarget, 0), 7);
    EXPECT_EQ(QuireParagraphIdAt(mTarget, 8), 2);
}

TEST_F(QuireScrapsTest, TextOnlyCopiesNoFormatsOrLinks)
{
    QuireInsertData(mDocument, "see BOLD link", 0);
    Bold(mDocument, 4, 8);
    const std::int32_t link[2] = {9, 13};
    quire_new_source_link(mDocument, link,
                          "a link name that is long enough to be kept apart from "
                          "the record, over sixty-four bytes",
                          nullptr, nullptr, 0, 0, 0, false);
    const std::int32_t all[2] = {0, 13};
    mScrap = quire_copy_text(mDocument, all);
    ASSERT_NE(mScrap, nullptr);
    EXPECT_TRUE(quire_is_source_link_at(mScrap, 10));

    quire_document_ref styled = quire_new_default_document(&mGlobals);
    quire_paste_text(styled, mScrap, 0, false, 0);
    EXPECT_EQ(QuireStyleAt(styled, 5).styles[kQuireBold], 1);
    EXPECT_TRUE(quire_is_source_link_at(styled, 10));
    char name[100] = {};
    // Reading the name back from the pasted document shows that the separately kept name came
    // along, beyond the mere presence of a link.
    quire_get_link_name(styled, quire_link_table::source, 10, name, sizeof name);
    EXPECT_EQ(std::string(name).substr(0, 6), "a link");
    quire_dispose_document(styled);

    // With the fourth argument true the characters are the same, but offset 5 is no longer bold
    // and offset 10 has no link, though the scrap holds both.
    quire_paste_text(mTarget, mScrap, 0, true, 0);
    EXPECT_EQ(QuireDocumentText(mTarget), "see BOLD link");
    EXPECT_EQ(QuireStyleAt(mTarget, 5).styles[kQuireBold], 0);
    EXPECT_FALSE(quire_is_source_link_at(mTarget, 10));
}

struct ProgressLog
{
    std::vector<std::pair<std::int16_t, std::pair<std::int32_t, std::int32_t>>> calls;
};
// The hook's parameters have no room for a test's own data, so it finds its log through this
// pointer. It must point to a live log whenever the hook can be called.
ProgressLog* gScrapProgress = nullptr;

void LogProgress(quire_document_ref, std::int16_t verb, std::int32_t done, std::int32_t total)
{
    gScrapProgress->calls.push_back({verb, {done, total}});
}

TEST_F(QuireScrapsTest, LargeCopiesAndPastesReportProgressToTheTotal)
{
    ProgressLog log;
    gScrapProgress = &log;
    // 2600 lines of 10 characters make 26000, enough for both the copy and the paste to report
    // progress.
    std::string big;
    for (int i = 0; i < 2600; ++i)
        big += "line of t\r";
    QuireInsertData(mDocument, big, 0);
    const auto total = static_cast<std::int32_t>(big.size());
    quire_hook_record hooks{};
    // The current hooks are read first so that setting the record back changes the progress hook
    // alone. They are set after the insertion, which therefore adds nothing to the log.
    quire_get_hooks(mDocument, &hooks);
    hooks.progress = LogProgress;
    quire_set_hooks(mDocument, &hooks, false);
    quire_set_hooks(mTarget, &hooks, false);

    const std::int32_t all[2] = {0, total};
    mScrap = quire_copy_text(mDocument, all);
    ASSERT_NE(mScrap, nullptr);
    ASSERT_FALSE(log.calls.empty());
    EXPECT_EQ(log.calls.back().first, kQuireProgressCopy);
    EXPECT_EQ(log.calls.back().second, std::make_pair(total, total));
    log.calls.clear();

    quire_paste_text(mTarget, mScrap, 0, false, 0);
    EXPECT_EQ(quire_get_text_size(mTarget), total);
    // Three calls are needed for the first, the last but one and the last to be different entries.
    // They report 0, 25999 and 26000 out of 26000, so the paste holds back the final step until
    // its end.
    ASSERT_GE(log.calls.size(), 3u);
    EXPECT_EQ(log.calls.front().second, std::make_pair(0, total));
    EXPECT_EQ(log.calls[log.calls.size() - 2].second, std::make_pair(total - 1, total));
    EXPECT_EQ(log.calls.back().second, std::make_pair(total, total));
    for (const auto& call : log.calls)
        EXPECT_EQ(call.first, kQuireProgressPaste);

    // A small copy reports nothing.
    log.calls.clear();
    // The source is the same large document, so it is the size of the copied range that decides
    // whether progress is reported.
    const std::int32_t small[2] = {0, 100};
    quire_document_ref little = quire_copy_text(mDocument, small);
    EXPECT_TRUE(log.calls.empty());
    quire_dispose_document(little);
    // The log is a local variable and ends with this test, so the pointer must not outlive it.
    gScrapProgress = nullptr;
}

TEST_F(QuireScrapsTest, EachPasteAndEachCutCountsOneChange)
{
    QuireInsertData(mDocument, "abc\rdef\rghi", 0);
    const std::int32_t range[2] = {2, 9};
    mScrap = quire_copy_text(mDocument, range);
    ASSERT_NE(mScrap, nullptr);

    QuireInsertData(mTarget, "0123456789", 0);
    quire_set_selection(mTarget, 2, 4, 0, false);
    std::int32_t before = quire_get_change_counter(mTarget);
    // Position -1 pastes over the selection. Removing "23" and inserting text with two paragraph
    // ends still count together as one change.
    quire_paste_text(mTarget, mScrap, -1, false, 0);
    EXPECT_EQ(quire_get_change_counter(mTarget), before + 1);
    EXPECT_EQ(QuireDocumentText(mTarget), "01c\rdef\rg456789");

    quire_set_selection(mTarget, 1, 5, 0, false);
    quire_set_selection(mTarget, 8, 12, kQuireModAddRange, false);
    before = quire_get_change_counter(mTarget);
    // The ranges hold "1c\rd" and "g456". Both offsets refer to the text before the cut, so
    // removing the first range must not shift what is taken for the second, and the two removals
    // count as one change.
    quire_document_ref cut = quire_cut_text(mTarget, nullptr, 0);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(quire_get_change_counter(mTarget), before + 1);
    EXPECT_EQ(QuireDocumentText(cut), "1c\rdg456");
    EXPECT_EQ(QuireDocumentText(mTarget), "0ef\r789");
    quire_dispose_document(cut);

    before = quire_get_change_counter(mTarget);
    // The first cut removed all that was selected, so this one finds nothing, answers null and
    // leaves the text alone.
    EXPECT_EQ(quire_cut_text(mTarget, nullptr, 0), nullptr);
    EXPECT_EQ(QuireDocumentText(mTarget), "0ef\r789");
}

TEST_F(QuireScrapsTest, FilteredTextLeavesOutHiddenAndWideText)
{
    QuireInsertData(mDocument, "showHIDEwide", 0);
    QuireEditStyles(mDocument, 4, 8, [](quire_style_info& s) { s.styles[kQuireHidden] = 1; });
    QuireEditStyles(mDocument, 8, 12, [](quire_style_info& s) { s.char_bytes = 1; });
    quire_set_attributes(mDocument, quire_get_attributes(mDocument) | kQuireHideText);
    const std::int32_t all[2] = {0, 12};
    // Each filter drops its own part: one-byte leaves out "wide", visible leaves out "HIDE", and
    // the combined one leaves out both. Filter 0 returns everything even though hiding is turned
    // on.
    const std::vector<std::pair<std::int16_t, std::string>> cases = {
        {0, "showHIDEwide"},
        {kQuireFilterOneByte, "showHIDE"},
        {kQuireFilterVisible, "showwide"},
        {kQuireFilterVisibleOneByte, "show"},
    };
    for (const auto& [filter, expected] : cases) {
        quire_memory_ref bytes = quire_get_filtered_text(mDocument, all, filter);
        ASSERT_NE(bytes, nullptr);
        // The length comes from the block's count, so the bytes need no terminating null.
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(quire_memory_data(bytes)),
                              quire_get_memory_count(bytes)),
                  expected)
            << "filter " << filter;
        quire_dispose_memory(bytes);
    }
    // A null range gives null, not an empty block.
    EXPECT_EQ(quire_get_filtered_text(mDocument, nullptr, 0), nullptr);
}

TEST_F(QuireScrapsTest, AStyleOverASheetNamesTheTargetsSheetOfTheSameContent)
{
    quire_style_info sheet{};
    quire_get_default_style(mDocument, &sheet);
    sheet.styles[kQuireItalic] = 1;
    quire_style_info other = sheet;
    other.styles[kQuireUnderline] = 1;
    // This sheet takes id 1 so that the wanted one gets 2 in the source while its equal gets 1 in
    // the target. A paste that carried the number over unchanged would then fail the check.
    quire_new_style_sheet(mDocument, &other, nullptr);
    const std::int16_t id = quire_new_style_sheet(mDocument, &sheet, nullptr);
    ASSERT_EQ(id, 2);
    QuireInsertData(mDocument, "sheet text", 0);
    QuireEditStyles(mDocument, 0, 5,
                    [id](quire_style_info& s) { s.styles[kQuireOverlaySheet] = id; });

    // The target already holds the same sheet, under another id.
    const std::int16_t target_id = quire_new_style_sheet(mTarget, &sheet, nullptr);
    ASSERT_EQ(target_id, 1);
    const std::int32_t range[2] = {0, 10};
    mScrap = quire_copy_text(mDocument, range);
    ASSERT_NE(mScrap, nullptr);
    // The scrap may number its sheets in its own way, so the id is read from the styled text and
    // looked up. Italic without underline tells the wanted sheet from the other.
    const std::int16_t scrap_id = QuireStyleAt(mScrap, 2).styles[kQuireOverlaySheet];
    quire_style_info copied{};
    ASSERT_TRUE(quire_get_style_sheet(mScrap, scrap_id, &copied));
    EXPECT_EQ(copied.styles[kQuireItalic], 1);
    EXPECT_EQ(copied.styles[kQuireUnderline], 0);

    quire_paste_text(mTarget, mScrap, 0, false, 0);
    // The pasted style names the target's own sheet by matching content, and the count of 1 shows
    // that no duplicate was added. Offset 7 is in "text", which had no sheet and gets none.
    EXPECT_EQ(QuireStyleAt(mTarget, 2).styles[kQuireOverlaySheet], target_id);
    EXPECT_EQ(QuireStyleAt(mTarget, 7).styles[kQuireOverlaySheet], 0);
    EXPECT_EQ(quire_count_style_sheets(mTarget, nullptr), 1);
}

} // namespace
