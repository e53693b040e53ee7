/*
 * Runs OMSplitView in a real Qt window with panes that merely log the calls they receive.
 * SplitWindow installs a maker in OMViewFactory, so panels the split view asks for arrive as
 * TestPane objects numbered in the order they are made. The tests then compare three things: the
 * splitter's widgets and sizes, the log of calls between panes, and the notifications caught by
 * the recorder. Later tests carry a layout from one window to another and send commands through
 * the splitter.
 */
#include "OMSplitView.h"

#include "OMSPSplitView.h"
#include "OMView.h"
#include "OMViewFactory.h"
#include "OVCommandUIObject.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVSplitViewCommandFactory.h"
#include "OVUsageEvent.h"
#include "SplitViewLayout.h"
#include "SplitViewTestSupport.h"
#include "StTestNotificationCenter.h"
#include "StreamTestSupport.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A pane of any panel type over a plain widget that takes the focus; it
// logs what the split view tells it, by its number.
class TestPane : public OMView
{
public:
    // The log is held by reference, so it has to outlive the pane.
    TestPane(std::int16_t type, int number, std::vector<std::string>& log)
        : OMView(MakeWidget()), mType(type), mNumber(number), mLog(log)
    {}

    std::int16_t GetPanelType() const override { return mType; }
    OVDisplayPane* GetDisplayPane() override { return &mDisplayPane; }
    void PrepareForSplit() override { Log("PrepareForSplit"); }
    void EndEditing(OMView* pane) override
    {
        // Logs its own number first and then the pane it was given: "2 EndEditing 2" is pane 2
        // being told about itself. The cast relies on the panes here being test panes.
        Log("EndEditing " + std::to_string(static_cast<TestPane*>(pane)->mNumber));
    }
    void CopyStateFrom(OMView* pane) override
    {
        Log("CopyStateFrom " + std::to_string(static_cast<TestPane*>(pane)->mNumber));
    }
    void LayoutChanged() override { Log("LayoutChanged"); }

    std::int16_t mType;
    int mNumber;
    SplitViewTesting::ModeDisplayPane mDisplayPane;

private:
    // Static because it runs for the base class's constructor, before this object's members exist.
    static QWidget* MakeWidget()
    {
        auto* widget = new QWidget;
        // Which pane is active follows the keyboard focus, and a plain QWidget accepts none by
        // default.
        widget->setFocusPolicy(Qt::StrongFocus);
        return widget;
    }
    void Log(const std::string& call) { mLog.push_back(std::to_string(mNumber) + " " + call); }

    std::vector<std::string>& mLog;
};

// Counts the paint events of the widgets it watches.
class PaintCounter : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++mPaints;
        // Passes the event on, so watching a widget does not stop it from painting.
        return QObject::eventFilter(watched, event);
    }
    int mPaints = 0;
};

// A shown window holding a splitter and, below it, a field that can take
// the focus away from the panes; scene panes are test panes.
class SplitWindow
{
public:
    SplitWindow(std::vector<std::string>& log, int& made, bool show = true)
        : mWindow(std::make_unique<QWidget>()), mSplitter(new OMSPSplitView), mField(new QLineEdit)
    {
        auto* layout = new QVBoxLayout(mWindow.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        // The splitter takes the spare height and the field keeps its own, so the splitter is
        // lower than the window; tests read its size instead of assuming 600.
        layout->addWidget(mSplitter, 1);
        layout->addWidget(mField, 0);
        mWindow->resize(800, 600);
        // Shown before the split view is made, so the splitter has its real size from the start.
        // Tests of a hidden window pass false and call Show() later.
        if (show)
            Show();
        mSplitView = std::make_unique<OMSplitView>(mSplitter);
        // The maker is shared by the whole program and refers to the test's log and counter.
        // Numbers start at 1 and go up with each pane made.
        OMViewFactory::SetSceneViewMaker([&log, &made](std::int16_t type, OMSplitView&) {
            return new TestPane(type, ++made, log);
        });
    }
    ~SplitWindow()
    {
        // The split view goes while the splitter still exists; then the maker is removed, so it
        // cannot outlive the log and counter it refers to.
        mSplitView.reset();
        OMViewFactory::SetSceneViewMaker({});
    }

    void Show()
    {
        mWindow->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(mWindow.get()));
    }

