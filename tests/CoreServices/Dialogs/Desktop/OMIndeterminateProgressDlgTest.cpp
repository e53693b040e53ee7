/*
 * Checks the busy window both as a modal run and as a plain window left on screen. A modal Show()
 * blocks in its own event loop, so whatever should end it is scheduled on a timer first. A second,
 * later timer closes a run that failed to end, and the elapsed time then tells which of the two
 * did it. A non-modal Show() returns at once and needs no timers.
 */
#include "OMIndeterminateProgressDlg.h"

#include "OMIndeterminateProgressDlgController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

TEST(OMIndeterminateProgressDlgTest, ShowsTheActionTextOverARunningBar)
{
    // Bytes 0xD2 and 0xD3 are the curly double quotes of Mac OS Roman, so the label must show
    // U+201C and U+201D.
    OMIndeterminateProgressDlg dialog("Corlan", "Downloading \xD2Pilot\xD3", false, false);
    OMIndeterminateProgressDlgController* controller = dialog.GetController();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->windowTitle(), QStringLiteral("Corlan"));
    EXPECT_EQ(controller->GetActionLabel()->text(),
              QString::fromUtf8("Downloading \u201CPilot\u201D"));
    EXPECT_EQ(controller->GetProgressBar()->minimum(), 0);
    EXPECT_EQ(controller->GetProgressBar()->maximum(), 0);
    // The window has not been shown, so isVisible() would be false for any button. isHidden() is
    // true only for one hidden explicitly.
    EXPECT_TRUE(controller->GetCancelButton()->isHidden());
    EXPECT_FALSE(controller->IsModal());

    OMIndeterminateProgressDlg withCancel("t", "a", true, true);
    EXPECT_FALSE(withCancel.GetController()->GetCancelButton()->isHidden());
    EXPECT_TRUE(withCancel.GetController()->IsModal());
}

TEST(OMIndeterminateProgressDlgTest, NonModalShowReturnsAtOnceWithTheWindowUp)
{
    OMIndeterminateProgressDlg dialog("t", "Working", false, false);
    dialog.Show();
    QWidget* window = dialog.GetController();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // One pixel of slack allows for rounding when sizes are odd.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QPoint centre = screen->availableGeometry().center();
        EXPECT_LE(std::abs(window->frameGeometry().center().x() - centre.x()), 1);
        EXPECT_LE(std::abs(window->frameGeometry().center().y() - centre.y()), 1);
    }

    // Stop leaves a non-modal window up until the dialog goes.
    dialog.Stop();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(dialog.GetController()->GetProgressBar()->maximum(), 0);
}

TEST(OMIndeterminateProgressDlgTest, ModalShowReturnsOnlyAfterStop)
{
    OMIndeterminateProgressDlg dialog("t", "Working", false, true);
    bool stopped = false;
    bool wasModal = false;
    bool wasRunning = false;
    // The controller is the timer's context object: if it is destroyed first, the timer never
    // fires, so the lambda cannot reach a dead dialog.
    QTimer::singleShot(50, dialog.GetController(), [&] {
        wasModal = QApplication::activeModalWidget() == dialog.GetController();
        wasRunning = dialog.GetController()->IsRunning();
        stopped = true;
        dialog.Stop();
    });
    // Should Stop fail, the run still ends, and the test says so.
    QTimer::singleShot(5000, dialog.GetController(), [&] {
        if (dialog.GetController()->IsRunning())
            dialog.GetController()->done(0);
    });
    QElapsedTimer clock;
    clock.start();

    dialog.Show();

    EXPECT_TRUE(stopped);
    EXPECT_TRUE(wasModal);
    EXPECT_TRUE(wasRunning);
    // Well under the 5000 ms of the fallback timer, so passing means that Stop ended the run.
    EXPECT_LT(clock.elapsed(), 4000);
    EXPECT_FALSE(dialog.GetController()->IsRunning());
    EXPECT_FALSE(dialog.GetController()->isVisible());
    // A maximum of 0 is what keeps the bar busy, so any other value means it has come to rest.
    EXPECT_NE(dialog.GetController()->GetProgressBar()->maximum(), 0) << "the bar stopped";
}

TEST(OMIndeterminateProgressDlgTest, ModalShowAfterStopDoesNotWait)
{
    OMIndeterminateProgressDlg dialog("t", "Working", false, true);
    // Stopping before showing must be remembered; otherwise Show() would wait for a Stop that has
    // already happened. The fallback would then end it after 2000 ms, beyond the 1000 ms allowed
    // below.
    dialog.Stop();
    QTimer::singleShot(2000, dialog.GetController(), [&] {
        if (dialog.GetController()->IsRunning())
            dialog.GetController()->done(0);
    });
    QElapsedTimer clock;
    clock.start();
    dialog.Show();
    EXPECT_LT(clock.elapsed(), 1000);
}

TEST(OMIndeterminateProgressDlgTest, CancelEndsAModalRun)
{
    OMIndeterminateProgressDlg dialog("t", "Working", true, true);
    // Nothing calls Stop here, so the click alone has to end the run before the fallback at 5000
    // ms.
    QTimer::singleShot(50, dialog.GetController(),
                       [&] { dialog.GetController()->GetCancelButton()->click(); });
    QTimer::singleShot(5000, dialog.GetController(), [&] {
        if (dialog.GetController()->IsRunning())
            dialog.GetController()->done(0);
    });
    QElapsedTimer clock;
    clock.start();
    dialog.Show();
    EXPECT_LT(clock.elapsed(), 4000);
}

} // namespace
