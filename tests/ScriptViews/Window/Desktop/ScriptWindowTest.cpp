#include "OMScriptWindowController.h"

#include "OMDocumentWindow.h"
#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OMSPSplitView.h"
#include "OMScriptView.h"
#include "OMSplitView.h"
#include "OVMultiPageText.h"
#include "OVRangeSpec.h"
#include "OVSPWindow.h"
#include "OVScalingMenuCommand.h"
#include "OVScribefillHandoff.h"
#include "OVSplitViewCommandFactory.h"
#include "OVSplitViewState.h"
#include "QuireImageSurface.h"
#include "ScriptViewTestSupport.h"
#include "SplitViewLayout.h"
#include "TextViewTestSupport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMargins>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitterHandle>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

// A script window as the platform builds one: the document window over the
// script window controller, the split view over its splitter, owned by the
// window.
class TestScriptWindow : public OMDocumentWindow, public OVSPWindow
{
public:
    TestScriptWindow(OMScriptWindowController* controller, ScriptMacDocument* document)
        : OMDocumentWindow(controller, document), mDocument(document),
          mSplitView(controller->GetSplitView())
    {
        mSplitView.SetOwnerWindow(this);
        SetSplitView(&mSplitView);
        controller->SetDocumentWindow(this);
    }

    OVSPDocument* GetSPDocument() override { return &mDocument->SP(); }
    void SetSplitViewState(const OVSplitViewState& state) override
    {
        if (!state.IsValid() || !SplitViewLayout::ApplyTo(state, mSplitView))
            ApplyDefaultLayout();
        mSplitView.GetCommandFactory().mLocked = state.mPanelLock;
    }

    OMSplitView* GetSplitView() override { return &mSplitView; }
    OVDisplayPane* GetDisplayPane() override
    {
        OVView* pane = mSplitView.GetActivePane();
        return pane != nullptr ? pane->GetDisplayPane() : nullptr;
    }
    OVTextDisplay* GetTextDisplay() override
    {
        auto* view = dynamic_cast<OMScriptView*>(mSplitView.GetActivePane());
        return view != nullptr ? view->GetTextPane() : nullptr;
    }
    OMView* GetTextView() override
    {
        return dynamic_cast<OMScriptView*>(mSplitView.GetActivePane());
    }
    OVMultiPageText* GetMultiPageText() override { return mDocument->SP().GetMultiPageText(); }
    std::shared_ptr<OVMultiPageText> GetQuireText() override
    {
        return mDocument->SP().GetTextPtr();
    }

    OMScriptView* ScriptPane(int which) const
    {
        return dynamic_cast<OMScriptView*>(which == 1 ? mSplitView.GetMacFirstPane()
                                                      : mSplitView.GetMacSecondPane());
    }

    ScriptMacDocument* mDocument;
    OMSplitView mSplitView;
};

// A completion pop-up that records what it is told.
class RecordingScribefill : public OVScribefillHandoff
{
public:
    bool PreviewKey(const OVTextKeyEvent&) override { return false; }
    void DidHandleKey(const OVTextKeyEvent&) override {}
    void BeginSessionAtCaret(OVSPText&) override {}
    void BeginSessionForClick(const OVTextMouseEvent&) override {}
    void Redraw(OVSPText&) override {}
    void CompleteSession() override { mCalls.push_back("CompleteSession"); }
    void Dismiss() override { mCalls.push_back("Dismiss"); }

    std::vector<std::string> mCalls;
};

// A script window controller whose "fit page" zoom a test may ask for, as
// fitting the window to the screen does.
class FitPageWindowController : public OMScriptWindowController
{
public:
    using OMScriptWindowController::OMScriptWindowController;
    using OMScriptWindowController::ZoomPageToFit;
};

class ScriptWindowTest : public ScriptViewTest
{
protected:
    void SetUp() override
    {
        ScriptViewTest::SetUp();
        SetParagraphs(*mDocument->SP().GetScript(), {{OVElement::kActionType, "The door opens."},
                                                     {OVElement::kActionType, "Nobody comes in."}});
        mController = std::make_unique<FitPageWindowController>(mDocument.get());
        mWindow = std::make_unique<TestScriptWindow>(mController.get(), mDocument.get());
    }
    void TearDown() override
    {
        mWindow.reset();
        mController.reset();
        ScriptViewTest::TearDown();
    }

