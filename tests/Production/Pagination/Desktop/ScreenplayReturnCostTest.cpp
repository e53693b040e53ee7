#include "GeneratedScreenplay.h"
#include "OVDocumentRangeSpec.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVPageRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVTextPosition.h"
#include "OVUndoMgr.h"
#include "QuireDocument.h"
#include "QuireDocuments.h"
#include "QuireHookRecord.h"
#include "QuireMemory.h"
#include "QuireTextBlocks.h"
#include "QuireUndo.h"
#include "ScreenplayPaginationSupport.h"
#include "ScreenplayUndoPaginationTest.h"
#include "ScriptUndoObjects.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// What one Return cost the engine: the lines it measured (each call of the
// line builder) and the stretches of formats its undo step compared when
// its group closed.
struct ReturnWork
{
    std::int64_t mMeasured = 0;
    std::int64_t mCompared = 0;
    std::int64_t mStepped = 0;
};

// A script with an undo manager, as a window's, filled with a generated
// screenplay, the Return typed through the text's keys as the writer types
// it, with its undo step.
class ScreenplayReturnCostTest : public ScreenplayUndoPaginationTest
{
protected:
    void Fill(int scenes)
    {
        Set(GeneratedScreenplay(scenes));
        mScript->RebuildScenes();
        mUndo.Clear();
        Text().GetPageCount(true);
    }

    // The Return at the end of the paragraph in the middle of the page, laid
    // out through the caret as the program does before it draws.
    ReturnWork TypeReturnOnPage(int page)
    {
        const OVGenericRange<int> range = Text().GetRange(OVPageRangeSpec(page));
        const std::int32_t at = Text().GetParagraphTextRange((range.mStart + range.mEnd) / 2).mEnd;
        Text().SetSelection(OVRangeSpec(at, at), false);
        quire_document_ref engine = Text().GetQuireRef();
        quire_hook_record hooks{};
        quire_get_hooks(engine, &hooks);
        sBuild = hooks.build_line;
        hooks.build_line = CountLine;
        quire_set_hooks(engine, &hooks, false);
        const std::int64_t measured = sMeasured;
        const std::int64_t compared = quire_format_runs_compared();
        const std::int64_t stepped = quire_format_runs_stepped();
        OVKeyEvent event{OVKey(OVKey::kEnterKey)};
        Text().KeyDown(event);
        Text().GetCaretRect(false, false, OVTextPosition(at + 1));
        ReturnWork work{sMeasured - measured, quire_format_runs_compared() - compared,
                        quire_format_runs_stepped() - stepped};
        quire_get_hooks(engine, &hooks);
        hooks.build_line = sBuild;
        quire_set_hooks(engine, &hooks, false);
        EXPECT_EQ(Text().GetSelection().mStart, at + 1) << "the Return started a paragraph";
        return work;
    }

    // Line ends and page starts once laid out to the end, against those of a
    // layout of the whole text afresh.
    ::testing::AssertionResult LaysOutAsAfresh()
    {
        const std::vector<std::int32_t> ends = LineEnds();
        const std::vector<std::int32_t> starts = PageStarts();
        Text().InvalidateRange(OVDocumentRangeSpec());
        if (LineEnds() != ends)
            return ::testing::AssertionFailure() << "the line ends differ from a fresh layout's";
        if (PageStarts() != starts)
            return ::testing::AssertionFailure() << "the page starts differ from a fresh layout's";
        return ::testing::AssertionSuccess();
    }

    std::vector<std::int32_t> LineEnds()
    {
        Text().GetPageCount(true);
        std::vector<std::int32_t> ends;
        for (std::int32_t at = 0; at < Text().GetLength();) {
            at = std::max(Text().GetLineRange(at).mEnd, at + 1);
            ends.push_back(at);
        }
        return ends;
    }

    // Each paragraph's text and element, in order.
    std::vector<std::pair<std::string, int>> Paragraphs()
    {
        std::vector<std::pair<std::string, int>> paragraphs;
        for (std::int32_t at = 0; at < Text().GetLength();) {
            const OVGenericRange<int> paragraph = Text().GetParagraphRange(at);
            paragraphs.emplace_back(
                Text().GetText(OVRangeSpec(paragraph.mStart, paragraph.mEnd), false, false),
                Text().GetElementTypeAt(OVTextPosition(paragraph.mStart)));
            at = std::max(paragraph.mEnd, at + 1);
        }
        return paragraphs;
    }

    std::vector<std::int32_t> PageStarts()
    {
        std::vector<std::int32_t> starts;
        const std::int32_t pages = Text().GetPageCount(true);
        for (std::int32_t page = 0; page < pages; ++page)
            starts.push_back(Text().GetRange(OVPageRangeSpec(page)).mStart);
        return starts;
    }

private:
    static void CountLine(quire_document_ref document, quire_line_builder* builder)
    {
        ++sMeasured;
        sBuild(document, builder);
    }
    static inline decltype(quire_hook_record::build_line) sBuild = nullptr;
    static inline std::int64_t sMeasured = 0;
};

