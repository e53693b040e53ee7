#include "GeneratedScreenplay.h"
#include "LongScriptViewTestSupport.h"
#include "OMPeriodicActionFactory.h"
#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OMQuireTextViewController.h"
#include "OMScriptView.h"
#include "OVAdditionalStrings.h"
#include "OVApp.h"
#include "OVPageRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVString.h"
#include "OVTextPosition.h"
#include "QuireDocument.h"
#include "QuireDocuments.h"
#include "QuireDrawing.h"
#include "QuireGlobals.h"
#include "QuireMemory.h"
#include "QuirePagination.h"
#include "QuireTextBlocks.h"
#include "ScriptViewTestSupport.h"
#include "StTestNotificationCenter.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace {

// The platform's timers, as the program has them, in place of the tests'
// fake ones; set before the fixture installs them.
struct StPlatformTimers
{
    StPlatformTimers() : mHadPlatformApp(OVApp::HasPlatformApp())
    {
        StTestNotificationCenter::PlatformFactory() = [] { return new OMPeriodicActionFactory; };
        OVApp::SetHasPlatformApp(true);
    }
    ~StPlatformTimers()
    {
        StTestNotificationCenter::PlatformFactory() = {};
        OVApp::SetHasPlatformApp(mHadPlatformApp);
    }
    StPlatformTimers(const StPlatformTimers&) = delete;
    StPlatformTimers& operator=(const StPlatformTimers&) = delete;

    bool mHadPlatformApp;
};

// A long generated screenplay in page view, in a script view of the size of
// a window, with the platform's timers as the program has them: the keys
// typed through the focused text view, the steps after them run by their
// timer once the user pauses.
class ScriptViewWorstKey : private StPlatformTimers, public LongScriptViewTest
{
protected:
    void SetUp() override
    {
        LongScriptViewTest::SetUp();
        OpenLongScript(210, QSize(900, 1000));
    }

    // The caret in the middle of the page, scrolled to.
    void CaretOnPage(std::int32_t page)
    {
        const OVGenericRange<int> range = Text().GetRange(OVPageRangeSpec(page));
        mPane->GetTextPane()->SetSelection(OVRangeSpec((range.mStart + range.mEnd) / 2), true);
        mPane->GetTextPane()->ScrollToSelection();
        Settle();
    }

    // The steps' timer runs them to the end.
    bool LayoutEnds() const
    {
        return QTest::qWaitFor([this] { return !mController->IsLayoutPending(); }, 10000);
    }

    std::int64_t LinesPlaced() const { return quire_get_lines_placed(Text().GetQuireRef()); }

    // The engine's block that holds the offset: its text, its lines and
    // whether it waits to be laid out.
    struct BlockSpan
    {
        std::int32_t start;
        std::int32_t end;
        std::int64_t lines;
        bool needsWork;
        // Where its last line stands.
        std::int32_t lastArea;
        std::int32_t lastTop;
    };
    BlockSpan BlockAt(std::int32_t offset) const
    {
        StLockedDocument document(Text().GetQuireRef());
        const auto* blocks = quire_records_of<quire_text_block>(document->text_blocks);
        const std::int32_t count = quire_get_memory_count(document->text_blocks);
        std::int32_t i = 0;
        while (i + 1 < count && blocks[i].end <= offset)
            ++i;
        std::int64_t lines = 0;
        if (blocks[i].lines)
            for (const auto* piece = quire_records_of<quire_line_piece>(blocks[i].lines);
                 piece->flags != kQuirePieceTerminator; ++piece)
                lines += (piece->flags & kQuirePieceLineStart) ? 1 : 0;
        return {blocks[i].start,
                blocks[i].end,
                lines,
                (blocks[i].flags & (kQuireBlockRebuild | kQuireBlockMove)) != 0,
                blocks[i].last_line.area,
                blocks[i].last_line.rect.top};
    }

    std::string PageButton() const { return mController->GetPageButton()->text().toStdString(); }

    // "N of M" for the caret's page and the last page.
    std::string Placard(const std::string& page, const std::string& last) const
    {
        return page + OVString(kAdditionalPageIndicatorTextStr).mString + last;
    }