    OMSplitView& SplitView() const { return mWindow->mSplitView; }

    // Ninety action lines, some pages of them, in the window shown at the
    // size given.
    void ShowNinetyLines(int width, int height)
    {
        std::vector<std::pair<int, std::string>> paragraphs;
        for (int i = 0; i < 90; ++i)
            paragraphs.emplace_back(OVElement::kActionType,
                                    "Line " + std::to_string(i) + " of the scene goes on.");
        SetParagraphs(*mDocument->SP().GetScript(), paragraphs);
        mWindow->ApplyDefaultLayout();
        ASSERT_TRUE(ShowActive(*mController));
        mController->resize(width, height);
        QApplication::processEvents();
    }

    // The window shown, its script split side by side: its two panes.
    void ShowSplit(OMScriptView*& first, OMScriptView*& second)
    {
        ASSERT_TRUE(ShowActive(*mController));
        mWindow->ApplyDefaultLayout();
        ASSERT_TRUE(
            SplitView().ExecuteCommand(OVSplitViewCommandFactory::kSplitVerticallyCommandId));
        first = mWindow->ScriptPane(1);
        second = mWindow->ScriptPane(2);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
    }

    std::unique_ptr<OMScriptWindowController> mController;
    std::unique_ptr<TestScriptWindow> mWindow;
};

TEST_F(ScriptWindowTest, TheControllerHoldsTheSplitterOverTheStatusBar)
{
    EXPECT_EQ(mController->GetSPDocument(), &mDocument->SP());
    EXPECT_EQ(mController->GetMacDocument(), mDocument.get());
    ASSERT_NE(mController->GetSplitView(), nullptr);
    EXPECT_EQ(mController->GetSplitView()->GetSplitView(), &SplitView());
    ASSERT_NE(mController->GetStatusBar(), nullptr);
    EXPECT_TRUE(mController->isAncestorOf(mController->GetSplitView()));
    EXPECT_TRUE(mController->isAncestorOf(mController->GetStatusBar()));
    EXPECT_EQ(mController->GetStatusBar()->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(mController->isWindow());
    EXPECT_EQ(mController->GetDocumentWindow(), mWindow.get());

    OMScriptWindowController other(nullptr);
    EXPECT_EQ(other.GetSPDocument(), nullptr);
}

TEST_F(ScriptWindowTest, LeavingTheWindowCompletesTheCompletionAndClosingItDismissesIt)
{
    RecordingScribefill scribefill;
    OVScribefillHandoff::Install(&scribefill);
    struct StUninstall
    {
        ~StUninstall() { OVScribefillHandoff::Install(nullptr); }
    } uninstall;
    ASSERT_TRUE(ShowActive(*mController));
    mWindow->ApplyDefaultLayout();
    ASSERT_TRUE(mWindow->ScriptPane(1)->IsActive());
    scribefill.mCalls.clear();

    QWidget other;
    ASSERT_TRUE(ShowActive(other));
    EXPECT_EQ(scribefill.mCalls, std::vector<std::string>{"CompleteSession"});

    ASSERT_TRUE(ShowActive(*mController));
    scribefill.mCalls.clear();
    EXPECT_FALSE(mWindow->IsClosing());
    EXPECT_TRUE(mController->close());
    EXPECT_TRUE(mWindow->IsClosing());
    ASSERT_FALSE(scribefill.mCalls.empty());
    EXPECT_EQ(scribefill.mCalls.front(), "Dismiss");
}

TEST_F(ScriptWindowTest, TheDefaultLayoutShowsTheDocumentsScriptText)
{
    ASSERT_TRUE(ShowActive(*mController));
    mDocument->SP().GetTextPtr()->SetNormalView();
    mWindow->ApplyDefaultLayout();

    OMScriptView* pane = mWindow->ScriptPane(1);
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->GetPanelType(), OVView::kScriptPanel);
    EXPECT_EQ(pane->GetQuireText(), mDocument->SP().GetTextPtr());
    EXPECT_EQ(pane->OMTextView::GetDocument(), mDocument.get());
    EXPECT_EQ(pane->GetSPDocument(), &mDocument->SP());
    EXPECT_EQ(pane->GetDisplayMode(), 2);
    EXPECT_FALSE(SplitView().IsSplit());
    EXPECT_EQ(SplitView().GetActivePane(), pane);
    EXPECT_TRUE(mController->GetSplitView()->isAncestorOf(pane->GetNativeView()));
}

