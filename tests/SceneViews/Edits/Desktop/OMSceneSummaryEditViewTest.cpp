/*
 * Drives a summary edit view inside a real, activated window and checks what reaches its text,
 * selection, clipboard, menu and focus notifications. The fixture installs a menu factory whose
 * menus do not open: they log the items offered and return a preset pick, so a right click
 * finishes without waiting for a user. Tests that type or watch the focus go through Focus first,
 * because Qt gives a widget the keyboard focus only in the active window. The clipboard and the
 * menu factory are shared by the whole process, so the fixture resets them around every test.
 */
#include "OMSceneSummaryEditView.h"
#include "QuireTextTestSupport.h"

#include "OMCommandBOOLImp.h"
#include "OMQuireTextEdit.h"
#include "OVClipboard.h"
#include "OVCommandUIObject.h"
#include "OVContextMenuFactory.h"
#include "OVContextMenuImp.h"
#include "OVContextMenuItem.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVObserver.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// What the summary view's menus showed, and the item the writer picks.
struct SummaryMenuLog
{
    // Zero means no menu was asked for; the disabled field is checked by this, and the right click
    // test decides by it whether to send a menu event.
    int mPopUps = 0;
    OVContextMenuItems mItems;
    // Command id to answer with. The view's items have the ids 12, 13 and 14, so the default of 0
    // picks none of them.
    int mPick = 0;
};

namespace {

class RecordingMenu : public OVContextMenuImp
{
public:
    explicit RecordingMenu(SummaryMenuLog& log) : mLog(log) {}
    int PopUp(int, const OVGenericPoint<int>&, bool) override { return 0; }
    int PopUpUntitled(int, const OVGenericPoint<int>&, bool) override { return 0; }
    // Hands over to the other overload, so a menu is logged once whichever of the two is called.
    OVContextMenuItem PopUpItems(int, const OVGenericPoint<int>& location,
                                 const OVContextMenuItems& items, bool flag) override
    {
        return PopUpItems(location, items, flag);
    }
    OVContextMenuItem PopUpItems(const OVGenericPoint<int>&, const OVContextMenuItems& items,
                                 bool) override
    {
        ++mLog.mPopUps;
        mLog.mItems = items;
        for (const std::shared_ptr<OVContextMenuItem>& item : items)
            if (item->GetCommandId() == mLog.mPick)
                return *item;
        // No item has the wanted id: a default item is the answer for a menu closed without a
        // choice.
        return OVContextMenuItem();
    }

private:
    SummaryMenuLog& mLog;
};

class RecordingMenuFactory : public OVContextMenuFactory
{
public:
    explicit RecordingMenuFactory(SummaryMenuLog& log) : mLog(log) {}
    std::unique_ptr<OVContextMenuImp> Create() override
    {
        // Menus made one after another write to the same log, so the count adds up over a whole
        // test.
        return std::make_unique<RecordingMenu>(mLog);
    }

private:
    SummaryMenuLog& mLog;
};

// The focus notifications in the order they came, with the sender of the
// end of editing.
class FocusPosts : public OVObserver
{
public:
    FocusPosts()
    {
        for (const char* name : {OMSceneSummaryEditView::kDidEndEditingNotification,
                                 OMSceneSummaryEditView::kGainedFocusNotification,
                                 OMSceneSummaryEditView::kLostFocusNotification})
            OVNotificationCenter::Instance()->AddObserver(this, name);
    }
    // The notification center outlives this object and was given its address, so the observer has
    // to leave before it is destroyed.
    ~FocusPosts() override { OVNotificationCenter::Instance()->RemoveObserver(this, ""); }
    void Notify(const OVNotification& notification) override
    {
        mNames.push_back(notification.GetName());
        // The sender is kept as a bare address, to be compared with the view's and not used as an
        // object.
        if (notification.GetName() == OMSceneSummaryEditView::kDidEndEditingNotification)
            mEndSender = notification.mSender;
    }
    std::vector<std::string> mNames;
    const void* mEndSender = nullptr;
};

// Shows the window and makes it active, or returns false when either wait times out. Activation is
// asked for after the exposure, since a window not yet on screen may not take it.
bool ShowActive(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    QApplication::setActiveWindow(&window);
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

} // namespace

// A window with a field before the summary and one after it.
class SceneSummaryEditView : public QuireTextTest
{
protected:
    SceneSummaryEditView()
    {
        auto* layout = new QVBoxLayout(&mWindow);
        // Qt's tab order follows the order in which the widgets are created, so before, view,
        // after is also the path that Tab and Backtab take. The window is their parent and deletes
        // them.
        mBefore = new QLineEdit(&mWindow);
        mView = new OMSceneSummaryEditView(&mWindow);
        mView->setMinimumSize(200, 60);
        mAfter = new QLineEdit(&mWindow);
        layout->addWidget(mBefore);
        layout->addWidget(mView);
        layout->addWidget(mAfter);
        // Seven characters: "one" is the range 0 to 3, "two" is 4 to 7, and 7 is the end. The
        // tests count on these offsets.
        mView->SetText("one two");
        OVContextMenuFactory::SetInstance(new RecordingMenuFactory(mMenus));
        QGuiApplication::clipboard()->clear();
    }
    ~SceneSummaryEditView() override
    {
        // Done in the destructor's body, while mMenus still exists, because the factory and its
        // menus hold a reference to it.
        OVContextMenuFactory::DeleteInstance();
        QGuiApplication::clipboard()->clear();
    }

