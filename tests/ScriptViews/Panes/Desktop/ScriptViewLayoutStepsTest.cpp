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
#include "QuirePagination.h"
#include "ScriptViewTestSupport.h"
#include "StTestNotificationCenter.h"

#include <QApplication>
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

} // namespace
