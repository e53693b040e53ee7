#include "GeneratedScreenplay.h"
#include "LongScriptViewTestSupport.h"
#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OMQuireTextViewController.h"
#include "OMRulerView.h"
#include "OMScriptDisplay.h"
#include "OMScriptView.h"
#include "OVElement.h"
#include "OVMultiPageText.h"
#include "OVNotificationCenter.h"
#include "OVPageRangeSpec.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVRangeSpec.h"
#include "OVRevisionMgr.h"
#include "OVRuler.h"
#include "OVScript.h"
#include "OVScriptPageRevisionIndexer.h"
#include "OVTextLocker.h"
#include "OVTextNotifications.h"
#include "OVTextPosition.h"
#include "QuireDocument.h"
#include "QuireDocuments.h"
#include "QuireDrawing.h"
#include "QuirePageAreas.h"
#include "QuireSelection.h"
#include "ScriptPageBreakHooks.h"
#include "ScriptViewTestSupport.h"
#include "StFakeGraphicsFactory.h"
#include "WindowPictureSupport.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the engine did for one key: lines drawn, pages decorated and pages
// looked up under a point.
struct KeyWork
{
    std::int64_t lines = 0;
    std::int64_t decorated = 0;
    std::int64_t lookups = 0;
    int rulerPaints = 0;
    int placardPaints = 0;
    int barPaints = 0;
    std::int64_t frameRows = 0;
};

// Counts the paints of the widget it filters.
class WidgetPaintCounter : public QObject
{
public:
    explicit WidgetPaintCounter(QWidget* widget) : mWidget(widget)
    {
        if (mWidget)
            mWidget->installEventFilter(this);
    }
    ~WidgetPaintCounter() override
    {
        if (mWidget)
            mWidget->removeEventFilter(this);
    }
    WidgetPaintCounter(const WidgetPaintCounter&) = delete;
    WidgetPaintCounter& operator=(const WidgetPaintCounter&) = delete;

    int mPaints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++mPaints;
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* mWidget;
};

// Counts the pixels the paints of the widget it filters cover.
class PaintedArea : public QObject
{
public:
    explicit PaintedArea(QWidget* widget) : mWidget(widget) { mWidget->installEventFilter(this); }
    ~PaintedArea() override { mWidget->removeEventFilter(this); }
    PaintedArea(const PaintedArea&) = delete;
    PaintedArea& operator=(const PaintedArea&) = delete;

    std::int64_t mPixels = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                mPixels += std::int64_t{rect.width()} * rect.height();
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* mWidget;
};

// A long generated screenplay in page view, in a script view of the size of
// a window, the keys typed through the focused text view.
class ScriptViewKeyCost : public LongScriptViewTest
{
protected:
    void SetUp() override
    {
        LongScriptViewTest::SetUp();
        OpenLongScript(120);
    }

    // The caret in the middle of the page, in the middle of the view: the
    // keys do not scroll.
    void CaretOnPage(std::int32_t page)
    {
        CaretInTheMiddleOfPage(page);
        mScrolls[page] = mPane->GetTextPane()->GetScrollPosition().mY;
    }

    // One key typed through the view and painted, and what it cost.
    KeyWork TypeKey(Qt::Key key)
    {
        const WidgetPaintCounter ruler(mController->GetRulerView());
        const WidgetPaintCounter placard(mController->GetPageButton());
        const WidgetPaintCounter bar(mController->GetVerticalScroller());
        const std::int64_t lines = quire_lines_drawn();
        const std::int64_t decorated = quire_pages_decorated();
        const std::int64_t lookups = quire_page_lookups();
        const std::int64_t frameRows = OVMultiPageText::FrameRowsDrawn();
        QTest::keyClick(mView, key);
        Settle();
        KeyWork work;
        work.lines = quire_lines_drawn() - lines;
        work.decorated = quire_pages_decorated() - decorated;
        work.lookups = quire_page_lookups() - lookups;
        work.rulerPaints = ruler.mPaints;
        work.placardPaints = placard.mPaints;
        work.barPaints = bar.mPaints;
        work.frameRows = OVMultiPageText::FrameRowsDrawn() - frameRows;
        return work;
    }

    static QImage Shown(QWidget& view) { return ShownInWindow(view); }