TEST_F(ScriptWindowTest, ASplitScriptWindowShowsTheScriptTwiceEachPaneWithItsSelection)
{
    ASSERT_TRUE(ShowActive(*mController));
    mWindow->ApplyDefaultLayout();
    ASSERT_TRUE(SplitView().ExecuteCommand(OVSplitViewCommandFactory::kSplitVerticallyCommandId));
    OMScriptView* first = mWindow->ScriptPane(1);
    OMScriptView* second = mWindow->ScriptPane(2);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(second->GetQuireText(), first->GetQuireText());
    EXPECT_EQ(SplitView().GetSplitOrientation(), OVSplitView::kSideBySide);
    EXPECT_EQ(SplitView().GetActivePane(), first);

    // Each pane keeps and draws its own selection.
    first->GetTextPane()->SetSelection(OVRangeSpec(0, 8), false);
    second->GetTextPane()->SetSelection(OVRangeSpec(20, 26), false);
    const OVMultiPageText& text = *mDocument->SP().GetTextPtr();
    const QImage firstImage = GrabAfresh(*first->GetTextController()->GetQuireTextView());
    const QImage secondImage = GrabAfresh(*second->GetTextController()->GetQuireTextView());
    EXPECT_GT(HighlightPixels(firstImage, CharRectInView(text, 2)), 0);
    EXPECT_EQ(HighlightPixels(firstImage, CharRectInView(text, 22)), 0);
    EXPECT_GT(HighlightPixels(secondImage, CharRectInView(text, 22)), 0);
    EXPECT_EQ(HighlightPixels(secondImage, CharRectInView(text, 2)), 0);

    ASSERT_TRUE(SplitView().ExecuteCommand(OVSplitViewCommandFactory::kUnsplitCommandId));
    EXPECT_EQ(mWindow->ScriptPane(1), first);
    EXPECT_EQ(mWindow->ScriptPane(2), nullptr);
}

// Typing in one pane of a split moves the other pane's selection with the
// text it covers: that pane draws it over the same words, and takes it back
// to the text when it takes the keys.
TEST_F(ScriptWindowTest, WindowTellsTruthTheOtherPaneKeepsItsSelectionOnItsWords)
{
    OMScriptView* first = nullptr;
    OMScriptView* second = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowSplit(first, second));
    OMQuireTextView& typing = *first->GetTextController()->GetQuireTextView();
    OMQuireTextView& other = *second->GetTextController()->GetQuireTextView();
    // "Nobody" in the second pane; the caret at the start in the first.
    second->GetTextPane()->SetSelection(OVRangeSpec(16, 22), false);
    first->GetTextPane()->SetSelection(OVRangeSpec(0, 0), false);
    typing.setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->GetTextPane()->IsFocused(); }));

    TypeKeys(&typing, QStringLiteral("abc "));
    const OVMultiPageText& text = *mDocument->SP().GetTextPtr();
    ASSERT_EQ(text.GetText(OVRangeSpec(0, 8), false, false), "abc The ");
    EXPECT_EQ(second->GetTextPane()->GetSelection(), OVGenericRange<int>(20, 26));
    const QImage drawn = GrabAfresh(other);
    EXPECT_GT(HighlightPixels(drawn, CharRectInView(text, 23)), 0);
    // Where "Nobody" stood before the typing: "ns." of the first line now.
    EXPECT_EQ(HighlightPixels(drawn, CharRectInView(text, 17)), 0);

    // The keys go to the other pane: its selection is the text's.
    other.setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return second->GetTextPane()->IsFocused(); }));
    EXPECT_EQ(text.GetSelection(), OVGenericRange<int>(20, 26));
    TypeKeys(&other, QStringLiteral("X"));
    EXPECT_EQ(text.GetText(OVRangeSpec(20, 27), false, false), "X comes");

    // Closing the split with the other pane's selection leaves the text whole.
    ASSERT_TRUE(SplitView().ExecuteCommand(OVSplitViewCommandFactory::kUnsplitCommandId));
    EXPECT_EQ(text.GetText(OVRangeSpec(0, 31), false, false), "abc The door opens.\rX comes in.");
}

