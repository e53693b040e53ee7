/*
 * Checks how locked pages steer the pagination of a screenplay: a stored locked start must begin a
 * page even in mid-paragraph, while repeated or out-of-text starts must change nothing. The tests
 * share one sequence: fill a text, give its OVLockedPageMgr a list of starts or lock the current
 * pages, have the text laid out again, then compare page starts, counts and labels. Page indexes
 * count from 0, so PageStart(1) is the start of the second page. The later tests type a page into
 * a locked script and check that the result also survives saving and reopening.
 */
#include "FileTestSupport.h"
#include "OVFile.h"
#include "OVFileSpec.h"
#include "OVLockedPageMgr.h"
#include "OVOVRFormat.h"
#include "OVPageRun.h"
#include "OVSPDocument.h"
#include "OVSaveAsFormat.h"
#include "OVXMLDocumentRoad.h"
#include "OVXMLDocumentRoadImp.h"
#include "QuireDocument.h"
#include "QuireMemory.h"
#include "QuireTextBlock.h"
#include "ScreenplayPaginationSupport.h"
#include "StFakeDialogFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// One row of the lookup table: mAfter is the first argument, mStart and mEnd form the range, and
// mFound is the expected start, with -1 for none.
struct NextLockedStartCase
{
    std::int32_t mAfter;
    std::int32_t mStart;
    std::int32_t mEnd;
    std::int32_t mFound;
};

TEST_F(ScreenplayPaginationTest, FindNextLockedStartAndIsLockedPageStartAt)
{
    Set(Filler(120));
    // The text has to reach past the largest offset used below, 700, so that the locked starts and
    // search ranges all lie inside it.
    ASSERT_GT(Text().GetTextLength(), 700);
    OVLockedPageMgr& pages = Text().GetTextData().mLockedPageMgr;
    pages.SetLockedPagesList(
        {{0, 0, 0, "1"}, {100, 0, 1, "2"}, {300, 0, 2, "3"}, {500, 0, 3, "4"}});
    // A start counts when it is greater than mAfter and lies in the half-open range from mStart to
    // mEnd. The last row but one shows both ends: 100 is found in 100-101, but the row before it
    // finds nothing in 0-100.
    const std::vector<NextLockedStartCase> cases{
        {-1, 0, 600, 100},  // the first locked page is never found
        {100, 0, 600, 300}, // above after only
        {0, 150, 400, 300}, // inside the range
        {300, 0, 500, -1},  // the end is not inside
        {0, 0, 100, -1},    {0, 100, 101, 100}, {500, 0, 700, -1},
    };
    for (const NextLockedStartCase& next : cases) {
        SCOPED_TRACE(std::to_string(next.mAfter) + " in " + std::to_string(next.mStart) + "-" +
                     std::to_string(next.mEnd));
        EXPECT_EQ(pages.FindNextLockedStart(next.mAfter, OVRangeSpec(next.mStart, next.mEnd)),
                  next.mFound);
    }
    EXPECT_TRUE(pages.IsLockedPageStartAt(OVTextPosition(300)));
    // Unlike FindNextLockedStart, this lookup does count the first locked page.
    EXPECT_TRUE(pages.IsLockedPageStartAt(OVTextPosition(0)));
    EXPECT_FALSE(pages.IsLockedPageStartAt(OVTextPosition(301)));

    // The scan stops at the first page beyond the position.
    pages.SetLockedPagesList({{0, 0, 0, "1"}, {200, 0, 1, "2"}, {100, 0, 2, "3"}});
    EXPECT_TRUE(pages.IsLockedPageStartAt(OVTextPosition(200)));
    // The list is out of order on purpose: looking for 100, the scan meets 200 first and stops
    // before the third entry. IsLockedPageStart still finds 100, so the two lookups agree only
    // when the list is sorted.
    EXPECT_FALSE(pages.IsLockedPageStartAt(OVTextPosition(100)));
    EXPECT_TRUE(pages.IsLockedPageStart(100));

    // One locked page finds nothing.
    pages.SetLockedPagesList({{0, 0, 0, "1"}});
    EXPECT_EQ(pages.FindNextLockedStart(-1, OVRangeSpec(0, 600)), -1);
}

