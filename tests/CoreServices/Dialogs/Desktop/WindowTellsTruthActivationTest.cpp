// A window shown while a modal progress window is up (the script an import
// opens) is the program's active window once the progress window has gone,
// whichever window the window manager focused meanwhile. Run on an X server
// of its own under a window manager: the offscreen platform hands no focus on
// to a modal window, and only a window manager moves the focus when that
// window goes.

#include "OMCorePlatform.h"
#include "OMProgressDialog.h"
#include "ProgressTestSupport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QProgressDialog>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Whether Qt handed a window's focus on to a modal window that took none:
// the one trace that hand-over leaves.
bool sFocusHandedToModal = false;
QtMessageHandler sPreviousHandler = nullptr;

void NoteFocusHandedToModal(QtMsgType type, const QMessageLogContext& context,
                            const QString& message)
{
    if (message.contains(QStringLiteral("WindowDoesNotAcceptFocus")))
        sFocusHandedToModal = true;
    else if (sPreviousHandler)
        sPreviousHandler(type, context, message);
}

class WindowTellsTruthActivationTest : public ::testing::Test
{
protected:
    WindowTellsTruthActivationTest()
    {
        OMCorePlatform::Install();
        sFocusHandedToModal = false;
        sPreviousHandler = qInstallMessageHandler(NoteFocusHandedToModal);
    }
    ~WindowTellsTruthActivationTest() override
    {
        qInstallMessageHandler(sPreviousHandler);
        OMCorePlatform::Remove();
    }

    StProgressClosingDelay mNoClosingDelay;
    StProgressShowingDelay mShowAtOnce;
};

TEST_F(WindowTellsTruthActivationTest, AWindowFocusedUnderAModalProgressWindowIsActiveAfterIt)
{
    if (QGuiApplication::platformName() != QStringLiteral("xcb"))
        GTEST_SKIP() << "needs an X server";
    struct Case
    {
        const char* mWhat;
        bool mEarlierWindow;
        // The window manager focuses the earlier window again while the modal
        // one is up, so that it is next in line when the modal one goes.
        bool mEarlierFocusedUnder;
    };
    // With a window already active, and with none (the untitled script an
    // opened file replaces).
    for (const Case& test :
         {Case{"over an active window", true, false}, Case{"over no window", false, false},
          Case{"over a window focused again under the modal window", true, true}}) {
        sFocusHandedToModal = false;
        std::unique_ptr<QWidget> earlier;
        if (test.mEarlierWindow) {
            earlier = std::make_unique<QWidget>();
            earlier->resize(200, 100);
            earlier->show();
            // Asked once the window manager has the window: a request made
            // while it still takes over the first window can be lost.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(earlier.get())) << test.mWhat;
            earlier->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(earlier.get())) << test.mWhat;
        }
        auto progress = std::make_unique<OMProgressDialog>();
        progress->SetRange({0, 10});
        progress->AllowCancel();
        progress->SetMessage("Reading");
        ASSERT_TRUE(progress->GetDialog()->isVisible()) << test.mWhat;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(progress->GetDialog())) << test.mWhat;

        QWidget opened;
        opened.resize(300, 200);
        opened.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&opened)) << test.mWhat;
        // The window manager focuses the new window; the focus goes on to the
        // modal window.
        QWidget* modal = progress->GetDialog();
        ASSERT_TRUE(QTest::qWaitFor(
            [modal] { return sFocusHandedToModal || QApplication::activeWindow() == modal; },
            20000))
            << test.mWhat << ": the focus reached the script's window under the modal window";
        EXPECT_NE(QApplication::activeWindow(), &opened) << test.mWhat;
        if (test.mEarlierFocusedUnder) {
            // Asked of the window manager directly: the window is blocked, and
            // its focus goes on to the modal window again.
            earlier->windowHandle()->requestActivate();
            ASSERT_TRUE(
                QTest::qWaitFor([modal] { return QApplication::activeWindow() == modal; }, 20000))
                << test.mWhat;
        }

        progress.reset();
        EXPECT_TRUE(
            QTest::qWaitFor([&opened] { return QApplication::activeWindow() == &opened; }, 5000))
            << test.mWhat;
        earlier.reset();
    }
}

} // namespace