// Random insertions and deletions through the text, the other pane's
// selection read after each: it stays on the characters it covered. Text put
// in at its start goes before it, at its end after it (a caret there stays
// before it); an end inside what was taken away goes to its place.
TEST_F(ScriptWindowTest, WindowTellsTruthTheOtherPanesSelectionFollowsRandomEdits)
{
    OMScriptView* first = nullptr;
    OMScriptView* second = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShowSplit(first, second));
    first->GetTextController()->GetQuireTextView()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return first->GetTextPane()->IsFocused(); }));
    OVMultiPageText& text = *mDocument->SP().GetTextPtr();
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        const auto below = [&random](int end) {
            return static_cast<int>(random() % static_cast<unsigned>(std::max(end, 1)));
        };
        int length = text.GetTextLength();
        const int start = below(length);
        OVGenericRange<int> model(start, start + below(length - start + 1));
        second->GetTextPane()->SetSelection(OVRangeSpec(model.mStart, model.mEnd), false);
        first->GetTextPane()->SetSelection(OVRangeSpec(0, 0), false);
        ASSERT_EQ(second->GetTextPane()->GetSelection(), model);
        for (int step = 0; step < 60; ++step) {
            length = text.GetTextLength();
            const int at = below(length + 1);
            // A deletion while the text is long enough, else an insertion.
            const int removed =
                length > 20 && below(2) == 0 ? std::min(1 + below(3), length - at) : 0;
            const int inserted = removed == 0 ? 1 + below(3) : 0;
            // A paragraph mark may stay where a deletion meets it.
            if ((removed == 0 && inserted == 0) ||
                text.GetText(OVRangeSpec(at, at + removed), false, false).find('\r') !=
                    std::string::npos)
                continue;
            text.ReplaceText(std::string(static_cast<std::size_t>(inserted), 'q'),
                             OVRangeSpec(at, at + removed), false, false);
            const bool caret = model.mStart == model.mEnd;
            const auto follow = [&](int offset, bool isStart) {
                if (offset < at || (offset == at && (!isStart || removed > 0)))
                    return offset;
                if (offset >= at + removed)
                    return offset - removed + inserted;
                return at;
            };
            model = OVGenericRange<int>(follow(model.mStart, !caret), follow(model.mEnd, false));
            ASSERT_EQ(second->GetTextPane()->GetSelection(), model)
                << "step " << step << ": " << removed << " for " << inserted << " at " << at;
        }
    }
}

TEST_F(ScriptWindowTest, AScriptLayoutComesBackThroughTheWindow)
{
    ASSERT_TRUE(ShowActive(*mController));
    mWindow->SetSplitViewState(OVSplitViewState(180, 1, 1, 1, 2, 2, 2));
    ASSERT_NE(mWindow->ScriptPane(2), nullptr);
    const OVSplitViewState captured = SplitViewLayout::Capture(SplitView());
    EXPECT_EQ(captured.mDividerPosition, 180);
    EXPECT_EQ(captured.mOrientation, 1);
    EXPECT_EQ(captured.mFirstType, 1);
    EXPECT_EQ(captured.mFirstMode, 2);
    EXPECT_EQ(captured.mSecondType, 1);
    EXPECT_EQ(captured.mSecondMode, 2);
    EXPECT_EQ(captured.mActivePane, 2);

    // Index cards, which cannot be shown here: the default layout.
    mWindow.reset();
    mWindow = std::make_unique<TestScriptWindow>(mController.get(), mDocument.get());
    mWindow->SetSplitViewState(OVSplitViewState(200, 2, 3, 1, 1, 3, 0));
    ASSERT_NE(mWindow->ScriptPane(1), nullptr);
    EXPECT_FALSE(SplitView().IsSplit());

    // Invalid: the default layout, one pane.
    mDocument->SP().GetTextPtr()->SetContinuousView();
    mWindow->SetSplitViewState(OVSplitViewState());
    EXPECT_EQ(mWindow->ScriptPane(1)->GetDisplayMode(), 1);
}

} // namespace

