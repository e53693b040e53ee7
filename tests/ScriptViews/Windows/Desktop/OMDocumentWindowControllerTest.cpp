#include "OMDocumentWindowController.h"

#include "OMDocumentWindow.h"
#include "OVNotification.h"
#include "SenderRecorder.h"
#include "StTestNotificationCenter.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// A document window over the controller, showing nothing.
class ControllerWindow : public OMDocumentWindow
{
public:
    explicit ControllerWindow(OMDocumentWindowController& controller)
        : OMDocumentWindow(&controller, nullptr)
    {
        controller.SetDocumentWindow(this);
    }
    OVDisplayPane* GetDisplayPane() override { return nullptr; }
    OVTextDisplay* GetTextDisplay() override { return nullptr; }
    OMView* GetTextView() override { return nullptr; }
    OVMultiPageText* GetMultiPageText() override { return nullptr; }
    std::shared_ptr<OVMultiPageText> GetQuireText() override { return nullptr; }
};

} // namespace

class OMDocumentWindowControllerTest : public testing::Test
{
protected:
    StTestNotificationCenter mCentre;
};

namespace {

// The display manager learns of the front window from the controller: the
// window that becomes active is the sender of "document window activated",
// the one that stops being active of "document window deactivated".
TEST_F(OMDocumentWindowControllerTest, ActivationIsPostedWithTheDocumentWindowAsSender)
{
    SenderRecorder posts(
        {OMDocumentWindow::kActivatedNotification, OMDocumentWindow::kDeactivatedNotification});
    OMDocumentWindowController first;
    ControllerWindow firstWindow(first);
    OMDocumentWindowController second;
    ControllerWindow secondWindow(second);

    first.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&first));
    QApplication::setActiveWindow(&first);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&first));
    second.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&second));
    QApplication::setActiveWindow(&second);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&second));

    // Qt activates the new window before it deactivates the old one.
    using Post = std::pair<std::string, const void*>;
    EXPECT_THAT(posts.mPosts,
                testing::UnorderedElementsAre(
                    Post{OMDocumentWindow::kActivatedNotification, firstWindow.GetSender()},
                    Post{OMDocumentWindow::kDeactivatedNotification, firstWindow.GetSender()},
                    Post{OMDocumentWindow::kActivatedNotification, secondWindow.GetSender()}));
    EXPECT_EQ(posts.mPosts.front(),
              Post(OMDocumentWindow::kActivatedNotification, firstWindow.GetSender()));
    first.SetDocumentWindow(nullptr);
    second.SetDocumentWindow(nullptr);
}

// A sheet or dialog made over the window keeps it the writer's document:
// the navigator goes on showing its script. Another window takes its place.
TEST_F(OMDocumentWindowControllerTest, ADialogOverTheWindowLeavesItTheFrontOne)
{
    SenderRecorder posts({OMDocumentWindow::kDeactivatedNotification});
    OMDocumentWindowController window;
    ControllerWindow documentWindow(window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    auto* sheet = new QDialog(&window);
    sheet->setWindowModality(Qt::WindowModal);
    sheet->show();
    QApplication::setActiveWindow(sheet);
    ASSERT_TRUE(QTest::qWaitForWindowActive(sheet));
    EXPECT_TRUE(posts.mPosts.empty());
    delete sheet;

    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_EQ(posts.mPosts.size(), 1u);
    EXPECT_EQ(posts.mPosts.front().second, documentWindow.GetSender());
    window.SetDocumentWindow(nullptr);
}

// An alert of the whole program, made over no window (the question before
// closing a changed script), leaves the window the front one too.
TEST_F(OMDocumentWindowControllerTest, AnAlertOfTheWholeProgramLeavesItTheFrontOne)
{
    SenderRecorder posts({OMDocumentWindow::kDeactivatedNotification});
    OMDocumentWindowController window;
    ControllerWindow documentWindow(window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QDialog alert;
    bool wasActive = false;
    QTimer::singleShot(0, &alert, [&] {
        QApplication::setActiveWindow(&alert);
        wasActive = QTest::qWaitForWindowActive(&alert);
        alert.accept();
    });
    alert.exec();
    EXPECT_TRUE(wasActive);
    EXPECT_TRUE(posts.mPosts.empty());
    window.SetDocumentWindow(nullptr);
}

// Closing is for good: a window that started to close is never reported
// as the front window again, whichever way it closed.
TEST_F(OMDocumentWindowControllerTest, OnceClosingAlwaysClosing)
{
    OMDocumentWindowController byClose;
    ControllerWindow byCloseWindow(byClose);
    EXPECT_FALSE(byClose.IsClosing());
    byClose.show();
    byClose.Close();
    EXPECT_TRUE(byClose.IsClosing());
    EXPECT_TRUE(byCloseWindow.IsClosing());
    byClose.show();
    EXPECT_TRUE(byClose.IsClosing());

    // Closed by the user (a close event that goes ahead).
    OMDocumentWindowController byUser;
    ControllerWindow byUserWindow(byUser);
    byUser.show();
    EXPECT_FALSE(byUser.IsClosing());
    byUser.close();
    EXPECT_TRUE(byUser.IsClosing());
    EXPECT_TRUE(byUserWindow.IsClosing());
    byClose.SetDocumentWindow(nullptr);
    byUser.SetDocumentWindow(nullptr);
}

TEST_F(OMDocumentWindowControllerTest, RemembersFullScreen)
{
    OMDocumentWindowController controller;
    EXPECT_FALSE(controller.IsFullScreen());
    controller.SetPresentingFullScreen(true);
    EXPECT_TRUE(controller.IsFullScreen());
    controller.showFullScreen();
    EXPECT_TRUE(controller.IsFullScreen());
    controller.showNormal();
    EXPECT_FALSE(controller.IsFullScreen());
}

// The default frame keeps the menu bar's strip free at the top of the
// screen: on an 800 x 600 screen, (2, 22) and 636 x 578.
TEST_F(OMDocumentWindowControllerTest, TheDefaultFrameStandsBelowTheMenuBarAtTheLeftEdge)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    const QRect frame = screen->geometry();
    OMDocumentWindowController controller;
    controller.SetToDefaultFrame();
    EXPECT_EQ(controller.geometry(), QRect(2, frame.top() + 22, 636, frame.height() - 22));
    if (frame == QRect(0, 0, 800, 600)) {
        EXPECT_EQ(controller.geometry(), QRect(2, 22, 636, 578));
    }
}

} // namespace