    std::string CaretPageLabel() const
    {
        return Text().GetPageLabel(OVTextPosition(Text().GetFocusOffset()), true);
    }

    struct Bar
    {
        int maximum;
        int pageStep;
        int value;
        bool operator==(const Bar&) const = default;
    };
    Bar Vertical() const
    {
        const QScrollBar& bar = *mController->GetVerticalScroller();
        return {bar.maximum(), bar.pageStep(), bar.value()};
    }
};

// A key lays out the lines up to its own and no further: the placard and
// the scroll bar keep what they showed (the caret's page always right),
// and once the user pauses, steps lay out the rest and show its end. A
// burst of returns pushes every later line down, and each return leaves
// more for the same steps.
TEST_F(ScriptViewWorstKey, AKeyLaysOutItsOwnLinesAndStepsLayOutTheRestOnce)
{
    ASSERT_GE(mPages, 100);
    // A key lays out its block whole, up to some nine pages with the lines
    // the page-break rules place again; laid out to the end, a key on page
    // 71 placed some 2,500 lines and one on page 1 some 5,000.
    constexpr std::int64_t kLinesOfFifteenPages = 15 * 55;
    constexpr int kReturns = 60;
    for (const std::int32_t page : {1, 71}) {
        SCOPED_TRACE(page);
        CaretOnPage(page);
        ASSERT_TRUE(LayoutEnds());
        const std::int32_t pagesBefore = Text().GetPageCount(true);
        // The last page the button shows: what it showed while steps are
        // left, the end once they are done (a slow machine pauses between
        // keys, and the steps then run between them).
        std::string last = Text().GetPageLabelForIndex(pagesBefore - 1, true);
        std::int64_t worst = 0;
        int keysLeavingSteps = 0;
        std::string firstOther;
        for (int i = 0; i < kReturns; ++i) {
            // The key and its paint, without the timers' ticks.
            const std::int64_t placed = LinesPlaced();
            QTest::keyClick(mView, Qt::Key_Return);
            QCoreApplication::sendPostedEvents();
            worst = std::max(worst, LinesPlaced() - placed);
            keysLeavingSteps += mController->IsLayoutPending() ? 1 : 0;
            Settle();
            if (!mController->IsLayoutPending())
                last = Text().GetPageLabelForIndex(Text().GetPageCount(true) - 1, true);
            const std::string expected = Placard(CaretPageLabel(), last);
            if (firstOther.empty() && PageButton() != expected)
                firstOther =
                    "return " + std::to_string(i) + ": " + PageButton() + ", not " + expected;
        }
        EXPECT_EQ(firstOther, "");
        EXPECT_LE(worst, kLinesOfFifteenPages);
        EXPECT_GT(keysLeavingSteps, 0);

        ASSERT_TRUE(LayoutEnds());
        const Bar stepped = Vertical();
        const std::int32_t pages = Text().GetPageCount(true);
        EXPECT_GT(pages, pagesBefore);
        EXPECT_EQ(PageButton(),
                  Placard(CaretPageLabel(), Text().GetPageLabelForIndex(pages - 1, true)));
        // The extents once the steps end are those of the text laid out to
        // its end at once.
        {
            StLockedDocument document(Text().GetQuireRef());
            quire_update_doc_bounds(document.Get(), true);
        }
        mController->AdjustScrollers();
        EXPECT_EQ(stepped, Vertical());
        EXPECT_FALSE(mController->IsLayoutPending());
    }
}