namespace {

// A left-button drag of the widget from one of its points to a point of the
// other widget.
void Drag(QWidget& widget, const QPoint& from, QWidget& target, const QPoint& to)
{
    const QPointF global = target.mapToGlobal(QPointF(to));
    const QPointF local = widget.mapFromGlobal(global);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), widget.mapToGlobal(QPointF(from)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

TEST_F(ScriptWindowTest, EachPaneKeepsAtLeastTheWindowsMinimumHeight)
{
    mController->setMinimumHeight(100);
    ASSERT_TRUE(ShowActive(*mController));
    mWindow->ApplyDefaultLayout();
    SplitView().SetSplitOrientation(OVSplitView::kStacked);
    OMSPSplitView& splitter = *mController->GetSplitView();

    SplitView().SetDividerPosition(40);
    EXPECT_EQ(SplitView().GetFirstPaneExtent(), 100);
    SplitView().SetDividerPosition(static_cast<std::int16_t>(splitter.height() - 10));
    EXPECT_EQ(SplitView().GetFirstPaneExtent(), splitter.height() - 100);

    // A drag of the divider to the top edge stops at the limit too.
    QSplitterHandle* handle = splitter.handle(1);
    ASSERT_NE(handle, nullptr);
    Drag(*handle, handle->rect().center(), splitter, QPoint(20, 5));
    EXPECT_EQ(SplitView().GetFirstPaneExtent(), 100);
    Drag(*handle, handle->rect().center(), splitter, QPoint(20, 200));
    // Where the drag let go, less where the handle was taken.
    EXPECT_NEAR(SplitView().GetFirstPaneExtent(), 200, handle->height());

    // Side by side the far limit comes from the window's width.
    SplitView().SetSplitOrientation(OVSplitView::kSideBySide);
    SplitView().SetDividerPosition(static_cast<std::int16_t>(mController->width() - 10));
    EXPECT_EQ(SplitView().GetFirstPaneExtent(), mController->width() - 100);
}

// A new script window is as tall as the screen's free area less room for the
// window manager's frame, wide enough for its page at 100 %, and stands where
// the window manager puts it; the next one cascades from the front one. A
// page too wide for the screen at its zoom is zoomed down until it fits.
TEST_F(ScriptWindowTest, ANewWindowShowsItsWholePageAndTheNextOneCascades)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    // The view width that shows the whole page at the text's zoom.
    const auto pageWidth = [](const OVMultiPageText& text) {
        const OVGenericRect<int> page = text.GetPageBounds();
        return (2 * std::max(page.mX, 0) + page.mWidth) * text.GetScale() / 1000;
    };
    const auto textViewWidth = [](OMScriptView& pane) {
        return pane.GetTextPane()->GetView()->width();
    };

    mWindow->ApplyDefaultLayout();
    // Where the window stood before is no new window's place.
    mController->move(300, 200);
    mController->PlaceWhenShownAsNew();
    ASSERT_TRUE(ShowActive(*mController));
    EXPECT_FALSE(mController->testAttribute(Qt::WA_Moved)) << "placed by the window manager";
    EXPECT_EQ(mController->height(), area.height() -
                                         OMDocumentWindowController::kFrameAllowanceTop -
                                         OMDocumentWindowController::kFrameAllowanceSide);
    OVMultiPageText& text = *mDocument->SP().GetTextPtr();
    EXPECT_EQ(text.GetScale(), 1000);
    EXPECT_GE(textViewWidth(*mWindow->ScriptPane(1)), pageWidth(text));
    EXPECT_LE(mController->width(), area.width());

    // The next window, its page at 300 %: a step down and right of the
    // first, zoomed down to show its page's width.
    auto second = std::make_unique<ScriptMacDocument>();
    AddStandardElements(*second->SP().GetScript());
    auto controller = std::make_unique<OMScriptWindowController>(second.get());
    auto window = std::make_unique<TestScriptWindow>(controller.get(), second.get());
    window->ApplyDefaultLayout();
    OVMultiPageText& wide = *second->SP().GetTextPtr();
    wide.SetScale(3000);
    controller->PlaceWhenShownAsNew();
    controller->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(controller.get()));
    EXPECT_EQ(controller->frameGeometry().topLeft(),
              mController->frameGeometry().topLeft() +
                  QPoint(OMDocumentWindowController::kCascadeStep,
                         OMDocumentWindowController::kCascadeStep));
    EXPECT_LE(controller->frameGeometry().bottom(), area.bottom());
    EXPECT_LT(wide.GetScale(), 1000);
    EXPECT_GE(textViewWidth(*window->ScriptPane(1)), pageWidth(wide));
    window.reset();
    controller.reset();
    second.reset();
}