    SplitWindow(const SplitWindow&) = delete;
    SplitWindow& operator=(const SplitWindow&) = delete;

    // Owns the splitter and the field through Qt's parent relation, which the layout set up; the
    // two plain pointers below only refer to them.
    std::unique_ptr<QWidget> mWindow;
    OMSPSplitView* mSplitter;
    QLineEdit* mField;
    std::unique_ptr<OMSplitView> mSplitView;
};

class OMSplitViewTest : public testing::Test
{
protected:
    OMSplitView& View() const { return *mWindow->mSplitView; }
    OMSPSplitView& Splitter() const { return *mWindow->mSplitter; }
    // Valid only for panes that came from the maker or the test itself; an absent pane stays null.
    TestPane* First() const { return static_cast<TestPane*>(View().GetMacFirstPane()); }
    TestPane* Second() const { return static_cast<TestPane*>(View().GetMacSecondPane()); }

    // The arguments of the usage events posted.
    std::vector<std::string> UsageEvents() const
    {
        std::vector<std::string> events;
        // mPosts and mArguments run in parallel, so one index serves for both.
        for (std::size_t i = 0; i < mRecorder.mPosts.size(); ++i)
            if (mRecorder.mPosts[i].first == kUsageEventNotification)
                events.push_back(mRecorder.mArguments[i]);
        return events;
    }

    // The posts of the name, by sender.
    std::vector<const void*> Posts(const std::string& name) const
    {
        std::vector<const void*> senders;
        for (const auto& post : mRecorder.mPosts)
            if (post.first == name)
                senders.push_back(post.second);
        return senders;
    }

    // One index-card pane in summary mode.
    void ShowCards()
    {
        // Creates pane 1. The log and the posts are cleared afterwards but mMade is not, so the
        // next pane made gets number 2.
        ASSERT_TRUE(View().SetPanel(1, OVView::kIndexCardPanel, 3));
        mLog.clear();
        mRecorder.Clear();
    }

    // The order of these members matters: the window comes last, so it is built after the centre,
    // the log and the counter it uses and destroyed before them.
    StTestNotificationCenter mCenter;
    SenderRecorder mRecorder{
        {"Pane Activated", "switch panel type", "Split View Changed", kUsageEventNotification}};
    std::vector<std::string> mLog;
    int mMade = 0;
    std::unique_ptr<SplitWindow> mWindow = std::make_unique<SplitWindow>(mLog, mMade);
};

TEST_F(OMSplitViewTest, TheSplitViewTakesTheSplittersPlaceholdersOutAndPointsItBack)
{
    OMSPSplitView splitter;
    splitter.addWidget(new QWidget);
    splitter.addWidget(new QWidget);
    splitter.addWidget(new QWidget);
    {
        // The inner scope ends the split view's life before the splitter's, so the pointer back to
        // it can be seen going to null.
        OMSplitView splitView(&splitter);
        EXPECT_EQ(splitter.count(), 1);
        EXPECT_EQ(splitter.GetSplitView(), &splitView);
        EXPECT_EQ(splitView.GetSplitter(), &splitter);
    }
    EXPECT_EQ(splitter.GetSplitView(), nullptr);
}

TEST_F(OMSplitViewTest, TheFirstPanelFillsTheUnsplitView)
{
    // Before any panel is set there is no pane, hence no active one.
    EXPECT_EQ(View().GetActivePane(), nullptr);
    EXPECT_TRUE(View().SetPanel(1, OVView::kIndexCardPanel, 4));
    ASSERT_NE(First(), nullptr);
    EXPECT_EQ(First()->mDisplayPane.mMode, 4);
    EXPECT_EQ(Splitter().count(), 1);
    EXPECT_EQ(Splitter().widget(0), First()->GetController());
    EXPECT_EQ(View().GetSplitOrientation(), 0);
    EXPECT_FALSE(View().IsSplit());
    EXPECT_EQ(View().GetActivePane(), First());
    EXPECT_EQ(View().GetActivePaneIndex(), 1);
    EXPECT_EQ(View().GetInactivePane(), nullptr);
    EXPECT_EQ(View().GetFirstPaneExtent(), 0);
    // The offset is the first pane's extent less 7, so an extent of 0 gives -7.
    EXPECT_EQ(View().GetDividerOffset(), -7);
    // An unsplit view has nothing beyond a divider, however large the position.
    EXPECT_FALSE(View().IsBeyondDivider(10000));
    // The sender is the new pane's display pane, not the pane or the split view.
    EXPECT_EQ(Posts("switch panel type"),
              std::vector<const void*>{static_cast<const void*>(&First()->mDisplayPane)});
}