    // Where two pictures of one size differ, for the failure's message.
    static std::string Differences(const QImage& a, const QImage& b)
    {
        QRect bounds;
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y)) {
                    bounds |= QRect(x, y, 1, 1);
                    ++count;
                }
        return std::to_string(count) + " pixels differ within " + std::to_string(bounds.x()) + "," +
               std::to_string(bounds.y()) + " " + std::to_string(bounds.width()) + "x" +
               std::to_string(bounds.height());
    }

    // What the view shows now, against a whole paint of it.
    void ExpectTheViewShowsWhatAWholePaintShows()
    {
        const QImage shown = Shown(*mView);
        mView->repaint();
        Settle();
        const QImage whole = Shown(*mView);
        ASSERT_EQ(shown.size(), whole.size());
        EXPECT_TRUE(shown == whole) << Differences(shown, whole);
    }

    // A key that painted part of the view: fewer pixels than the view holds
    // and fewer lines than twice a whole paint (a view refreshed and then
    // painted is every pixel of it and its lines twice), and what it shows is
    // what a whole paint shows.
    void ExpectAPartPaintedAsAWholePaintShows(std::int64_t pixels, const KeyWork& work)
    {
        const QImage shown = Shown(*mView);
        const std::int64_t linesBefore = quire_lines_drawn();
        mView->repaint();
        Settle();
        const std::int64_t wholeLines = quire_lines_drawn() - linesBefore;
        const std::int64_t viewPixels = std::int64_t{mView->width()} * mView->height();
        EXPECT_LE(pixels, viewPixels * 3 / 4) << pixels << " of " << viewPixels;
        EXPECT_LT(work.lines, 2 * wholeLines) << work.lines << " against " << wholeLines;
        const QImage whole = Shown(*mView);
        ASSERT_EQ(shown.size(), whole.size());
        EXPECT_TRUE(shown == whole) << Differences(shown, whole);
    }

    // The vertical scroll bar as the text's scroll limits set it afresh.
    void ExpectTheBarShowsAFreshReading()
    {
        QScrollBar& bar = *mController->GetVerticalScroller();
        const int value = bar.value();
        const int maximum = bar.maximum();
        const int page = bar.pageStep();
        mController->AdjustScrollers();
        EXPECT_EQ(bar.value(), value);
        EXPECT_EQ(bar.maximum(), maximum);
        EXPECT_EQ(bar.pageStep(), page);
    }

    // The caret in the middle of the first cue on the page whose speech
    // follows it on the same page, in the middle of the view.
    void CaretInCueOnPage(std::int32_t page)
    {
        const OVGenericRange<int> range = Text().GetRange(OVPageRangeSpec(page));
        for (std::int32_t at = range.mStart; at < range.mEnd;) {
            const OVGenericRange<int> paragraph = Text().GetParagraphRange(at);
            if (paragraph.mEnd <= at)
                break;
            if (Text().GetElementTypeAt(OVTextPosition(at)) == OVElement::kCharacterType &&
                paragraph.mEnd < range.mEnd) {
                const std::int32_t offset = (paragraph.mStart + paragraph.mEnd - 1) / 2;
                mPane->GetTextPane()->SetSelection(OVRangeSpec(offset), true);
                const OVGenericRect<int> caret =
                    Text().GetCaretRect(false, true, OVTextPosition(offset));
                mPane->GetTextPane()->ScrollToCoordinate(
                    true, std::max(caret.mY - mView->height() / 2, 0));
                Settle();
                return;
            }
            at = paragraph.mEnd;
        }
        FAIL() << "no cue on page " << page;
    }

    // The caret at the end of the first line of a paragraph of several lines
    // on the page, that line the last the view shows whole: typing on at
    // the caret wraps the word onto the line below the view's foot.
    void CaretAtTheFootOnPage(std::int32_t page)
    {
        const OVGenericRange<int> range = Text().GetRange(OVPageRangeSpec(page));
        for (std::int32_t at = range.mStart; at < range.mEnd;) {
            const OVGenericRange<int> paragraph = Text().GetParagraphRange(at);
            if (paragraph.mEnd <= at)
                break;
            const OVGenericRange<int> line = Text().GetLineRange(paragraph.mStart);
            if (line.mEnd < paragraph.mEnd - 1 && line.mEnd > line.mStart + 1 &&
                Text().GetCharAt(line.mEnd - 1) == ' ') {
                const std::int32_t offset = line.mEnd - 1;
                mPane->GetTextPane()->SetSelection(OVRangeSpec(offset), true);
                const OVGenericRect<int> caret =
                    Text().GetCaretRect(false, true, OVTextPosition(offset));
                mPane->GetTextPane()->ScrollToCoordinate(true, caret.mY + caret.mHeight -
                                                                   mView->height() + 2);
                Settle();
                return;
            }
            at = paragraph.mEnd;
        }
        FAIL() << "no paragraph of several lines on page " << page;
    }

    // The caret at the end of the first paragraph of the element on the page
    // that ends well above the page's foot, in the middle of the view: a
    // return there starts a paragraph of the element that follows.
    void CaretAtTheEndOfOnPage(std::int32_t page, int type)
    {
        const OVGenericRange<int> range = Text().GetRange(OVPageRangeSpec(page));
        for (std::int32_t at = range.mStart; at < range.mEnd;) {
            const OVGenericRange<int> paragraph = Text().GetParagraphRange(at);
            if (paragraph.mEnd <= at)
                break;
            const std::int32_t end = Text().GetParagraphTextRange(at).mEnd;
            if (Text().GetElementTypeAt(OVTextPosition(at)) == type &&
                paragraph.mStart > range.mStart && end + 400 < range.mEnd) {
                mPane->GetTextPane()->SetSelection(OVRangeSpec(end), true);
                const OVGenericRect<int> caret =
                    Text().GetCaretRect(false, true, OVTextPosition(end));
                mPane->GetTextPane()->ScrollToCoordinate(
                    true, std::max(caret.mY - mView->height() / 2, 0));
                Settle();
                return;
            }
            at = paragraph.mEnd;
        }
        FAIL() << "no paragraph of type " << type << " on page " << page;
    }

    // A Return typed at the end of an element's paragraph on a page, in a
    // display mode.
    struct ReturnRow
    {
        const char* what;
        int mode;
        std::int32_t page;
        int type;
    };

    // The row's display mode, settled, and the caret where its Return goes.
    void CaretForReturn(const ReturnRow& row)
    {
        mPane->GetTextPane()->SetDisplayMode(row.mode);
        Settle();
        CaretAtTheEndOfOnPage(row.page, row.type);
    }

    // The end of the first paragraph from `from` on that starts after it,
    // looked for up to `searchEnd` among paragraphs ending by `endBy`; -1 if
    // there is none.
    std::int32_t EndOfTheFirstParagraphAfter(std::int32_t from, std::int32_t searchEnd,
                                             std::int32_t endBy)
    {
        for (std::int32_t at = from; at < searchEnd;) {
            const OVGenericRange<int> paragraph = Text().GetParagraphRange(at);
            if (paragraph.mEnd <= at || paragraph.mEnd > endBy)
                break;
            if (paragraph.mStart > from)
                return Text().GetParagraphTextRange(at).mEnd;
            at = paragraph.mEnd;
        }
        return -1;
    }

    // The caret at `caretAt`, its line some 100 pixels under the view's top.
    void CaretNearTheViewsTop(std::int32_t caretAt)
    {
        mPane->GetTextPane()->SetSelection(OVRangeSpec(caretAt), true);
        const OVGenericRect<int> caret = Text().GetCaretRect(false, true, OVTextPosition(caretAt));
        mPane->GetTextPane()->ScrollToCoordinate(true, std::max(caret.mY - 100, 0));
        Settle();
    }

    // What a Return at the caret painted, against the view below its line.
    struct ReturnPaint
    {
        int scroll;
        std::int64_t pixels;
        std::int64_t pixelsBelow;
    };

    ReturnPaint TypeReturnAtTheCaret()
    {
        const std::int32_t caretAt = Text().GetSelection().mStart;
        ReturnPaint paint{mPane->GetTextPane()->GetScrollPosition().mY, 0, 0};
        const int lineTop = Text().GetCaretRectInView(OVTextPosition(caretAt)).mY;
        paint.pixelsBelow = std::int64_t{mView->width()} * (mView->height() - lineTop);
        const PaintedArea painted(mView);
        TypeKey(Qt::Key_Return);
        paint.pixels = painted.mPixels;
        return paint;
    }

    // Where the view stood when the caret was put on the page.
    int ScrollOf(std::int32_t page) const { return mScrolls.at(page); }

    std::map<std::int32_t, int> mScrolls;
};