// A frame stored in a file or restored from the last session is fitted
// when the window first shows: inside the screen's free area with room for
// the window manager's frame, and wide enough for the page where the area
// allows.
TEST_F(ScriptWindowTest, AStoredFrameFitsTheScreenAndShowsTheWholePage)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    ASSERT_GT(area.width(), 700) << "the screen is wide enough for a page";
    mWindow->ApplyDefaultLayout();
    OVMultiPageText& text = *mDocument->SP().GetTextPtr();
    const OVGenericRect<int> page = text.GetPageBounds();
    const int pageWidth = (2 * std::max(page.mX, 0) + page.mWidth) * text.GetScale() / 1000;
    // The samples' stored frame, narrower than the page and taller than
    // the area, from the very top of the screen.
    mWindow->SetFrame(
        OVGenericRect<int>(area.left() + 2, area.top() + 2, 634, area.height() + 300));
    ASSERT_TRUE(ShowActive(*mController));
    QApplication::processEvents();
    const QRect frame = mController->frameGeometry();
    EXPECT_TRUE(area.contains(frame))
        << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
    EXPECT_EQ(text.GetScale(), 1000);
    EXPECT_GE(mWindow->ScriptPane(1)->GetTextPane()->GetView()->width(), pageWidth);
    EXPECT_LE(text.GetScrollMax().mX, 0) << "nothing of the page's width is scrolled out";
}

// The scroll bar dragged to its end shows the last page's foot and the gap
// the view keeps round a page, and no more: at every zoom, in page view and
// in normal view. The view scrolled on by a third of its height past the
// last page, into a blank sheet that is no page of the script.
TEST_F(ScriptWindowTest, TheScrollBarEndsAtTheLastPagesFootAndItsGap)
{
    ShowNinetyLines(700, 600);
    ASSERT_FALSE(HasFatalFailure());
    OVMultiPageText& text = *mDocument->SP().GetTextPtr();
    auto* scroller = mController->findChild<QScrollBar*>("verticalScroller");
    ASSERT_NE(scroller, nullptr);
    const QWidget* view = mWindow->ScriptPane(1)->GetTextPane()->GetView();
    for (const bool pageView : {true, false}) {
        if (pageView)
            text.SetPageView();
        else
            text.SetNormalView();
        for (const int scale : {500, 750, 1000, 2000}) {
            SCOPED_TRACE(std::string(pageView ? "page view" : "normal view") + " at " +
                         std::to_string(scale / 10) + " %");
            text.SetScale(scale);
            QApplication::processEvents();
            const int pages = text.GetPageCount(true);
            ASSERT_GE(pages, 2);
            const OVGenericRect<int> page = text.GetPageBounds();
            const int gap = text.GetDocumentInfoValue();
            const int end = page.mY + pages * (page.mHeight + gap);
            // The view's height in the document's units, the rounding of a
            // pixel either way.
            const int height = view->height() * 1000 / scale;
            const int slack = 1000 / scale + 1;
            EXPECT_NEAR(text.GetScrollMax().mY, std::max(end - height, 0), slack);
            scroller->triggerAction(QAbstractSlider::SliderToMaximum);
            QApplication::processEvents();
            EXPECT_NEAR(text.GetScrollPosition().mY + height, std::max(end, height), slack);
            EXPECT_EQ(scroller->value(), scroller->maximum());
            text.SetScrollPosition(OVGenericPoint<int>(0, 0));
        }
    }
}