TEST_F(OMSplitViewTest, SplittingAnIndexCardPaneMakesASecondOneAtHalfTheHeight)
{
    ShowCards();
    View().SetSplitOrientation(OVSplitView::kStacked);

    ASSERT_NE(Second(), nullptr);
    EXPECT_EQ(Second()->GetPanelType(), OVView::kIndexCardPanel);
    EXPECT_EQ(View().GetSplitOrientation(), OVSplitView::kStacked);
    EXPECT_EQ(Splitter().orientation(), Qt::Vertical);
    EXPECT_EQ(Splitter().widget(1), Second()->GetController());
    // A new split starts in the middle.
    EXPECT_EQ(View().GetFirstPaneExtent(), Splitter().height() / 2);
    EXPECT_EQ(View().GetDividerOffset(), Splitter().height() / 2 - 7);
    // The position equal to the extent already counts as beyond the divider; one less does not.
    EXPECT_TRUE(View().IsBeyondDivider(Splitter().height() / 2));
    EXPECT_FALSE(View().IsBeyondDivider(Splitter().height() / 2 - 1));
    // The order counts: the old pane gets ready before the new one copies its state.
    EXPECT_EQ(mLog, (std::vector<std::string>{"1 PrepareForSplit", "2 CopyStateFrom 1"}));
    // The first pane stays the active one.
    EXPECT_EQ(View().GetActivePane(), First());
    EXPECT_EQ(View().GetInactivePane(), Second());
    // The last post is the split view's own, which has no sender.
    EXPECT_EQ(Posts("Pane Activated").back(), nullptr);
}

TEST_F(OMSplitViewTest, SetPanelWithTheTypeAlreadyThereOnlyChangesTheMode)
{
    ShowCards();
    View().SetSplitOrientation(OVSplitView::kSideBySide);
    TestPane* second = Second();
    // Set apart from the 3 asked for below, so that the change of mode can be seen.
    second->mDisplayPane.mMode = 4;
    mRecorder.Clear();

    // False means that no panel was replaced, although the mode did change.
    EXPECT_FALSE(View().SetPanel(2, OVView::kIndexCardPanel, 3));
    EXPECT_EQ(Second(), second);
    EXPECT_EQ(second->mDisplayPane.mMode, 3);
    EXPECT_TRUE(Posts("switch panel type").empty());
    EXPECT_EQ(mMade, 2);
}

// Refused types must leave the pane, its mode and the posts alone.
TEST_F(OMSplitViewTest, APanelTypeWithoutAPaneChangesNothing)
{
    ShowCards();
    TestPane* first = First();
    for (const std::int16_t type : {0, 2, 4, 6, -1}) {
        EXPECT_FALSE(View().SetPanel(1, type, 1)) << type;
        EXPECT_EQ(First(), first) << type;
    }
    // An outline panel is a type that can be made, but there is no place 3 to put it in.
    EXPECT_FALSE(View().SetPanel(3, OVView::kOutlinePanel, 5));
    EXPECT_EQ(Splitter().count(), 1);
    // Still the mode from ShowCards(), though the refused calls asked for 1 and 5.
    EXPECT_EQ(first->mDisplayPane.mMode, 3);
    EXPECT_TRUE(Posts("switch panel type").empty());
}