// A Return adds a line, and every line after it in its block moves down by
// one: those lines are moved where they now fall, not measured again (a
// block holds some pages), and its undo step, settled when its group
// closes, compares the formats around the paragraphs it changed, not every
// run of the script. So a Return costs the same on any page of a short
// script and of one four times as long, and the script then has the lines
// and pages of a fresh layout.
TEST_F(ScreenplayReturnCostTest, AReturnMeasuresAndComparesWhatItChangedAtAnySize)
{
    for (const int scenes : {30, 120}) {
        SCOPED_TRACE(std::to_string(scenes) + " scenes");
        Fill(scenes);
        const int pages = Text().GetPageCount(true);
        ASSERT_GE(pages, scenes / 4);
        // The first Return in a new script compares more formats, once.
        TypeReturnOnPage(pages - 1);
        ReturnWork worst;
        int worstMeasured = 0;
        int worstCompared = 0;
        for (int page = 0; page < pages - 1; ++page) {
            const ReturnWork work = TypeReturnOnPage(page);
            if (work.mMeasured > worst.mMeasured) {
                worst.mMeasured = work.mMeasured;
                worstMeasured = page + 1;
            }
            if (work.mCompared > worst.mCompared) {
                worst.mCompared = work.mCompared;
                worstCompared = page + 1;
            }
        }
        // Some 130 and 240 lines before they were moved, and 660 and 2,600
        // stretches compared before the runs alike at either end were
        // passed over.
        EXPECT_LE(worst.mMeasured, 60) << "lines measured, page " << worstMeasured;
        EXPECT_LE(worst.mCompared, 20) << "stretches of formats compared, page " << worstCompared;
        EXPECT_TRUE(LaysOutAsAfresh());
    }
}

// The undo step of a Return, settled when its group closes, keeps only the
// formats between the runs alike at either end of the script. It finds
// where those runs stop by comparing their memory a stretch at a time: it
// steps through the few runs around the change one by one, as few in a
// script four times as long, and Undo still gives back every paragraph
// with its element.
TEST_F(ScreenplayReturnCostTest, AReturnsUndoStepStepsOnlyThroughTheRunsAroundItsChange)
{
    for (const int scenes : {30, 120}) {
        SCOPED_TRACE(std::to_string(scenes) + " scenes");
        Fill(scenes);
        const int pages = Text().GetPageCount(true);
        const std::vector<std::pair<std::string, int>> before = Paragraphs();
        std::int64_t worst = 0;
        int worstPage = 0;
        int returns = 0;
        for (int page = 0; page < pages - 1; page += 3, ++returns) {
            const ReturnWork work = TypeReturnOnPage(page);
            if (work.mStepped > worst) {
                worst = work.mStepped;
                worstPage = page + 1;
            }
        }
        // Every run of the script from either end before: some 1,000 and
        // 4,000 of them.
        EXPECT_LE(worst, 300) << "runs stepped through, page " << worstPage;
        for (int i = 0; i < returns; ++i)
            mUndo.Undo();
        EXPECT_TRUE(Paragraphs() == before) << "Undo gave back the script's paragraphs";
    }
}

// A page's start is found laying the text out through the page's first
// line only, not to its end, as a paint's page decorations find it after a
// Return: where the page ends in a block after the one it starts in, that
// block is not laid out. The start is the one the page's range gives.
TEST_F(ScreenplayReturnCostTest, APagesStartIsFoundWithoutLayingOutToThePagesEnd)
{
    Fill(120);
    const std::int32_t pages = Text().GetPageCount(true);
    quire_document_ref engine = Text().GetQuireRef();
    const auto blockOf = [&](std::int32_t offset) {
        StLockedDocument d(engine);
        std::int32_t index = 0;
        quire_find_text_block(d.Get(), offset, &index, false);
        quire_unlock_memory(d->text_blocks);
        return index;
    };
    int tried = 0;
    for (std::int32_t page = 1; page < pages - 1 && tried < 3; ++page) {
        const OVGenericRange<int> range = Text().GetRange(OVPageRangeSpec(page));
        if (blockOf(range.mStart) == blockOf(range.mEnd))
            continue;
        ++tried;
        SCOPED_TRACE("page " + std::to_string(page + 1));
        Text().InvalidateRange(OVDocumentRangeSpec());
        const std::int64_t before = quire_get_blocks_laid_out(engine);
        EXPECT_EQ(Text().GetPageStart(page), range.mStart);
        const std::int64_t toStart = quire_get_blocks_laid_out(engine) - before;
        Text().InvalidateRange(OVDocumentRangeSpec());
        const std::int64_t again = quire_get_blocks_laid_out(engine);
        EXPECT_EQ(Text().GetRange(OVPageRangeSpec(page)), range);
        const std::int64_t toEnd = quire_get_blocks_laid_out(engine) - again;
        EXPECT_LT(toStart, toEnd) << "blocks laid out for the page's start and for its range";
    }
    EXPECT_EQ(tried, 3) << "pages that end in a later block than they start in";
}

} // namespace