TEST_F(ScreenplayPaginationTest, ALockedStartInsideALongParagraphBeginsItsPage)
{
    const int perPage = LinesPerPage();
    ScreenplayParagraphs paragraphs = Filler(3);
    paragraphs.emplace_back(OVElement::kActionType,
                            TextOfLines(OVElement::kActionType, perPage * 2));
    Set(paragraphs);
    // Mid-word, a few lines into the paragraph: hook entry 4 ends the line
    // there and the page starts with it.
    const std::int32_t locked = ParagraphStarts(Text())[3] + 150 + 2;
    Text().GetTextData().mLockedPageMgr.SetLockedPagesList({{0, 0, 0, "1"}, {locked, 0, 1, "2"}});
    Text().InvalidateRange(OVDocumentRangeSpec());
    EXPECT_EQ(PageStart(1), locked);
    // The locked offset must begin a line as well as a page, or the line holding it would start
    // further back in the text.
    EXPECT_EQ(Text().GetLineRange(locked).mStart, locked);
}

TEST_F(ScreenplayPaginationTest, AParagraphLongerThanAPageLaysOutOnceBrokenInsideIt)
{
    const int perPage = LinesPerPage();
    ScreenplayParagraphs paragraphs = Filler(perPage / 2);
    paragraphs.emplace_back(OVElement::kActionType,
                            TextOfLines(OVElement::kActionType, perPage * 3));
    paragraphs.emplace_back(OVElement::kGeneralType, "End");
    Set(paragraphs);
    // The fillers take the indexes 0 to perPage / 2 - 1, so this index is the long paragraph.
    const std::int32_t start = ParagraphStarts(Text())[perPage / 2];
    EXPECT_EQ(PageStart(1), start) << "the paragraph moves to a page of its own";
    EXPECT_GT(PageStart(2), start) << "and breaks inside it there";
    // Laid out again, the pages come out the same: nothing moves on.
    const std::vector<std::int32_t> starts{PageStart(1), PageStart(2), PageStart(3)};
    Text().InvalidateRange(OVDocumentRangeSpec());
    EXPECT_EQ((std::vector<std::int32_t>{PageStart(1), PageStart(2), PageStart(3)}), starts);
}

TEST_F(ScreenplayPaginationTest, StoredLockedStartsPastTheEndOrRepeatedForceNothingElse)
{
    const int perPage = LinesPerPage();
    Set(Filler(perPage * 2));
    const std::int32_t locked = ParagraphStarts(Text())[perPage / 2];
    Text().GetTextData().mLockedPageMgr.SetLockedPagesList(
        {{0, 0, 0, "1"}, {locked, 0, 1, "2"}, {locked, 0, 2, "3"}, {999999, 0, 3, "4"}});
    Text().InvalidateRange(OVDocumentRangeSpec());
    EXPECT_EQ(PageStart(1), locked);
    // The repeated start opens no empty page and 999999 is passed over, so page 2 fills up as
    // usual. With 50 lines to a page, the 100 one-line fillers split into 25, 50 and 25, which
    // makes three pages.
    EXPECT_EQ(PageStart(2), ParagraphStarts(Text())[perPage / 2 + perPage]);
    EXPECT_EQ(Text().GetPageCount(true), 3);
}

// The ends of the text's blocks, laid out.
std::vector<std::int32_t> ScreenplayBlockEnds(OVSPText& text)
{
    // Called for the layout it brings about, not for the count: the block ends are read after it.
    text.GetPageCount(true);
    StLockedDocument d(text.GetQuireRef());
    const auto* blocks =
        reinterpret_cast<const quire_text_block*>(quire_memory_data(d->text_blocks));
    std::vector<std::int32_t> ends;
    for (std::int32_t i = 0; i < quire_get_memory_count(d->text_blocks); ++i)
        ends.push_back(blocks[i].end);
    return ends;
}

// Counts the lines from one offset to another by jumping from line end to line end; a line only
// partly inside still counts. The step of at least one character keeps the loop moving, and the
// result is 0 when from is not below to.
int ScreenplayLinesBetween(OVSPText& text, std::int32_t from, std::int32_t to)
{
    int lines = 0;
    for (std::int32_t at = from; at < to; at = std::max(text.GetLineRange(at).mEnd, at + 1))
        ++lines;
    return lines;
}