TEST_F(OMSplitViewTest, ANewPanelTakesTheOldOnesPlaceAndSize)
{
    ShowCards();
    View().SetSplitOrientation(OVSplitView::kSideBySide);
    View().SetDividerPosition(300);
    // A QPointer turns null when its widget is destroyed, which a plain pointer could not show.
    QPointer<QWidget> oldWidget = Second()->GetController();
    const QSize oldSize = oldWidget->size();
    mLog.clear();
    mRecorder.Clear();

    EXPECT_TRUE(View().SetPanel(2, OVView::kOutlinePanel, 5));
    // The old pane ends its editing before it goes. No state is copied: that belongs to splitting,
    // not to replacing.
    EXPECT_EQ(mLog, std::vector<std::string>{"2 EndEditing 2"});
    EXPECT_TRUE(oldWidget.isNull());
    ASSERT_NE(Second(), nullptr);
    EXPECT_EQ(Second()->GetPanelType(), OVView::kOutlinePanel);
    EXPECT_EQ(Second()->mDisplayPane.mMode, 5);
    EXPECT_EQ(Splitter().count(), 2);
    EXPECT_EQ(Splitter().widget(1), Second()->GetController());
    // Without this the exchange would let the splitter share out the space anew and move the
    // divider from 300.
    EXPECT_EQ(Second()->GetController()->size(), oldSize);
    EXPECT_EQ(View().GetFirstPaneExtent(), 300);
    // The new pane becomes active even though pane 1 was active before.
    EXPECT_EQ(View().GetActivePane(), Second());
    EXPECT_EQ(Posts("switch panel type"),
              std::vector<const void*>{static_cast<const void*>(&Second()->mDisplayPane)});
}

TEST_F(OMSplitViewTest, TurningASplitKeepsBothPanesAndTellsTheInactiveOne)
{
    ShowCards();
    View().SetSplitOrientation(OVSplitView::kStacked);
    TestPane* first = First();
    TestPane* second = Second();
    mLog.clear();

    View().SetSplitOrientation(OVSplitView::kSideBySide);
    EXPECT_EQ(First(), first);
    EXPECT_EQ(Second(), second);
    EXPECT_EQ(View().GetSplitOrientation(), OVSplitView::kSideBySide);
    EXPECT_EQ(Splitter().orientation(), Qt::Horizontal);
    // Turning puts the divider back in the middle, now of the width.
    EXPECT_EQ(View().GetFirstPaneExtent(), Splitter().width() / 2);
    // Pane 1 is active, so only pane 2 hears of the new layout, and neither pane is made anew.
    EXPECT_EQ(mLog, std::vector<std::string>{"2 LayoutChanged"});

    // The same orientation again does nothing.
    View().SetSplitOrientation(OVSplitView::kSideBySide);
    // 3 is no orientation and is ignored, just like the one already in force.
    View().SetSplitOrientation(3);
    EXPECT_EQ(mLog.size(), 1U);
    EXPECT_EQ(mMade, 2);
}

// Which pane survives depends on activity, not on place: with the second active, the first is
// closed and the second moves into its place.
TEST_F(OMSplitViewTest, UnsplittingClosesTheInactivePane)
{
    ShowCards();
    View().SetSplitOrientation(OVSplitView::kSideBySide);
    TestPane* second = Second();
    QPointer<QWidget> firstWidget = First()->GetController();
    EXPECT_TRUE(View().ActivatePane(second));
    EXPECT_EQ(View().GetActivePaneIndex(), 2);

    View().SetSplitOrientation(OVSplitView::kUnsplit);
    EXPECT_TRUE(firstWidget.isNull());
    EXPECT_EQ(First(), second);
    EXPECT_EQ(Second(), nullptr);
    EXPECT_EQ(Splitter().count(), 1);
    EXPECT_FALSE(View().IsSplit());
    EXPECT_EQ(View().GetFirstPaneExtent(), 0);

    // Unsplit already: nothing to close.
    EXPECT_TRUE(View().ClosePaneAt(1));
    EXPECT_EQ(First(), second);
}

TEST_F(OMSplitViewTest, ClosingAPaneThatIsNotThereClosesNothing)
{
    ShowCards();
    View().SetSplitOrientation(OVSplitView::kSideBySide);
    std::vector<std::string> log;
    // It has the same type as the real panes, so only its identity can give it away. Its own log
    // keeps the fixture's clean.
    TestPane stranger(OVView::kIndexCardPanel, 9, log);
    EXPECT_FALSE(View().ClosePane(&stranger));
    EXPECT_FALSE(View().ClosePaneAt(3));
    EXPECT_TRUE(View().IsSplit());
    // Closes the place asked for, even though pane 1 is the active one and stays.
    EXPECT_TRUE(View().ClosePaneAt(2));
    EXPECT_FALSE(View().IsSplit());
    EXPECT_EQ(First()->mNumber, 1);
}