// A key pressed in the view whose release goes elsewhere (a shortcut that
// opens a dialog, which takes the focus and the key's release) holds up no
// work: the steps lay out the rest and the page button shows the true last
// page. The view waited for a release it never saw, and the button showed
// the pages laid out ("1 of 1" after an open) until the next key typed in
// the view.
TEST_F(ScriptViewWorstKey, WindowTellsTruthAKeyLetGoElsewhereHoldsUpNoSteps)
{
    CaretOnPage(1);
    ASSERT_TRUE(LayoutEnds());
    // Returns pressed until they leave the steps work.
    for (int i = 0; i < 20 && !mController->IsLayoutPending(); ++i) {
        QTest::keyPress(mView, Qt::Key_Return);
        QCoreApplication::sendPostedEvents();
    }
    ASSERT_TRUE(mController->IsLayoutPending()) << "the keys leave the steps work";
    // A letter pressed last: a key that types, held until its release.
    QTest::keyPress(mView, Qt::Key_X);
    QCoreApplication::sendPostedEvents();
    ASSERT_TRUE(mController->IsLayoutPending());
    // As after an open, no count taken yet: the button says it is counting
    // rather than show the pages laid out so far.
    mController->ForgetPageCount();
    mController->UpdatePageString();
    EXPECT_EQ(PageButton(), Placard(CaretPageLabel(), "\xE2\x80\xA6"));
    QLineEdit elsewhere;
    elsewhere.show();
    QApplication::setActiveWindow(&elsewhere);
    elsewhere.setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&elsewhere] { return elsewhere.hasFocus(); }));
    QTest::keyRelease(&elsewhere, Qt::Key_X);

    EXPECT_TRUE(LayoutEnds());
    const std::int32_t pages = Text().GetPageCount(true);
    ASSERT_GE(pages, 100);
    EXPECT_EQ(PageButton(),
              Placard(CaretPageLabel(), Text().GetPageLabelForIndex(pages - 1, true)));
}

// A key whose new line moves every later line down lays out the block it
// is typed in and leaves the blocks below the view to the steps: neither the
// paint nor the look-up of the offset under the view's middle lays the next
// block out only to find it lies below, and the page count read from the
// estimated places of the blocks left draws no page. Typed early in a block
// of many pages, such a key used to lay out the next block as well (its
// lines and the page-break rules on every page of it).
TEST_F(ScriptViewWorstKey, AKeyLeavesTheBlocksBelowTheViewToTheSteps)
{
    ASSERT_GE(mPages, 100);
    int movedBlockEnds = 0;
    for (const std::int32_t page : {20, 71, 100}) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(LayoutEnds());
        // A hundred bytes into the block that holds the page's middle: its
        // end lies pages below the view.
        const OVGenericRange<int> range = Text().GetRange(OVPageRangeSpec(page));
        const BlockSpan block = BlockAt((range.mStart + range.mEnd) / 2);
        ASSERT_GT(block.end - block.start, 4000) << "a block of several pages";
        const std::int32_t at = block.start + 100;
        mPane->GetTextPane()->SetSelection(OVRangeSpec(at), true);
        mPane->GetTextPane()->ScrollToSelection();
        Settle();
        ASSERT_TRUE(LayoutEnds());
        ASSERT_FALSE(BlockAt(block.end).needsWork) << "the next block is laid out";

        const std::int64_t placed = LinesPlaced();
        const std::int64_t decorated = quire_pages_decorated();
        QTest::keyClick(mView, Qt::Key_Return);
        QCoreApplication::sendPostedEvents();
        const std::int64_t keyLines = LinesPlaced() - placed;
        const BlockSpan keyed = BlockAt(at);
        // The key's block from the key on, and a look at the next block's
        // first lines for the page-break rules.
        EXPECT_LE(keyLines, keyed.lines + 2 * 55);
        EXPECT_LE(quire_pages_decorated() - decorated, 2) << "the pages the view shows at most";
        // Where the key moved the last line of its block, the next block
        // waits for the steps.
        if (keyed.lastArea != block.lastArea || keyed.lastTop != block.lastTop) {
            ++movedBlockEnds;
            EXPECT_TRUE(BlockAt(keyed.end).needsWork) << "the next block waits for the steps";
        }

        ASSERT_TRUE(LayoutEnds());
        EXPECT_FALSE(BlockAt(keyed.end).needsWork);
    }
    EXPECT_GT(movedBlockEnds, 0) << "some key moves the lines after its block";
}