// At the last break of a block, where the rules looked into the next block
// (whose own pass forces that block's locked starts), a paragraph with no
// sentence end runs on over a locked start: the locked page starts where it
// was locked, and the paragraph is not moved back ahead of it, which would
// only open an extra page before the locked one.
TEST_F(ScreenplayPaginationTest, AtABlocksLastBreakALockedStartInAParagraphKeepsItsPage)
{
    const int perPage = LinesPerPage();
    const std::string paragraph = TextOfLines(OVElement::kActionType, perPage * 3);
    bool tried = false;
    // Short fillers, about ten pages of them, put a block's end (blocks hold
    // at most 10240 bytes) inside the paragraph; each filler less moves the
    // paragraph's page starts against it by a line.
    for (int filler = perPage * 11 - 1; filler > perPage * 9 && !tried; --filler) {
        ScreenplayParagraphs paragraphs = Filler(filler);
        paragraphs.emplace_back(OVElement::kActionType, paragraph);
        paragraphs.emplace_back(OVElement::kGeneralType, "End");
        // This twin without locked pages shows where the breaks fall by themselves. The second
        // page start inside the paragraph's run is then locked exactly there, so locking should
        // move nothing.
        const std::unique_ptr<OVScript> plain = MakeScript(false);
        SetParagraphs(*plain, paragraphs);
        OVSPText& plainText = *plain->GetText();
        const std::int32_t start = ParagraphStarts(plainText)[filler];
        const int firstPage = plainText.GetPageOfOffset(OVTextPosition(start), true);
        const std::int32_t locked = PageStart(plainText, firstPage + 1);
        const std::int32_t next = PageStart(plainText, firstPage + 2);
        std::int32_t blockEnd = -1;
        // Looks for a block that ends at most four lines below the page start next, which makes
        // next the last break in that block. The test end > next is needed because
        // ScreenplayLinesBetween gives 0 for an end before next.
        for (const std::int32_t end : ScreenplayBlockEnds(plainText))
            if (start < end && end > next && end < plainText.GetTextLength() &&
                ScreenplayLinesBetween(plainText, next, end) <= 4)
                blockEnd = end;
        // A paragraph that already opens its page is skipped too, since the check below that it
        // does not start page - 1 could not hold for it.
        if (blockEnd == -1 || start == PageStart(plainText, firstPage))
            continue;
        tried = true;
        SCOPED_TRACE("filler " + std::to_string(filler) + ", block end " +
                     std::to_string(blockEnd));
        Set(paragraphs);
        Text().GetTextData().mLockedPageMgr.SetLockedPagesList(
            {{0, 0, 0, "1"}, {locked, 0, 1, "2"}});
        Text().InvalidateRange(OVDocumentRangeSpec());
        // The page is looked up afresh instead of being taken as firstPage + 1. If the paragraph
        // were moved back onto an extra page, it would start page - 1, and the EXPECT_NE below
        // would catch it.
        const int page = Text().GetPageOfOffset(OVTextPosition(locked), true);
        EXPECT_EQ(PageStart(page), locked) << "the locked page starts where it was locked";
        EXPECT_EQ(Text().GetPageOfOffset(OVTextPosition(start), true), page - 1);
        EXPECT_NE(PageStart(page - 1), start) << "the paragraph stays where the engine put it";
        EXPECT_EQ(PageStart(page + 1), next);
    }
    // Without this, a search that found no fitting layout would pass with nothing checked.
    ASSERT_TRUE(tried) << "no layout put a block's end within five lines of a page start";
}

// Ten pages locked, then a page of action typed into page 3.
class ScreenplayLockedPagesFileTest : public ScreenplayPaginationTest
{
protected:
    // The XML road is installed for the length of each test and taken out in the destructor.
    // Documents are locals of the test bodies, so they are gone before that happens.
    ScreenplayLockedPagesFileTest()
    {
        OVXMLDocumentRoad::Install(std::make_unique<OVXMLDocumentRoadImp>());
    }
    ~ScreenplayLockedPagesFileTest() override { OVXMLDocumentRoad::Install(nullptr); }