TEST_F(OMSplitViewTest, SwappingExchangesThePanesAndKeepsTheActiveOne)
{
    ShowCards();
    View().SetSplitOrientation(OVSplitView::kSideBySide);
    View().SetDividerPosition(200);
    TestPane* first = First();
    TestPane* second = Second();

    View().SwapPanes();
    EXPECT_EQ(First(), second);
    EXPECT_EQ(Second(), first);
    EXPECT_EQ(Splitter().widget(0), second->GetController());
    EXPECT_EQ(Splitter().widget(1), first->GetController());
    // Activity belongs to the pane, not to the place, so the active index changes from 1 to 2.
    EXPECT_EQ(View().GetActivePane(), first);
    EXPECT_EQ(View().GetActivePaneIndex(), 2);
}

TEST_F(OMSplitViewTest, ActivatingAPanePostsPaneActivatedWithoutSender)
{
    ShowCards();
    View().SetSplitOrientation(OVSplitView::kSideBySide);
    mRecorder.Clear();
    // A null pane is refused before anything is posted.
    EXPECT_FALSE(View().ActivatePane(nullptr));
    EXPECT_TRUE(mRecorder.mPosts.empty());

    EXPECT_TRUE(View().ActivatePane(Second()));
    EXPECT_EQ(View().GetActivePane(), Second());
    EXPECT_EQ(View().GetInactivePane(), First());
    // The pane's own post with its display pane, then the split view's.
    EXPECT_EQ(
        Posts("Pane Activated"),
        (std::vector<const void*>{static_cast<const void*>(&Second()->mDisplayPane), nullptr}));
}

// Which of the two notifications repaints is the point here: an activation alone must not.
TEST_F(OMSplitViewTest, PaneDeactivatedRepaintsBothPanesAtOnce)
{
    ShowCards();
    View().SetSplitOrientation(OVSplitView::kSideBySide);
    // Paints still pending from the split would otherwise be counted below.
    QApplication::processEvents();
    PaintCounter first;
    PaintCounter second;
    First()->GetController()->installEventFilter(&first);
    Second()->GetController()->installEventFilter(&second);

    OVNotificationCenter::Instance()->Post("Pane Activated", nullptr);
    EXPECT_EQ(first.mPaints + second.mPaints, 0);
    OVNotificationCenter::Instance()->Post("Pane Deactivated", nullptr);
    // No events are processed after the post, so a count of 1 means the paint happened during the
    // post itself.
    EXPECT_EQ(first.mPaints, 1);
    EXPECT_EQ(second.mPaints, 1);
}

// The three answers part ways here: no active pane, yet index 1, and the first pane as the
// inactive one. An index of 1 therefore does not prove that pane 1 is active.
TEST_F(OMSplitViewTest, WithTheFocusOutsideBothPanesNoPaneIsActive)
{
    ShowCards();
    View().SetSplitOrientation(OVSplitView::kSideBySide);
    mWindow->mField->setFocus(Qt::OtherFocusReason);
    EXPECT_EQ(View().GetActivePane(), nullptr);
    EXPECT_EQ(View().GetActivePaneIndex(), 1);
    EXPECT_EQ(View().GetInactivePane(), First());
}

TEST_F(OMSplitViewTest, TheDividerMovesOnlyWhileSplit)
{
    ShowCards();
    // Ignored while unsplit, and not kept for later either: the extent stays 0.
    View().SetDividerPosition(250);
    EXPECT_EQ(View().GetFirstPaneExtent(), 0);
    EXPECT_FALSE(View().IsBeyondDivider(300));

    View().SetSplitOrientation(OVSplitView::kSideBySide);
    View().SetDividerPosition(250);
    EXPECT_EQ(View().GetFirstPaneExtent(), 250);
    // 250 - 7 = 243.
    EXPECT_EQ(View().GetDividerOffset(), 243);
    // A position of 0 is refused, so the first pane cannot be shrunk to nothing this way.
    View().SetDividerPosition(0);
    EXPECT_EQ(View().GetFirstPaneExtent(), 250);
    EXPECT_TRUE(View().IsBeyondDivider(250));
}