// A view whose top lies in the gap between two pages draws the last page's
// lines as a view scrolled higher does. The lines went to a clip of no page
// at all: the last page showed its header and no text at the scroll bar's
// end in a window of some heights.
TEST_F(ScriptWindowTest, AViewWhoseTopLiesBetweenPagesDrawsTheNextPagesLines)
{
    ShowNinetyLines(700, 700);
    ASSERT_FALSE(HasFatalFailure());
    OVMultiPageText& text = *mDocument->SP().GetTextPtr();
    // The caret stays on the first page, out of the pictures compared.
    mWindow->ScriptPane(1)->GetTextPane()->SetSelection(OVRangeSpec(0, 0), false);
    text.SetPageView();
    text.SetScale(1000);
    QApplication::processEvents();
    QWidget* view = mWindow->ScriptPane(1)->GetTextPane()->GetView();
    const int pages = text.GetPageCount(true);
    ASSERT_GE(pages, 2);
    const OVGenericRect<int> page = text.GetPageBounds();
    const int gap = text.GetDocumentInfoValue();
    const int lastTop = page.mY + (pages - 1) * (page.mHeight + gap);
    // The same page seen from higher up: its rows lie lower by the lift.
    constexpr int kLift = 200;
    const int band = view->height() - kLift;
    ASSERT_GT(band, 300);
    const auto shown = [&](int top) {
        text.SetScrollPosition(OVGenericPoint<int>(0, top));
        QApplication::processEvents();
        return view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    // From the foot of the page before to the last row above the last page.
    for (const int top : {lastTop - gap, lastTop - gap / 2, lastTop - 1}) {
        SCOPED_TRACE("view top " + std::to_string(top) + ", last page at " +
                     std::to_string(lastTop));
        const QImage between = shown(top);
        ASSERT_EQ(text.GetScrollPosition().mY, top);
        const QImage higher = shown(top - kLift);
        ASSERT_EQ(text.GetScrollPosition().mY, top - kLift);
        // The last page's rows: from its top to the band's foot.
        const QRect rows(0, lastTop - top, view->width(), band - (lastTop - top));
        EXPECT_GT(QuireImageSurface::DarkPixels(
                      higher, OVGenericRect<int>(0, kLift + 100, view->width(), band - 100)),
                  500)
            << "the last page's lines are drawn from higher up";
        EXPECT_TRUE(between.copy(rows) == higher.copy(rows.translated(0, kLift)))
            << "the view between pages shows what the view from higher up shows";
    }
}

// A smaller zoom from the scroll bar's end ends the view at the new end, in
// page view and in normal view: the view kept the old position, past the
// text's end at the new zoom, and showed a blank sheet.
TEST_F(ScriptWindowTest, ZoomingOutAtTheEndKeepsTheViewWithinTheText)
{
    ShowNinetyLines(700, 600);
    ASSERT_FALSE(HasFatalFailure());
    OVMultiPageText& text = *mDocument->SP().GetTextPtr();
    auto* scroller = mController->findChild<QScrollBar*>("verticalScroller");
    ASSERT_NE(scroller, nullptr);
    OMQuireTextPP* pane = mWindow->ScriptPane(1)->GetTextPane();
    struct Zoom
    {
        int from;
        int to;
    };
    for (const bool pageView : {true, false}) {
        if (pageView)
            text.SetPageView();
        else
            text.SetNormalView();
        for (const Zoom zoom : {Zoom{1000, 750}, Zoom{2000, 1000}, Zoom{1000, 500}}) {
            SCOPED_TRACE(std::string(pageView ? "page view" : "normal view") + " from " +
                         std::to_string(zoom.from / 10) + " % to " + std::to_string(zoom.to / 10) +
                         " %");
            text.SetScale(zoom.from);
            QApplication::processEvents();
            scroller->triggerAction(QAbstractSlider::SliderToMaximum);
            QApplication::processEvents();
            ASSERT_GT(text.GetScrollPosition().mY, 0);
            OVScalingMenuCommand command(
                &text, static_cast<const void*>(static_cast<OVDisplayPane*>(pane)), zoom.to);
            ASSERT_TRUE(command.Execute());
            QApplication::processEvents();
            EXPECT_EQ(text.GetScrollPosition().mY, text.GetScrollMax().mY)
                << "the view ends where the text ends at the new zoom";
            EXPECT_EQ(scroller->value(), scroller->maximum());
            text.SetScrollPosition(OVGenericPoint<int>(0, 0));
        }
    }
}

// "Fit page" from the scroll bar's end at 200 % ends the view at the end of
// the fitted zoom, in page view and in normal view, as the zoom commands do:
// it set the zoom alone and kept the old position, past the text's new end.
TEST_F(ScriptWindowTest, FittingThePageAtTheEndKeepsTheViewWithinTheText)
{
    ShowNinetyLines(700, 600);
    ASSERT_FALSE(HasFatalFailure());
    OVMultiPageText& text = *mDocument->SP().GetTextPtr();
    auto* scroller = mController->findChild<QScrollBar*>("verticalScroller");
    ASSERT_NE(scroller, nullptr);
    for (const bool pageView : {true, false}) {
        SCOPED_TRACE(pageView ? "page view" : "normal view");
        if (pageView)
            text.SetPageView();
        else
            text.SetNormalView();
        text.SetScale(2000);
        QApplication::processEvents();
        scroller->triggerAction(QAbstractSlider::SliderToMaximum);
        QApplication::processEvents();
        ASSERT_GT(text.GetScrollPosition().mY, 0);
        static_cast<FitPageWindowController&>(*mController).ZoomPageToFit();
        QApplication::processEvents();
        ASSERT_LT(text.GetScale(), 1000) << "the page is fitted below actual size";
        EXPECT_EQ(text.GetScrollPosition().mY, text.GetScrollMax().mY)
            << "the view ends where the text ends at the fitted zoom";
        EXPECT_EQ(scroller->value(), scroller->maximum());
        text.SetScrollPosition(OVGenericPoint<int>(0, 0));
    }
}

// With a dialog in front (the Open panel, a question), a new window still
// cascades from the document window that was active last, whichever of
// the shown ones that is.
TEST_F(ScriptWindowTest, ANewWindowCascadesFromTheLastActiveBehindADialog)
{
    const QPoint step(OMDocumentWindowController::kCascadeStep,
                      OMDocumentWindowController::kCascadeStep);
    mWindow->ApplyDefaultLayout();
    mController->PlaceWhenShownAsNew();
    ASSERT_TRUE(ShowActive(*mController));

    auto second = std::make_unique<ScriptMacDocument>();
    AddStandardElements(*second->SP().GetScript());
    auto secondController = std::make_unique<OMScriptWindowController>(second.get());
    auto secondWindow = std::make_unique<TestScriptWindow>(secondController.get(), second.get());
    secondWindow->ApplyDefaultLayout();
    secondController->PlaceWhenShownAsNew();
    ASSERT_TRUE(ShowActive(*secondController));
    ASSERT_EQ(secondController->frameGeometry().topLeft(),
              mController->frameGeometry().topLeft() + step);

    for (OMScriptWindowController* last : {mController.get(), secondController.get()}) {
        SCOPED_TRACE(last == mController.get() ? "the first active last" : "the second");
        ASSERT_TRUE(ShowActive(*last));
        QWidget dialog(nullptr, Qt::Dialog);
        ASSERT_TRUE(ShowActive(dialog));
        ASSERT_FALSE(mController->isActiveWindow());
        ASSERT_FALSE(secondController->isActiveWindow());

        auto third = std::make_unique<ScriptMacDocument>();
        AddStandardElements(*third->SP().GetScript());
        auto thirdController = std::make_unique<OMScriptWindowController>(third.get());
        auto thirdWindow = std::make_unique<TestScriptWindow>(thirdController.get(), third.get());
        thirdWindow->ApplyDefaultLayout();
        thirdController->PlaceWhenShownAsNew();
        thirdController->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(thirdController.get()));
        EXPECT_EQ(thirdController->frameGeometry().topLeft(),
                  last->frameGeometry().topLeft() + step);
        thirdWindow.reset();
        thirdController.reset();
        third.reset();
    }
    secondWindow.reset();
    secondController.reset();
    second.reset();
}

} // namespace