    // Builds ten full pages, locks them, then inserts a page's worth of paragraphs in the middle
    // of page 3. The checks inside are EXPECT, as ASSERT needs a function that returns void.
    std::unique_ptr<OVSPDocument> LockedScriptWithAPageTyped()
    {
        auto document = std::make_unique<OVSPDocument>(nullptr);
        OVScript& script = *document->GetScript();
        OVSPText& text = *script.GetText();
        text.SetPageView();
        ScreenplayParagraphs lines;
        for (int i = 0; i < 400; ++i)
            lines.emplace_back(OVElement::kActionType, "Line " + std::to_string(i));
        SetParagraphs(script, lines);
        const std::int32_t second = PageStart(text, 1);
        const std::vector<std::int32_t> starts = ParagraphStarts(text);
        // Counts paragraphs per page from the layout itself: if paragraph 36 opens the second
        // page, perPage is 36 and 360 paragraphs fill ten pages.
        const int perPage =
            static_cast<int>(std::find(starts.begin(), starts.end(), second) - starts.begin());
        lines.resize(static_cast<std::size_t>(perPage) * 10);
        SetParagraphs(script, lines);
        EXPECT_EQ(text.GetPageCount(true), 10);
        OVLockedPageMgr& pages = text.GetTextData().mLockedPageMgr;
        pages.LockPages();
        EXPECT_EQ(pages.GetLockedPageCount(), 10);

        // With 36 to a page this is paragraph 90, halfway through page 3, which holds 72 to 107.
        // The 36 typed paragraphs then push as many over onto a new page.
        const std::int32_t at = ParagraphStarts(text)[perPage * 2 + perPage / 2];
        std::string typed;
        for (int i = 0; i < perPage; ++i)
            typed += "Typed " + std::to_string(i) + "\r";
        text.ReplaceText(typed, OVRangeSpec(at, at), false, false);
        // The range stops before the last return, which keeps it within the typed paragraphs.
        script.SetElementType(OVElement::kActionType,
                              OVRangeSpec(at, at + static_cast<std::int32_t>(typed.size()) - 1),
                              true);
        return document;
    }

    // Page 3's overflow is page 3A, and page 4 opens at its locked start.
    static void ExpectThreeA(OVSPDocument& document)
    {
        OVSPText& text = *document.GetSPText();
        const OVLockedPageMgr& pages = text.GetTextData().mLockedPageMgr;
        // Guards GetRunAt(3) below; on a reopened document it also shows that the locked list came
        // back from the file. A failure leaves only this helper, not the calling test.
        ASSERT_EQ(pages.GetLockedPageCount(), 10);
        // Run 3 is the fourth locked page, but it sits at page index 4, because the order is now
        // 1, 2, 3, 3A, 4. Its position is read after the typing, which shifted the text behind it.
        const std::int32_t fourth = pages.GetRunAt(3).GetPosition();
        EXPECT_EQ(PageStart(text, 4), fourth);
        EXPECT_EQ(text.GetPageLabelForIndex(3, true), "3A");
        EXPECT_EQ(text.GetPageLabel(OVTextPosition(PageStart(text, 3)), true), "3A");
        EXPECT_EQ(text.GetPageLabelForIndex(4, true), "4");
        EXPECT_EQ(text.GetPageCount(true), 11);
    }

    StTemporaryFolder mFolder;
    StFakeDialogFactory mDialogs;
};

TEST_F(ScreenplayLockedPagesFileTest, ATypedPageBecomes3AAndPage4KeepsItsStart)
{
    const std::unique_ptr<OVSPDocument> document = LockedScriptWithAPageTyped();
    ExpectThreeA(*document);
}

TEST_F(ScreenplayLockedPagesFileTest, ThePagesStayAfterSavingAndReopeningOvx)
{
    const std::unique_ptr<OVSPDocument> document = LockedScriptWithAPageTyped();
    const OVFile file(OVFileSpec(mFolder / "Locked.ovx"));
    document->SaveToFile(file);
    auto reopened = std::make_unique<OVSPDocument>(nullptr);
    ASSERT_TRUE(reopened->OpenXMLFile(file));
    // The reopened document is set to page view before its pages are checked, as the original was
    // before it was filled.
    reopened->GetSPText()->SetPageView();
    ExpectThreeA(*reopened);
}

TEST_F(ScreenplayLockedPagesFileTest, ThePagesStayAfterSavingAndReopeningOvr)
{
    const std::unique_ptr<OVSPDocument> document = LockedScriptWithAPageTyped();
    const std::string path = mFolder / "Locked.ovr";
    OVSaveAsFormat(new OVOVRFormat).Save(document.get(), OVFileSpec(path), false);
    auto reopened = std::make_unique<OVSPDocument>(nullptr);
    // Nothing is asserted on the read itself; the count of ten locked pages in ExpectThreeA shows
    // whether the list was brought in.
    reopened->ReadFromFile(OVFile(OVFileSpec(path)));
    reopened->GetSPText()->SetPageView();
    ExpectThreeA(*reopened);
}

} // namespace