TEST_F(OMSplitViewTest, SplitVerticallyAndHorizontallyCountANegativePositionFromTheEnd)
{
    ShowCards();
    TestPane* first = First();
    // Made by the test instead of the maker, so mMade does not count it and its number is free to
    // choose.
    auto* second = new TestPane(OVView::kOutlinePanel, 7, mLog);
    EXPECT_TRUE(View().SplitVertically(first, second, -200, 0));
    EXPECT_EQ(View().GetSplitOrientation(), OVSplitView::kSideBySide);
    // -200 leaves the second pane 200 pixels and gives the first the rest.
    EXPECT_EQ(View().GetFirstPaneExtent(), Splitter().width() - 200);
    EXPECT_EQ(View().GetActivePane(), first);

    // The same two panes are laid out again the other way, without an unsplit in between.
    EXPECT_TRUE(View().SplitHorizontally(first, second, 150, 0));
    EXPECT_EQ(View().GetSplitOrientation(), OVSplitView::kStacked);
    EXPECT_EQ(View().GetFirstPaneExtent(), 150);
}

// Takes a layout through capture, its written form and a second window, changing type, mode,
// divider and active pane from their defaults so that a lost field would show.
TEST_F(OMSplitViewTest, ALayoutCapturedFromOneWindowComesBackInAnother)
{
    ShowCards();
    View().SetSplitOrientation(OVSplitView::kStacked);
    View().SetPanel(2, OVView::kOutlinePanel, 5);
    View().SetDividerPosition(220);
    View().ActivatePane(Second());

    OVSplitViewState captured = SplitViewLayout::Capture(View());
    EXPECT_EQ(captured.mSignature, 0);
    EXPECT_EQ(captured.mDividerPosition, 220);
    EXPECT_EQ(captured.mOrientation, 1);
    EXPECT_EQ(captured.mFirstType, 3);
    EXPECT_EQ(captured.mFirstMode, 3);
    EXPECT_EQ(captured.mSecondType, 5);
    EXPECT_EQ(captured.mSecondMode, 5);
    EXPECT_EQ(captured.mActivePane, 2);
    ASSERT_TRUE(captured.IsValid());
    OVMemObject memory(0, 64);
    {
        // The stream's scope ends before the bytes are compared.
        OVOStream stream(memory);
        captured.Write(stream);
    }
    // Pins the written form byte for byte, so a change in field order or width is noticed.
    EXPECT_EQ(BytesOf(memory), Hex("00000000 00000000 00dc 0021 0003 0005 00000003 00000005"));

    // A fresh window with no pane yet.
    mWindow.reset();
    // The old window has to be gone first: its destructor removes the pane maker, and would remove
    // the new window's if it ran later.
    mWindow = std::make_unique<SplitWindow>(mLog, mMade);
    // Set by hand after the capture, so the lock seen in the command factory below can only come
    // from ApplyTo().
    captured.mPanelLock = true;
    EXPECT_TRUE(SplitViewLayout::ApplyTo(captured, View()));
    const OVSplitViewState again = SplitViewLayout::Capture(View());
    EXPECT_EQ(again.mDividerPosition, 220);
    EXPECT_EQ(again.mOrientation, 1);
    EXPECT_EQ(again.mFirstType, 3);
    EXPECT_EQ(again.mFirstMode, 3);
    EXPECT_EQ(again.mSecondType, 5);
    EXPECT_EQ(again.mSecondMode, 5);
    EXPECT_EQ(again.mActivePane, 2);
    EXPECT_TRUE(View().GetCommandFactory().mLocked);
    EXPECT_EQ(Splitter().count(), 2);

    // And back to one pane.
    SplitViewLayout::ApplyTo(OVSplitViewState(0, 0, 5, 0, 1, 5, 0), View());
    const OVSplitViewState single = SplitViewLayout::Capture(View());
    EXPECT_EQ(single.mOrientation, 0);
    EXPECT_EQ(single.mFirstType, 5);
    // 0 as the second type means that there is no second pane.
    EXPECT_EQ(single.mSecondType, 0);
    EXPECT_EQ(Splitter().count(), 1);
}

TEST_F(OMSplitViewTest, ALayoutOfPanesThatCannotBeMadeLeavesTheViewEmpty)
{
    // Without the maker no scene pane can be made, so each request for one fails.
    OMViewFactory::SetSceneViewMaker({});
    EXPECT_FALSE(View().SetPanel(2, OVView::kIndexCardPanel, 3));
    // The layout itself is sound; it fails only for want of panes, and must not leave the view
    // half built.
    EXPECT_FALSE(SplitViewLayout::ApplyTo(OVSplitViewState(200, 2, 3, 5, 1, 3, 5), View()));
    EXPECT_EQ(First(), nullptr);
    EXPECT_EQ(Second(), nullptr);
    EXPECT_EQ(Splitter().count(), 0);
    EXPECT_EQ(mMade, 0);
}