// A key redraws the lines it changed, not the view, and finds its pages by
// a search: on a late page of a long script it costs what it costs on the
// second.
TEST_F(ScriptViewKeyCost, OneKeyRedrawsItsLinesAndSearchesItsPagesOnAnyPage)
{
    ASSERT_GE(mPages, 40);
    for (const std::int32_t page : {1, mPages / 2, mPages - 3}) {
        SCOPED_TRACE(page);
        CaretOnPage(page);
        const KeyWork work = TypeKey(Qt::Key_X);
        // The view holds some 45 lines; drawn whole twice a key, as keys
        // were, that is 90 and more, and finding pages by walking the lines
        // before them looks up tens of thousands.
        EXPECT_LE(work.lines, 40);
        EXPECT_LE(work.decorated, 2);
        EXPECT_LE(work.lookups, 2000);
        // The ruler shows the same paragraph's indents and tabs: it stays.
        ASSERT_NE(mController->GetRulerView(), nullptr);
        EXPECT_EQ(work.rulerPaints, 0);
    }
}

// The first key after the script opens and a key in a cue, whose speech
// the view draws again with it, redraw their lines and no page: the view
// shows after them what a whole paint shows. The first row is the first key
// the text takes.
TEST_F(ScriptViewKeyCost, TheFirstKeyAndAKeyInACueRedrawTheirLinesAndNoPage)
{
    ASSERT_GE(mPages, 40);
    // A tall view: some 60 lines over three pages.
    mWindow.resize(mWindow.width(), 1000);
    Settle();
    struct Row
    {
        const char* what;
        std::function<void()> place;
    };
    const Row rows[] = {
        {"the first key after opening", [this] { CaretOnPage(mPages / 3); }},
        {"a key in a cue", [this] { CaretInCueOnPage(mPages / 2); }},
        {"a key in a cue on a late page", [this] { CaretInCueOnPage(mPages - 4); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        row.place();
        const KeyWork work = TypeKey(Qt::Key_X);
        // Drawn whole, with every page's frame and decorations, the view is
        // some 60 lines; a cue's key draws its line and its speech's, as
        // typed and as painted.
        EXPECT_LE(work.lines, 20);
        EXPECT_LE(work.decorated, 1);
        EXPECT_LE(work.lookups, 2000);
        ExpectTheViewShowsWhatAWholePaintShows();
    }
}

// After each key the view shows what it shows once painted whole again at
// the same scroll position: keys that change a line, a return that adds one
// and moves the rest of the page down and a backspace that takes it away, on
// several pages.
TEST_F(ScriptViewKeyCost, AfterEachKeyTheViewShowsWhatAWholePaintShows)
{
    for (const std::int32_t page : {0, 7, mPages / 2, mPages - 2}) {
        CaretOnPage(page);
        for (const Qt::Key key :
             {Qt::Key_X, Qt::Key_Space, Qt::Key_Return, Qt::Key_Backspace, Qt::Key_W}) {
            SCOPED_TRACE(std::to_string(page) + " " + std::to_string(key));
            TypeKey(key);
            const QImage shown = Shown(*mView);
            mView->repaint();
            Settle();
            EXPECT_EQ(mPane->GetTextPane()->GetScrollPosition().mY, ScrollOf(page));
            const QImage whole = Shown(*mView);
            ASSERT_EQ(shown.size(), whole.size());
            EXPECT_TRUE(shown == whole) << Differences(shown, whole);
        }
    }
}

// A key whose word wraps onto the line below the view's foot scrolls the view
// by what brings that line in, in page view as in normal view: the pixels
// shown move, and the strip uncovered and the lines the key changed are drawn,
// not the view. The view then shows what a whole paint shows.
TEST_F(ScriptViewKeyCost, AKeyThatWrapsAtTheFootMovesTheViewByItsLineAndDrawsOnlyThat)
{
    ASSERT_GE(mPages, 40);
    struct Row
    {
        const char* what;
        int mode;
        std::int32_t page;
    };
    const Row rows[] = {
        {"page view", OMScriptDisplay::kPageView, mPages / 2},
        {"page view, a late page", OMScriptDisplay::kPageView, mPages - 4},
        {"normal view", OMScriptDisplay::kNormalView, mPages / 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // As the view menu switches it.
        mPane->GetTextPane()->SetDisplayMode(row.mode);
        Settle();
        CaretAtTheFootOnPage(row.page);
        const int start = mPane->GetTextPane()->GetScrollPosition().mY;
        // Letters typed onto the caret's word until the word wraps.
        KeyWork work;
        int scroll = start;
        for (int i = 0; i < 40 && scroll == start; ++i) {
            work = TypeKey(Qt::Key_X);
            scroll = mPane->GetTextPane()->GetScrollPosition().mY;
        }
        ASSERT_GT(scroll, start) << "the word never wrapped below the foot";
        const std::int32_t caretAt = Text().GetSelection().mStart;
        const OVGenericRect<int> caret = Text().GetCaretRectInView(OVTextPosition(caretAt));
        // The caret's line in whole, by a line's scroll and not half a view.
        EXPECT_LE(caret.mY + caret.mHeight, mView->height());
        EXPECT_LE(scroll - start, 3 * caret.mHeight);
        // Drawn whole, the view is some 45 lines and two or three pages,
        // and was drawn twice: the strip and the wrapped lines are a few.
        EXPECT_LE(work.lines, 12);
        EXPECT_LE(work.decorated, 1);
        EXPECT_LE(work.lookups, 2000);
        ExpectTheViewShowsWhatAWholePaintShows();
    }
}

// Besides the text, a key that wraps at the view's foot paints the page
// button and the scroll bar only where what they show changes (the bar
// counts in steps finer than its pixels: a line's scroll seldom moves its
// knob), finds the caret's page for the button once and without measuring
// the text, and draws of the page frames only the pieces the uncovered
// strip crosses. Button, bar and view then show what a whole paint shows.
TEST_F(ScriptViewKeyCost, AKeyThatWrapsAtTheFootPaintsThePlacardAndTheBarOnlyWhereTheyChange)
{
    ASSERT_GE(mPages, 40);
    // Wide enough to show the grey beside the page.
    mWindow.resize(1000, 700);
    Settle();
    QPushButton& placard = *mController->GetPageButton();
    QScrollBar& bar = *mController->GetVerticalScroller();
    for (const std::int32_t page : {mPages / 2, mPages - 4}) {
        SCOPED_TRACE(page);
        CaretAtTheFootOnPage(page);
        const int start = mPane->GetTextPane()->GetScrollPosition().mY;
        KeyWork work;
        QString placardBefore;
        QImage barBefore;
        for (int i = 0; i < 40 && mPane->GetTextPane()->GetScrollPosition().mY == start; ++i) {
            placardBefore = placard.text();
            barBefore = bar.grab().toImage();
            work = TypeKey(Qt::Key_X);
        }
        ASSERT_GT(mPane->GetTextPane()->GetScrollPosition().mY, start)
            << "the word never wrapped below the foot";
        // The button names the caret's page.
        const std::int32_t caretAt = Text().GetSelection().mStart;
        const std::string caretPage = Text().GetPageLabel(OVTextPosition(caretAt), false);
        EXPECT_EQ(placard.text().toStdString().rfind(caretPage + " ", 0), 0U)
            << placard.text().toStdString() << ", caret on " << caretPage;
        const QImage barAfter = bar.grab().toImage();
        if (placard.text() == placardBefore) {
            EXPECT_EQ(work.placardPaints, 0);
        }
        if (barAfter == barBefore) {
            EXPECT_EQ(work.barPaints, 0);
        }
        // The bar shows what it paints from its value now.
        const QImage barShown = ShownInWindow(bar);
        ASSERT_EQ(barShown.size(), barAfter.size());
        EXPECT_TRUE(barShown == barAfter.convertToFormat(QImage::Format_RGB32))
            << Differences(barShown, barAfter.convertToFormat(QImage::Format_RGB32));
        // Asked four to six times a key, each count of the pages looked
        // their last ones up again: some 1,200 look-ups at 60 pages.
        EXPECT_LE(work.lookups, 700);
        // The page frame's bands and outlines are drawn where the strip
        // and the wrapped lines cross them, a few lines' height each, not
        // the page's whole height (over a thousand rows a piece).
        EXPECT_LE(work.frameRows, 600);
        ExpectTheViewShowsWhatAWholePaintShows();
    }
}

// The layout's steps between keys place the pages that keys added or took
// away without drawing; the next key finds the count changed since the view
// showed it and draws what the count changes: the pages that came or went
// and the one before them where the view shows them, nothing where they lie
// below it. A letter typed mid-view then paints its line, not the whole
// view, and the view shows what a whole paint shows.
TEST_F(ScriptViewKeyCost, AKeyAfterThePageCountChangedPaintsOnlyWhatTheCountChanges)
{
    ASSERT_GE(mPages, 40);
    struct Row
    {
        const char* what;
        std::int32_t page;
        // The count the view showed, against the count there is.
        std::int32_t shownMore;
        std::int32_t decorated;
        // The share of the view the key may paint: where the pages that
        // changed show, they are drawn.
        int paintedShare;
    };
    const Row rows[] = {
        {"a page added far below the view", mPages / 2, -1, 1, 4},
        {"a page taken away far below the view", mPages / 2, 1, 1, 4},
        {"the last page added in the view", mPages - 1, -1, 3, 1},
        {"a page taken away below the last in the view", mPages - 1, 1, 3, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const OVGenericRange<int> range = Text().GetRange(OVPageRangeSpec(row.page));
        const std::int32_t offset = range.mStart + (range.mEnd - range.mStart) / 3;
        mPane->GetTextPane()->SetSelection(OVRangeSpec(offset), true);
        const OVGenericRect<int> caret = Text().GetCaretRect(false, true, OVTextPosition(offset));
        mPane->GetTextPane()->ScrollToCoordinate(true, std::max(caret.mY - mView->height() / 2, 0));
        Settle();
        {
            StLockedDocument document(Text().GetQuireRef());
            document->doc_info.page_count += row.shownMore;
        }
        const PaintedArea painted(mView);
        const KeyWork work = TypeKey(Qt::Key_X);
        // Drawn whole, the view is every pixel of it and its two or three
        // pages; the letter changes its line.
        EXPECT_LE(painted.mPixels,
                  std::int64_t{mView->width()} * mView->height() / row.paintedShare);
        EXPECT_LE(work.decorated, row.decorated);
        ExpectTheViewShowsWhatAWholePaintShows();
    }
}

// A return at the end of a paragraph in the middle of the view starts the
// next element's paragraph and moves the lines below it: it paints its own
// lines and those below, not the lines above it nor the view whole, in page
// view as in normal view, and the view then shows what a whole paint shows.
TEST_F(ScriptViewKeyCost, AReturnPaintsTheLinesFromItsParagraphOnNotTheView)
{
    ASSERT_GE(mPages, 40);
    // A tall view: some 60 lines over three pages.
    mWindow.resize(mWindow.width(), 1000);
    Settle();
    const ReturnRow rows[] = {
        {"action, page view", OMScriptDisplay::kPageView, mPages / 2, OVElement::kActionType},
        {"scene heading, page view", OMScriptDisplay::kPageView, mPages / 3,
         OVElement::kSceneHeadingType},
        {"dialogue, page view, a late page", OMScriptDisplay::kPageView, mPages - 4,
         OVElement::kDialogueType},
        {"scene heading, normal view", OMScriptDisplay::kNormalView, mPages / 2,
         OVElement::kSceneHeadingType},
        {"dialogue, normal view", OMScriptDisplay::kNormalView, mPages / 3,
         OVElement::kDialogueType},
    };
    for (const ReturnRow& row : rows) {
        SCOPED_TRACE(row.what);
        CaretForReturn(row);
        const std::int32_t caretAt = Text().GetSelection().mStart;
        const int scroll = mPane->GetTextPane()->GetScrollPosition().mY;
        const int elementBefore = Text().GetElementTypeAt(OVTextPosition(caretAt));
        KeyWork work;
        std::int64_t pixels = 0;
        {
            const PaintedArea painted(mView);
            work = TypeKey(Qt::Key_Return);
            pixels = painted.mPixels;
        }
        // The return started a paragraph of the element that follows and
        // the view stood still.
        ASSERT_EQ(Text().GetSelection().mStart, caretAt + 1);
        EXPECT_EQ(Text().GetElementTypeAt(OVTextPosition(caretAt)), elementBefore);
        EXPECT_NE(Text().GetElementTypeAt(OVTextPosition(caretAt + 1)), 0);
        EXPECT_EQ(mPane->GetTextPane()->GetScrollPosition().mY, scroll);
        // The lines from the caret's paragraph down are some half of the view.
        EXPECT_LE(work.decorated, 2);
        ASSERT_NO_FATAL_FAILURE(ExpectAPartPaintedAsAWholePaintShows(pixels, work));
    }
}

// A Return at the end of a paragraph near the view's top, on a page with
// room at its foot (the last): the lines after it on the page only stand
// lower by the new paragraph, and the view moves them rather than drawing
// them again. It paints the new lines and little else, in page view as in
// normal view, and then shows what a whole paint shows.
TEST_F(ScriptViewKeyCost, AReturnMovesTheLinesBelowItOnItsPageRatherThanDrawingThem)
{
    ASSERT_GE(mPages, 40);
    mWindow.resize(mWindow.width(), 1000);
    Settle();
    const ReturnRow rows[] = {
        {"page view", OMScriptDisplay::kPageView, mPages - 1, 0},
        {"normal view", OMScriptDisplay::kNormalView, mPages - 1, 0},
    };
    for (const ReturnRow& row : rows) {
        SCOPED_TRACE(row.what);
        mPane->GetTextPane()->SetDisplayMode(row.mode);
        Settle();
        // The first paragraph after the page's first that ends in its top
        // third, its line some 100 pixels under the view's top.
        const OVGenericRange<int> page = Text().GetRange(OVPageRangeSpec(row.page));
        const std::int32_t caretAt = EndOfTheFirstParagraphAfter(
            page.mStart, page.mStart + (page.mEnd - page.mStart) / 3, INT32_MAX);
        ASSERT_GE(caretAt, 0) << "no paragraph in the top third of the page";
        CaretNearTheViewsTop(caretAt);
        const ReturnPaint paint = TypeReturnAtTheCaret();
        ASSERT_EQ(Text().GetSelection().mStart, caretAt + 1);
        EXPECT_EQ(mPane->GetTextPane()->GetScrollPosition().mY, paint.scroll);
        EXPECT_LT(paint.pixels, paint.pixelsBelow / 2)
            << paint.pixels << " of " << paint.pixelsBelow;
        ExpectTheViewShowsWhatAWholePaintShows();
        ExpectTheBarShowsAFreshReading();
    }
}

// A Return at the end of a paragraph low on a full page pushes the page's
// last line onto the next page, and the lines of that page down: the view
// moves the lines that stay on each page as pixels and paints its own
// lines, the pushed line and the strip between the pages, not everything
// below the Return, and then shows what a whole paint shows.
TEST_F(ScriptViewKeyCost, AReturnThatPushesALineOverleafMovesTheLinesOfBothPages)
{
    ASSERT_GE(mPages, 40);
    mWindow.resize(mWindow.width(), 1000);
    Settle();
    for (const std::int32_t page : {mPages / 3, mPages / 2}) {
        SCOPED_TRACE("page " + std::to_string(page + 1));
        // The first paragraph that starts in the page's last quarter and
        // ends before its last lines, its line some 100 pixels under the
        // view's top: the page's foot and the next page's top are in view.
        const OVGenericRange<int> range = Text().GetRange(OVPageRangeSpec(page));
        const std::int32_t caretAt = EndOfTheFirstParagraphAfter(
            range.mStart + (range.mEnd - range.mStart) * 3 / 4, range.mEnd, range.mEnd - 60);
        ASSERT_GE(caretAt, 0) << "no paragraph in the page's last quarter";
        CaretNearTheViewsTop(caretAt);
        const std::int32_t nextStart = Text().GetRange(OVPageRangeSpec(page + 1)).mStart;
        ASSERT_LT(Text().GetCaretRectInView(OVTextPosition(nextStart)).mY, mView->height() - 200)
            << "the next page's top is in view";
        const ReturnPaint paint = TypeReturnAtTheCaret();
        ASSERT_EQ(Text().GetSelection().mStart, caretAt + 1);
        ASSERT_LT(Text().GetRange(OVPageRangeSpec(page + 1)).mStart, nextStart + 1)
            << "the Return pushed a line onto the next page";
        EXPECT_EQ(mPane->GetTextPane()->GetScrollPosition().mY, paint.scroll);
        EXPECT_LT(paint.pixels, paint.pixelsBelow / 2)
            << paint.pixels << " of " << paint.pixelsBelow;
        ExpectTheViewShowsWhatAWholePaintShows();
    }
}

// A page frame's colour, where no set can colour a page (the script has
// none, or page colours are not shown), is the background, and finding it
// lays out nothing: a key leaves the blocks below its own to the steps, and
// a whole paint of the view asks every page it shows for its colour.
TEST_F(ScriptViewKeyCost, APageFrameColourNoSetCanGiveLaysNothingOut)
{
    ASSERT_GE(mPages, 40);
    OVScriptPageRevisionIndexer indexer;
    OVPageRevisionIndexer::Install(&indexer);
    struct Row
    {
        const char* what;
        bool addSet;
    };
    const Row rows[] = {
        {"no set", false},
        {"the set a new script has, page colours not shown", true},
    };
    OVRevisionMgr& revisions = Text().GetTextData().mRevisionMgr;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.addSet)
            revisions.GetActiveRevision();
        else
            revisions.GetRevisions().clear();
        ASSERT_EQ(revisions.GetRevisions().empty(), !row.addSet);
        ASSERT_FALSE(revisions.GetShowRevisionPageColor());
        CaretOnPage(mPages / 2);
        TypeKey(Qt::Key_Return);
        ASSERT_TRUE(mController->IsLayoutPending()) << "the key left layout to the steps";
        const std::int64_t placed = quire_get_lines_placed(Text().GetQuireRef());
        for (std::int32_t page = mPages / 2; page < mPages; ++page)
            EXPECT_EQ(Text().GetPageColor(page), Text().GetBackgroundColor()) << page;
        EXPECT_EQ(quire_get_lines_placed(Text().GetQuireRef()) - placed, 0);
    }
    OVPageRevisionIndexer::Install(nullptr);
}

// Graphics whose paint covers only the given rows.
class ClippedGraphicsImp : public OVFakeGraphicsImp
{
public:
    ClippedGraphicsImp(OVFakeGraphicsLog& log, const OVGenericRect<int>& clip)
        : OVFakeGraphicsImp(log), mClip(clip)
    {}
    OVGenericRect<int> GetClipRect() override { return mClip; }

private:
    OVGenericRect<int> mClip;
};

// After a Return that left the blocks below its lines to the steps, a paint
// of a few lines that misses a page's sheet (a page is decorated from the
// one under the paint's top corner, which may lie above the lines) draws no
// mark of it (MORE and CONT'D, kept as a new script keeps them) and lays out
// nothing: a mark's page end, or next page's start, is looked up only where
// the paint reaches the mark.
TEST_F(ScriptViewKeyCost, APageDecorationThePaintMissesLaysOutNothing)
{
    ASSERT_GE(mPages, 40);
    int pending = 0;
    for (const std::int32_t page : {mPages / 3, mPages / 2, mPages - 4}) {
        SCOPED_TRACE(page);
        CaretOnPage(page);
        TypeKey(Qt::Key_Return);
        // A return whose lines its page takes in leaves no work.
        if (!mController->IsLayoutPending())
            continue;
        ++pending;
        const std::int64_t placed = quire_get_lines_placed(Text().GetQuireRef());
        // A band of two lines under the sheet.
        const OVGenericRect<int> sheet(0, 0, 612, 792);
        OVFakeGraphicsLog log;
        OVGraphics graphics(new ClippedGraphicsImp(log, {0, 820, 612, 24}));
        for (std::int32_t shown = page - 1; shown <= page + 1; ++shown)
            Text().DrawPageDecorations(graphics, shown, sheet);
        EXPECT_EQ(quire_get_lines_placed(Text().GetQuireRef()) - placed, 0);
    }
    EXPECT_GT(pending, 0) << "no key left layout to the steps";
}

// A letter, a space or a backspace keeps the caret in its paragraph, and so
// in its scene: the key walks no scene to find that out, however long the
// scene.
TEST_F(ScriptViewKeyCost, AKeyThatKeepsTheCaretInItsParagraphWalksNoScene)
{
    ASSERT_GE(mPages, 40);
    const OVScript& script = *mDocument->SP().GetScript();
    CaretOnPage(mPages / 2);
    for (const Qt::Key key : {Qt::Key_X, Qt::Key_Space, Qt::Key_Backspace}) {
        SCOPED_TRACE(key);
        const std::size_t walks = script.GetSceneRangeWalks();
        TypeKey(key);
        EXPECT_EQ(script.GetSceneRangeWalks() - walks, 0U);
    }
}

// The same view on a script laid out with the screenplay page-break rules,
// as the program lays it out.
class ScriptViewKeyCostWithRules : public ScriptViewKeyCost
{
protected:
    bool AtMostTwoLines(const OVGenericRange<int>& paragraph) const
    {
        const std::int32_t last = Text().GetLineRange(paragraph.mEnd - 1).mStart;
        return last == paragraph.mStart || last == Text().GetLineRange(paragraph.mStart).mEnd;
    }

    void SetUp() override
    {
        InstallScriptPageBreakHooks();
        // A text takes the rules when it is made.
        mDocument = std::make_unique<ScriptMacDocument>();
        ScriptViewKeyCost::SetUp();
    }
    void TearDown() override
    {
        ScriptViewKeyCost::TearDown();
        RemoveScriptPageBreakHooks();
    }
};

// A Return at the end of the cue or parenthetical over a short speech that
// ends a full page starts a speech under it; the old speech's last line then
// reaches the next page alone, and the page rules take the cue over with it
// and what stands under the cue. The lines above them stay: the Return
// paints from the last of those down, which clears where the moved lines
// stood, not the view, and the view then shows what a whole paint shows.
TEST_F(ScriptViewKeyCostWithRules, AReturnWhoseCueTheRulesTakeOverleafPaintsFromTheLinesThatStayed)
{
    ASSERT_GE(mPages, 40);
    mWindow.resize(mWindow.width(), 1000);
    Settle();
    bool tried = false;
    for (std::int32_t page = mPages / 2; page < mPages - 1 && !tried; ++page) {
        // The page ends with a speech of one or two lines under a cue or a
        // parenthetical, and the next page starts with no speech.
        const OVGenericRange<int> range = Text().GetRange(OVPageRangeSpec(page));
        const OVGenericRange<int> speech = Text().GetParagraphRange(range.mEnd - 1);
        if (speech.mEnd != range.mEnd || speech.mStart <= range.mStart + 1 ||
            Text().GetElementTypeAt(OVTextPosition(speech.mStart)) != OVElement::kDialogueType ||
            !AtMostTwoLines(speech))
            continue;
        const OVGenericRange<int> above = Text().GetParagraphRange(speech.mStart - 1);
        const int aboveType = Text().GetElementTypeAt(OVTextPosition(above.mStart));
        const int after = Text().GetElementTypeAt(OVTextPosition(speech.mEnd));
        if ((aboveType != OVElement::kCharacterType &&
             aboveType != OVElement::kParentheticalType) ||
            after == OVElement::kDialogueType || after == OVElement::kParentheticalType)
            continue;
        const std::int32_t caretAt = Text().GetParagraphTextRange(above.mStart).mEnd;
        mPane->GetTextPane()->SetSelection(OVRangeSpec(caretAt), true);
        const OVGenericRect<int> caret = Text().GetCaretRect(false, true, OVTextPosition(caretAt));
        mPane->GetTextPane()->ScrollToCoordinate(true, std::max(caret.mY - mView->height() / 2, 0));
        Settle();
        const int scroll = mPane->GetTextPane()->GetScrollPosition().mY;
        KeyWork work;
        std::int64_t pixels = 0;
        {
            const PaintedArea painted(mView);
            work = TypeKey(Qt::Key_Return);
            pixels = painted.mPixels;
        }
        ASSERT_EQ(Text().GetSelection().mStart, caretAt + 1);
        // A page with room at its foot for the new speech keeps the
        // paragraph: the next such page is tried, the new speech left.
        if (Text().GetRange(OVPageRangeSpec(page + 1)).mStart > above.mStart)
            continue;
        tried = true;
        SCOPED_TRACE("page " + std::to_string(page + 1));
        EXPECT_EQ(mPane->GetTextPane()->GetScrollPosition().mY, scroll);
        ASSERT_NO_FATAL_FAILURE(ExpectAPartPaintedAsAWholePaintShows(pixels, work));
    }
    EXPECT_TRUE(tried) << "no Return at a page's foot sent its paragraph overleaf";
}

// The scroll-limit notice reads the limits and nothing else: heard in the
// middle of an edit (a Return hears it several times before its lines are
// laid out) it lays no line out and draws no caret, and what the edit then
// draws is what a whole paint shows, the scroll bar as a fresh reading sets
// it.
TEST_F(ScriptViewKeyCost, AScrollLimitNoticeInTheMiddleOfAnEditLaysNothingOut)
{
    ASSERT_GE(mPages, 40);
    const ReturnRow rows[] = {
        {"action, page view", OMScriptDisplay::kPageView, mPages / 2, OVElement::kActionType},
        {"dialogue, page view", OMScriptDisplay::kPageView, mPages - 4, OVElement::kDialogueType},
        {"action, normal view", OMScriptDisplay::kNormalView, mPages / 3, OVElement::kActionType},
    };
    quire_document_ref engine = Text().GetQuireRef();
    const void* sender = static_cast<const void*>(static_cast<OVTextInterface*>(&Text()));
    for (const ReturnRow& row : rows) {
        SCOPED_TRACE(row.what);
        CaretForReturn(row);
        // The caret shows, as it does while one types: hiding it for the
        // notice would lay its lines out.
        if (!quire_is_caret_shown(engine))
            quire_set_cursor_state(engine, 3);
        ASSERT_TRUE(quire_is_caret_shown(engine));
        {
            OVTextLocker locker(&Text(), true);
            Text().ReplaceText("\r", kSelectionRangeSpec, false, false);
            const std::int64_t placed = quire_get_lines_placed(engine);
            OVNotificationCenter::Instance()->Post(kCheckMaxScrollNotification, sender);
            EXPECT_EQ(quire_get_lines_placed(engine) - placed, 0);
        }
        Settle();
        ExpectTheViewShowsWhatAWholePaintShows();
        ExpectTheBarShowsAFreshReading();
    }
}

// A Return into an element of other indents moves the ruler's markers: the
// ruler paints them and the default tab marks, copying its scale (the
// marks, numbers and end zones change only with the zoom and the view's
// width), and shows what a new ruler on the same text draws.
TEST_F(ScriptViewKeyCost, AReturnToOtherIndentsRedrawsTheRulersMarkersNotItsScale)
{
    ASSERT_GE(mPages, 40);
    OMRulerView& ruler = *mController->GetRulerView();
    const ReturnRow rows[] = {
        {"cue to dialogue, page view", OMScriptDisplay::kPageView, mPages / 2,
         OVElement::kCharacterType},
        {"dialogue to cue, page view", OMScriptDisplay::kPageView, mPages / 3,
         OVElement::kDialogueType},
        {"cue to dialogue, normal view", OMScriptDisplay::kNormalView, mPages / 2,
         OVElement::kCharacterType},
    };
    for (const ReturnRow& row : rows) {
        SCOPED_TRACE(row.what);
        CaretForReturn(row);
        const std::int32_t caretAt = Text().GetSelection().mStart;
        const std::int64_t scales = OVRuler::FixedScalesDrawn();
        const KeyWork work = TypeKey(Qt::Key_Return);
        ASSERT_EQ(Text().GetSelection().mStart, caretAt + 1);
        ASSERT_NE(Text().GetElementTypeAt(OVTextPosition(caretAt + 1)), row.type);
        EXPECT_GE(work.rulerPaints, 1);
        EXPECT_EQ(OVRuler::FixedScalesDrawn() - scales, 0);
        const QImage shown = Shown(ruler);
        OMRulerView fresh(nullptr);
        fresh.resize(ruler.size());
        fresh.SetupWithClient(mController->GetDisplayPane(), mController->HasRulerTabStops());
        const QImage drawn = fresh.grab().toImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), drawn.size());
        EXPECT_TRUE(shown == drawn) << Differences(shown, drawn);
        ExpectTheViewShowsWhatAWholePaintShows();
        ExpectTheBarShowsAFreshReading();
    }
}

} // namespace