// The same window over a generated screenplay of the parameter's scenes.
class ScriptViewBlockSplitKey : public ScriptViewWorstKey, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        LongScriptViewTest::SetUp();
        OpenLongScript(GetParam(), QSize(900, 1000));
    }
    void TearDown() override
    {
        if (mKeptLimit >= 0)
            SetBlockSizeLimit(mKeptLimit);
        ScriptViewWorstKey::TearDown();
    }

    // The engine's largest block, in bytes; answers the one it replaces.
    std::int32_t SetBlockSizeLimit(std::int32_t limit)
    {
        StLockedDocument document(Text().GetQuireRef());
        const std::int32_t kept = document->globals->limits[kQuireMaxBlockSize];
        document->globals->limits[kQuireMaxBlockSize] = limit;
        return kept;
    }
    std::int64_t BlocksLaidOut() const { return quire_get_blocks_laid_out(Text().GetQuireRef()); }
    std::int32_t BlockCount() const { return quire_count_text_blocks(Text().GetQuireRef()); }
    // The blocks that start at the offset or after it.
    std::int32_t BlocksFrom(std::int32_t offset) const
    {
        StLockedDocument document(Text().GetQuireRef());
        const auto* blocks = quire_records_of<quire_text_block>(document->text_blocks);
        const std::int32_t count = quire_get_memory_count(document->text_blocks);
        return static_cast<std::int32_t>(
            std::count_if(blocks, blocks + count, [offset](const quire_text_block& block) {
                return block.start >= offset;
            }));
    }

    // The limit the test replaced; none while negative.
    std::int32_t mKeptLimit = -1;
};

// A key that takes its block past the engine's block size leaves the moves
// of every block after it, which the block's split marks, to the steps: it
// lays out its own block, whatever the length of the script. The page
// button's count after such a key took the layout for finished, as no
// block was marked before the split, and laid out the rest of the script
// inside the key (339 blocks after a key in a 5,000-page script).
TEST_P(ScriptViewBlockSplitKey, AKeyThatOutgrowsItsBlockLeavesItsSplitToTheSteps)
{
    constexpr std::int32_t kPage = 3;
    CaretOnPage(kPage);
    ASSERT_TRUE(LayoutEnds());
    // The caret's block made as long as a block may be: one more byte and
    // the next repack splits it. Longer blocks elsewhere are split now.
    const std::int32_t caret = Text().GetFocusOffset();
    const BlockSpan block = BlockAt(caret);
    mKeptLimit = SetBlockSizeLimit(block.end - block.start);
    Text().GetPageCount(true);
    ASSERT_EQ(BlockAt(caret).start, block.start);
    ASSERT_EQ(BlockAt(caret).end, block.end);
    const std::int32_t blocks = BlockCount();
    ASSERT_GE(BlocksFrom(block.end), 3) << "blocks after the caret's for the key to leave alone";

    const std::int64_t laidOut = BlocksLaidOut();
    const std::int64_t placed = LinesPlaced();
    QTest::keyClick(mView, Qt::Key_X);
    QCoreApplication::sendPostedEvents();
    // Its own block, split in two within the key, and the one after: as
    // many in a short script as in a long one.
    EXPECT_LE(BlocksLaidOut() - laidOut, 3);
    EXPECT_LE(LinesPlaced() - placed, block.lines + 2 * 55);
    EXPECT_TRUE(mController->IsLayoutPending()) << "the blocks after it left to the steps";
    // The caret's page shown right, and no count read from the layout the
    // key left.
    const std::string caretPage =
        CaretPageLabel() + OVString(kAdditionalPageIndicatorTextStr).mString;
    EXPECT_EQ(PageButton().rfind(caretPage, 0), 0u) << PageButton();

    ASSERT_TRUE(LayoutEnds());
    EXPECT_GT(BlockCount(), blocks) << "the key's block split";
    const std::int32_t pages = Text().GetPageCount(true);
    EXPECT_EQ(PageButton(),
              Placard(CaretPageLabel(), Text().GetPageLabelForIndex(pages - 1, true)));
}

INSTANTIATE_TEST_SUITE_P(ScriptLengths, ScriptViewBlockSplitKey, ::testing::Values(60, 210));

} // namespace