TEST_F(OMSplitViewTest, AWindowNotShownYetGetsItsDividerWhenItShows)
{
    mWindow.reset();
    // Passing false leaves the window hidden, so the splitter has no final size yet.
    mWindow = std::make_unique<SplitWindow>(mLog, mMade, false);
    SplitViewLayout::ApplyTo(OVSplitViewState(220, 1, 3, 5, 1, 3, 5), View());
    // Before showing, the capture gives the position that was asked for, so saving a window that
    // was never shown does not lose its divider.
    EXPECT_EQ(SplitViewLayout::Capture(View()).mDividerPosition, 220);
    mWindow->Show();
    // Showing puts the waiting position into effect.
    EXPECT_EQ(View().GetFirstPaneExtent(), 220);
    EXPECT_EQ(SplitViewLayout::Capture(View()).mDividerPosition, 220);

    // Split before showing: half of the size the splitter has once shown.
    mWindow.reset();
    mWindow = std::make_unique<SplitWindow>(mLog, mMade, false);
    View().SetPanel(1, OVView::kIndexCardPanel, 3);
    View().SetSplitOrientation(OVSplitView::kSideBySide);
    mWindow->Show();
    // The half is taken from the shown width, not from whatever width the hidden splitter had.
    EXPECT_EQ(View().GetFirstPaneExtent(), Splitter().width() / 2);
}

TEST_F(OMSplitViewTest, CommandsRunAndUpdateThroughTheSplitter)
{
    ShowCards();
    // The post carries the address of the OVSplitView base, so the comparison must use that base's
    // address too.
    const void* sender = static_cast<const void*>(static_cast<OVSplitView*>(&View()));

    // The segmented control: segment 2 splits one pane above the other and
    // reports no usage event.
    EXPECT_TRUE(Splitter().ProcessSegmentCommand(2));
    EXPECT_EQ(View().GetSplitOrientation(), OVSplitView::kStacked);
    EXPECT_TRUE(UsageEvents().empty());
    EXPECT_EQ(Posts("Split View Changed"), std::vector<const void*>{sender});

    // The menu item of the same command reports one.
    EXPECT_TRUE(Splitter().ProcessSplitViewCommand(50304));
    // Usage is reported for the menu command even though the segment had already stacked the
    // panes.
    EXPECT_EQ(UsageEvents(), std::vector<std::string>{"Split Horizontally"});
    EXPECT_TRUE(Splitter().ProcessSplitViewCommand(50307));
    EXPECT_EQ(UsageEvents(), (std::vector<std::string>{"Split Horizontally", "Swap Panels"}));
    // Usage events and change notices are counted apart: three commands have run, two reported
    // usage, and two changes were posted.
    EXPECT_EQ(Posts("Split View Changed").size(), 2U);

    SplitViewTesting::ItemState state;
    state.mTag = 50304;
    // The recording item writes into state, which the test reads after the update.
    OVCommandUIObject item(new SplitViewTesting::RecordingItem(state));
    EXPECT_TRUE(Splitter().UpdateCommand(item));
    EXPECT_TRUE(state.mEnabled);
    // Checked because the view is stacked at this moment.
    EXPECT_TRUE(state.mChecked);

    SplitViewTesting::ItemState other;
    other.mTag = 14;
    OVCommandUIObject paste(new SplitViewTesting::RecordingItem(other));
    // For a command that is not the splitter's own, false tells the caller that it was not
    // handled.
    EXPECT_FALSE(Splitter().UpdateCommand(paste));
    EXPECT_FALSE(Splitter().ProcessCommandFactoryCommand(14));
    EXPECT_FALSE(Splitter().ProcessSegmentCommand(5));
    // Segment 0 goes back to a single pane, while 5 is no segment and is refused.
    EXPECT_TRUE(Splitter().ProcessSegmentCommand(0));
    EXPECT_FALSE(View().IsSplit());
}

} // namespace