    // A failed ASSERT leaves this helper but not the test that called it; the failure is still
    // recorded.
    void Focus()
    {
        ASSERT_TRUE(ShowActive(mWindow));
        mView->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_TRUE(mView->hasFocus());
    }
    OVGenericRange<int> Selection() const { return mView->GetEdit()->GetSelection(); }

    QWidget mWindow;
    QLineEdit* mBefore = nullptr;
    OMSceneSummaryEditView* mView = nullptr;
    QLineEdit* mAfter = nullptr;
    SummaryMenuLog mMenus;
};

TEST_F(SceneSummaryEditView, TypedKeysReachTheTextAndTabsOnlyMoveTheFocus)
{
    Focus();
    // With the caret at 7, " x" gives nine characters. Return adds a break, Backspace takes it out
    // again, and Left moves the caret from 9 to 8.
    mView->GetEdit()->Select(OVRangeSpec(7, 7), false);
    QTest::keyClicks(mView, " x");
    QTest::keyClick(mView, Qt::Key_Return);
    QTest::keyClick(mView, Qt::Key_Backspace);
    QTest::keyClick(mView, Qt::Key_Left);
    EXPECT_EQ(mView->GetText(), "one two x");
    EXPECT_EQ(Selection(), OVGenericRange<int>(8, 8));

    QTest::keyClick(mView, Qt::Key_Tab);
    EXPECT_TRUE(mAfter->hasFocus());
    // Tab has moved the focus on, so the view needs it back before the way backward can be tried.
    mView->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(mView, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(mBefore->hasFocus());
    EXPECT_EQ(mView->GetText(), "one two x");
}

TEST_F(SceneSummaryEditView, ADisabledFieldTakesNoKeyPasteOrRightClick)
{
    Focus();
    // Text is selected and the clipboard filled before disabling, so an attempt that got through
    // would show: a letter or a paste would replace "one", and an arrow would collapse the range 0
    // to 3.
    mView->GetEdit()->Select(OVRangeSpec(0, 3), false);
    OVClipboard::PutText("pasted");
    mView->setEnabled(false);
    EXPECT_FALSE(mView->hasFocus());

    // The attempts run in turn on the same view, and the state is checked after each one, so the
    // trace name tells which of them changed something.
    const std::vector<std::pair<const char*, std::function<void()>>> tries = {
        {"letter", [&] { QTest::keyClick(mView, Qt::Key_A); }},
        {"return", [&] { QTest::keyClick(mView, Qt::Key_Return); }},
        {"arrow", [&] { QTest::keyClick(mView, Qt::Key_Right); }},
        {"paste action", [&] { EXPECT_FALSE(mView->PerformAction("paste:", nullptr)); }},
        {"paste command", [&] { mView->ExecuteCommand(14); }},
        {"right click", [&] { QTest::mouseClick(mView, Qt::RightButton, {}, QPoint(10, 10)); }},
    };
    for (const auto& [name, attempt] : tries) {
        SCOPED_TRACE(name);
        attempt();
        QApplication::processEvents();
        EXPECT_EQ(mView->GetText(), "one two");
        EXPECT_EQ(Selection(), OVGenericRange<int>(0, 3));
        EXPECT_EQ(mMenus.mPopUps, 0);
        EXPECT_FALSE(mView->hasFocus());
    }
    EXPECT_FALSE(mView->ValidateAction("paste:"));
}

TEST_F(SceneSummaryEditView, TheMenuOffersCutAndCopyWithASelectionAndPasteWithText)
{
    struct Case
    {
        OVGenericRange<int> selection;
        bool text;
        // Holds for Copy as well as Cut, as both depend on the selection alone.
        bool cut;
        bool paste;
    };
    // The four pairings of an empty or filled selection with an empty or filled clipboard.
    for (const Case& c : {Case{{2, 2}, false, false, false}, Case{{0, 3}, false, true, false},
                          Case{{2, 2}, true, false, true}, Case{{4, 7}, true, true, true}}) {
        // Packs the case into one number for the failure message: the range 4 to 7 with text on
        // the clipboard reads 4 * 10 + 7 + 100 = 147.
        SCOPED_TRACE(c.selection.mStart * 10 + c.selection.mEnd + (c.text ? 100 : 0));
        if (c.text)
            OVClipboard::PutText("clip");
        else
            QGuiApplication::clipboard()->clear();
        mView->GetEdit()->Select(OVRangeSpec(c.selection), false);
        const OVContextMenuItems items = mView->GetContextMenuItems();
        ASSERT_EQ(items.size(), 3U);
        const std::pair<const char*, int> expected[] = {
            {" Cut", 12}, {" Copy", 13}, {" Paste", 14}};
        for (std::size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(items[i]->GetTitle(), expected[i].first);
            EXPECT_EQ(items[i]->GetCommandId(), expected[i].second);
            EXPECT_EQ(items[i]->GetKind(), "command");
            EXPECT_FALSE(items[i]->IsChecked());
        }
        EXPECT_EQ(items[0]->IsEnabled(), c.cut);
        EXPECT_EQ(items[1]->IsEnabled(), c.cut);
        EXPECT_EQ(items[2]->IsEnabled(), c.paste);
    }

    // A right click shows those items; Copy puts the selection on the
    // clipboard.
    Focus();
    mView->GetEdit()->Select(OVRangeSpec(4, 7), false);
    mMenus.mPick = 13;
    QTest::mouseClick(mView, Qt::RightButton, {}, QPoint(10, 10));
    if (mMenus.mPopUps == 0) {
        // Where the platform sends the menu event apart from the click.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(10, 10),
                               mView->mapToGlobal(QPoint(10, 10)));
        QApplication::sendEvent(mView, &menu);
    }
    EXPECT_EQ(mMenus.mPopUps, 1);
    EXPECT_EQ(mMenus.mItems.size(), 3U);
    // The last pass of the loop left "clip" on the clipboard, so finding "two" shows that the
    // picked item was carried out.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "two");
    EXPECT_TRUE(mView->hasFocus());
}

TEST_F(SceneSummaryEditView, HalfAWheelNotchScrollsNothing)
{
    std::string lines;
    for (int line = 0; line < 30; ++line)
        lines += "line\r";
    mView->SetText(lines);
    mView->setFixedSize(200, 60);
    Focus();
    const OVGenericPoint<int> top = mView->GetEdit()->GetQuireText()->GetScrollPosition();
    // Qt counts wheel angles in eighths of a degree, so a usual notch is 120 and 60 is half of
    // one. Negative angles turn toward the end of the text.
    const auto turn = [&](int angle) {
        QWheelEvent wheel(QPointF(10, 10), mView->mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, angle), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(mView, &wheel);
    };
    turn(-60);
    EXPECT_EQ(mView->GetEdit()->GetQuireText()->GetScrollPosition(), top);
    turn(-120);
    EXPECT_NE(mView->GetEdit()->GetQuireText()->GetScrollPosition(), top);
}

TEST_F(SceneSummaryEditView, LeavingPostsTheEndOfEditingBeforeTheLostFocus)
{
    // Made before the view gets the focus, or the first of the three notifications would be
    // missed.
    FocusPosts posts;
    Focus();
    mAfter->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(posts.mNames,
              (std::vector<std::string>{OMSceneSummaryEditView::kGainedFocusNotification,
                                        OMSceneSummaryEditView::kDidEndEditingNotification,
                                        OMSceneSummaryEditView::kLostFocusNotification}));
    EXPECT_EQ(posts.mEndSender, static_cast<const void*>(mView));
    // The caret goes with the focus.
    EXPECT_FALSE(mView->GetEdit()->GetQuireText()->IsActive());
}

TEST_F(SceneSummaryEditView, ARefreshKeepsTheSelection)
{
    mView->GetEdit()->Select(OVRangeSpec(4, 7), false);
    // The new text is as long as the old one, so the offsets 4 to 7 still fit and now cover "six".
    mView->SetText("one six");
    EXPECT_EQ(Selection(), OVGenericRange<int>(4, 7));
    // Past a shorter text it stops at the end.
    mView->SetText("one");
    EXPECT_EQ(Selection(), OVGenericRange<int>(3, 3));
}

// An action outside the table, such as "undo:", gets the tag 0 but still writes its flag.
TEST(CommandBOOLImp, ActionsMapToTheirCommandIdsAndEnablingWritesTheFlag)
{
    const std::pair<const char*, int> actions[] = {{"cut:", 12},       {"copy:", 13},
                                                   {"paste:", 14},     {"delete:", 15},
                                                   {"selectAll:", 16}, {"undo:", 0}};
    for (const auto& [action, tag] : actions) {
        // The command writes through this pointer, so the flag is declared first and outlives the
        // item.
        bool enabled = false;
        OVCommandUIObject item(OMCommandBOOLImp::ForAction(action, &enabled).release());
        EXPECT_EQ(item.GetTag(), tag) << action;
        item.SetEnabled(true);
        EXPECT_TRUE(enabled) << action;
        item.SetEnabled(false);
        EXPECT_FALSE(enabled) << action;
    }
}

TEST_F(SceneSummaryEditView, TheTextShowsInsideTheFrameFocusedOrNot)
{
    mView->SetText("MMMM MMMM");
    ASSERT_TRUE(ShowActive(mWindow));
    // Counts the pixels with a gray value under 100, leaving out a border of 4 pixels so that the
    // frame cannot pass for text.
    const auto darkInside = [&] {
        const QImage shown = mView->grab().toImage();
        int dark = 0;
        for (int y = 4; y < shown.height() - 4; ++y)
            for (int x = 4; x < shown.width() - 4; ++x)
                dark += qGray(shown.pixel(x, y)) < 100 ? 1 : 0;
        return dark;
    };
    EXPECT_GT(darkInside(), 0);
    Focus();
    mView->GetEdit()->Select(OVRangeSpec(0, 4), false);
    QTest::keyClick(mView, Qt::Key_Right);
    EXPECT_GT(darkInside(), 0);
    // Saves a picture to look at when the variable names a path; the outcome of the test does not
    // depend on it.
    if (const char* path = std::getenv("ORVANE_SUMMARY_SHOT"))
        mView->grab().save(QString::fromUtf8(path));
}
