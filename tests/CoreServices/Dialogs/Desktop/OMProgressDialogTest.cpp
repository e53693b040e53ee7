/*
 * Checks the progress window's life from its first range to its closing, along with the arithmetic
 * of its bar. A one-argument range or Start creates the window, a caption or later step shows it
 * once the showing delay has passed, and increments, percentages or notifications move the bar.
 * Destroying the OMProgressDialog lets the window go, at once or after the closing delay if it was
 * seen. Both delays are shared by the whole program, so scoped guards set them and put the old
 * values back.
 */
#include "OMProgressDialog.h"

#include "OMCorePlatform.h"
#include "OVBaseProgressDialog.h"
#include "OVIncrementProgressMessage.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVProgressNotificationNames.h"
#include "OVStartProgressMessage.h"
#include "ProgressTestSupport.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <memory>
#include <thread>

namespace {

class OMProgressDialogTest : public ::testing::Test
{
protected:
    // The two delay members are set before this body runs and restored after the destructor's
    // body, so the platform comes and goes with both delays at zero.
    OMProgressDialogTest() { OMCorePlatform::Install(); }
    ~OMProgressDialogTest() override { OMCorePlatform::Remove(); }

    // Zero for both delays makes showing and closing immediate. A test that measures a delay puts
    // its own guard on top, which returns to zero when it ends.
    StProgressClosingDelay mNoClosingDelay;
    StProgressShowingDelay mShowAtOnce;
};

TEST_F(OMProgressDialogTest, NoWindowUntilTheRangeIsSet)
{
    // Without a range there is no window, and each of these calls must then do nothing instead of
    // reaching for one.
    OMProgressDialog dialog;
    dialog.SetText("Saving");
    dialog.Increment(3);
    dialog.SetValue(50);
    dialog.Finish();
    EXPECT_EQ(dialog.GetDialog(), nullptr);
    EXPECT_FALSE(dialog.IsCancelled());
}

TEST_F(OMProgressDialogTest, RangeMakesTheWindowAndTheCaptionShowsIt)
{
    OMProgressDialog dialog;
    dialog.SetRange({0, 200});
    QProgressDialog* window = dialog.GetDialog();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->minimum(), 0);
    EXPECT_EQ(window->maximum(), 200);
    EXPECT_EQ(window->value(), 0);
    // Even with no showing delay the range alone leaves the window hidden; the first caption
    // brings it up.
    EXPECT_FALSE(window->isVisible());
    // Nothing to cancel with: the operations always run to their end.
    EXPECT_EQ(window->findChild<QPushButton*>(), nullptr);

    dialog.SetText("Caf\x8E");
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->labelText(), QString::fromUtf8("Caf\xC3\xA9"));
    dialog.SetMessage("Saving");
    EXPECT_EQ(window->labelText(), QStringLiteral("Saving"));
    EXPECT_FALSE(dialog.IsCancelled());
}

TEST_F(OMProgressDialogTest, BarMovesByIncrementsAndByPerCent)
{
    OMProgressDialog dialog;
    dialog.SetRange({0, 200});
    QProgressDialog* window = dialog.GetDialog();
    // Each step starts from the bar the previous one left, so the order of the table matters.
    struct Step
    {
        const char* mLabel;
        void (*mApply)(OMProgressDialog&);
        int mValue;
    };
    // Increment adds units of the range, while SetValue takes per cent: 10 and 5 make 15, then 50
    // per cent of 200 is 100. Adding 500 stops at 200, and 10 per cent takes the bar back to 20.
    // 150 per cent stops at 200 as well.
    const Step steps[] = {
        {"Increment 10", [](OMProgressDialog& d) { d.Increment(10); }, 10},
        {"Increment 5", [](OMProgressDialog& d) { d.Increment(5); }, 15},
        {"SetValue 50 per cent", [](OMProgressDialog& d) { d.SetValue(50); }, 100},
        {"Increment past the end", [](OMProgressDialog& d) { d.Increment(500); }, 200},
        {"SetValue 10 per cent", [](OMProgressDialog& d) { d.SetValue(10); }, 20},
        {"SetValue above 100 per cent", [](OMProgressDialog& d) { d.SetValue(150); }, 200},
        {"SetValue 0", [](OMProgressDialog& d) { d.SetValue(0); }, 0},
        {"Finish", [](OMProgressDialog& d) { d.Finish(); }, 200},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.mLabel);
        step.mApply(dialog);
        EXPECT_EQ(window->value(), step.mValue);
    }
    // The window stays when the bar is full; its owner closes it.
    dialog.SetText("Done");
    // By default a QProgressDialog resets and hides itself on reaching its maximum. A visible
    // window that still reads 200 shows that neither happened.
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->value(), 200);
}

// A window with Cancel is modal, and a modal bar lets the waiting events in
// each time it moves: an import's million small steps move it by
// thousandths of its range, a thousand times, and it still ends full.
TEST_F(OMProgressDialogTest, AMillionStepsMoveTheBarAThousandTimes)
{
    constexpr int kSteps = 1000000;
    OMProgressDialog dialog;
    dialog.SetRange({0, kSteps});
    dialog.AllowCancel();
    auto* bar = dialog.GetDialog()->findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    int moves = 0;
    // The bar sends this signal only when its value really changes, so it counts moves and not
    // calls to Increment.
    QObject::connect(bar, &QProgressBar::valueChanged, [&moves] { ++moves; });
    for (int step = 0; step < kSteps; ++step) {
        dialog.Increment(1);
        // After 500000 steps the bar may lag by at most a thousandth of the range, so it must read
        // between 499000 and 500000.
        if (step == kSteps / 2 - 1) {
            EXPECT_GE(bar->value(), kSteps / 2 - kSteps / 1000);
            EXPECT_LE(bar->value(), kSteps / 2);
        }
    }
    // A thousand moves of a thousandth each, with room for one more. The last step must still
    // bring the bar to its full value.
    EXPECT_LE(moves, 1001);
    EXPECT_EQ(bar->value(), kSteps);
    EXPECT_FALSE(dialog.IsCancelled());
}

TEST_F(OMProgressDialogTest, RangeByMinimumAndLengthMovesTheEndsOfAnOpenBar)
{
    OMProgressDialog dialog;
    // The two arguments are a minimum and a length, so 10 and 40 mean 10 to 50. Unlike the
    // one-argument form, this one never opens a window.
    dialog.SetRange(10, 40);
    EXPECT_EQ(dialog.GetDialog(), nullptr) << "only an open window takes a new range";

    dialog.SetRange({0, 200});
    QProgressDialog* window = dialog.GetDialog();
    dialog.SetValue(50);
    ASSERT_EQ(window->value(), 100);

    struct Step
    {
        const char* mLabel;
        void (*mApply)(OMProgressDialog&);
        int mMinimum;
        int mMaximum;
        int mValue;
    };
    // The steps build on each other from a value of 100. The range 10 to 50 cuts it to 50; 50 per
    // cent is then 25, taken from the maximum and not from the span; 7 more make 32. The range 40
    // to 140 lifts it to 40. The last range would end 95 past INT_MAX, so its end is held there
    // instead of overflowing.
    const Step steps[] = {
        {"SetRange 10, 40 cuts the value to the new end",
         [](OMProgressDialog& d) { d.SetRange(10, 40); }, 10, 50, 50},
        {"SetValue 50 per cent of the maximum", [](OMProgressDialog& d) { d.SetValue(50); }, 10, 50,
         25},
        {"IncrementProgress as Increment", [](OMProgressDialog& d) { d.IncrementProgress(7); }, 10,
         50, 32},
        {"Refresh leaves the bar", [](OMProgressDialog& d) { d.Refresh(); }, 10, 50, 32},
        {"SetRange 40, 100 raises the value to the new start",
         [](OMProgressDialog& d) { d.SetRange(40, 100); }, 40, 140, 40},
        {"an end past the largest int stops there",
         [](OMProgressDialog& d) { d.SetRange(INT_MAX - 5, 100); }, INT_MAX - 5, INT_MAX,
         INT_MAX - 5},
        {"Finish", [](OMProgressDialog& d) { d.Finish(); }, INT_MAX - 5, INT_MAX, INT_MAX},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.mLabel);
        step.mApply(dialog);
        EXPECT_EQ(window->minimum(), step.mMinimum);
        EXPECT_EQ(window->maximum(), step.mMaximum);
        EXPECT_EQ(window->value(), step.mValue);
    }
}

TEST_F(OMProgressDialogTest, TheWindowOperationsReachTheWindowThroughTheBase)
{
    OMProgressDialog dialog;
    // Calls through the base reference prove that both forms of SetRange and the other operations
    // reach the real window.
    OVBaseProgressDialog& base = dialog;
    base.SetRange(0, 30);
    EXPECT_EQ(dialog.GetDialog(), nullptr);

    base.SetRange(OVProgressRange{0, 10});
    base.SetText("Caf\x8E");
    QProgressDialog* window = dialog.GetDialog();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->labelText(), QString::fromUtf8("Caf\xC3\xA9"));
    base.SetRange(0, 30);
    // 12 fits only because the range has just grown from 10 to 30; on the old range the bar would
    // have stopped at 10.
    base.IncrementProgress(12);
    base.Refresh();
    EXPECT_EQ(window->maximum(), 30);
    EXPECT_EQ(window->value(), 12);
    EXPECT_FALSE(base.IsCancelled());
}

TEST_F(OMProgressDialogTest, FollowsTheProgressNotifications)
{
    // From here on the test only posts notifications; the dialog picks them up merely by existing.
    OMProgressDialog dialog;
    OVNotificationCenter& center = *OVNotificationCenter::Instance();
    const OVProgressMessages::OVStartProgressMessage start("Reading", {0, 40});
    center.Post(OVNotification(&start, nullptr));
    ASSERT_NE(dialog.GetDialog(), nullptr);
    EXPECT_EQ(dialog.GetDialog()->maximum(), 40);
    EXPECT_EQ(dialog.GetDialog()->labelText(), QStringLiteral("Reading"));

    // An increment with an empty text moves the bar but leaves the caption as it was.
    const OVProgressMessages::OVIncrementProgressMessage increment(12, "");
    center.Post(OVNotification(&increment, nullptr));
    EXPECT_EQ(dialog.GetDialog()->value(), 12);
    EXPECT_EQ(dialog.GetDialog()->labelText(), QStringLiteral("Reading"));

    // Stopping fills the bar, as Finish does, and does not take the window away.
    center.Post(OVProgressMessages::kStopProgress);
    EXPECT_EQ(dialog.GetDialog()->value(), 40);
}

TEST_F(OMProgressDialogTest, IndeterminateBarRunsWhateverTheRange)
{
    OMProgressDialog dialog(true);
    EXPECT_TRUE(dialog.IsIndeterminate());
    dialog.Start("Working", {0, 200});
    QProgressDialog* window = dialog.GetDialog();
    ASSERT_NE(window, nullptr);
    // Qt shows a bar whose minimum and maximum are both 0 as busy, without a position, so the 200
    // passed to Start is not used.
    EXPECT_EQ(window->minimum(), 0);
    EXPECT_EQ(window->maximum(), 0);
    EXPECT_TRUE(window->isVisible());
    // None of these calls may give the bar a real range or an end, since that would stop its
    // running.
    dialog.Increment(5);
    dialog.SetRange(0, 50);
    dialog.IncrementProgress(5);
    dialog.Finish();
    EXPECT_EQ(window->maximum(), 0) << "still running";
}

// The finished bar stays in view for up to a second, but the program runs
// on meanwhile: the dialog's owner is not held, and the window takes no
// keys away from the writer's window.
TEST_F(OMProgressDialogTest, AFinishedWindowLingersWithoutHoldingTheProgram)
{
    const StProgressClosingDelay realDelay(std::chrono::milliseconds(1000));
    auto dialog = std::make_unique<OMProgressDialog>();
    dialog->Start("Saving", {0, 10});
    dialog->Finish();
    // A QPointer turns null when the window is deleted, so the test can follow the window after
    // its dialog has gone.
    const QPointer<QProgressDialog> window = dialog->GetDialog();
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->isVisible());
    EXPECT_TRUE(window->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));

    const auto start = std::chrono::steady_clock::now();
    dialog.reset();
    // Far less than the closing delay of 1000: the destructor must hand the window on and return
    // without waiting.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    ASSERT_TRUE(window) << "the finished bar stays in view";
    EXPECT_TRUE(window->isVisible());

    // The five seconds only keep a window that never closes from hanging the test.
    const auto deadline = start + std::chrono::seconds(5);
    while (window && std::chrono::steady_clock::now() < deadline) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // processEvents does not carry out deferred deletions by itself, so they are sent here;
        // otherwise the window might never be seen to go.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    const auto closedAfter = std::chrono::steady_clock::now() - start;
    EXPECT_TRUE(window.isNull());
    // Leaves some slack below the full second, since a timer may fire slightly early.
    EXPECT_GE(closedAfter, std::chrono::milliseconds(900));
}

// Work that ends within a third of a second shows no window at all; longer
// work shows it at its next step while it keeps the main thread busy, or on
// time when it lets the loop run.
TEST_F(OMProgressDialogTest, OnlyWorkLastingAThirdOfASecondShowsItsWindow)
{
    {
        const StProgressShowingDelay realDelay(std::chrono::milliseconds(333));
        EXPECT_EQ(OMProgressDialog::GetShowingDelay(), std::chrono::milliseconds(333));
    }
    // Short work ends well within its delay, long work well past it, on a
    // loaded machine too.
    constexpr std::chrono::milliseconds kShort(3000);
    // The long cases sleep for 400 ms, well past this delay, while the short cases have 3000 ms to
    // end in.
    constexpr std::chrono::milliseconds kLong(150);
    struct Case
    {
        const char* mLabel;
        std::chrono::milliseconds mDelay;
        void (*mWork)(OMProgressDialog&);
        bool mShown;
    };
    const Case cases[] = {
        {"short work, steps and the end", kShort,
         [](OMProgressDialog& d) {
             d.Increment(3);
             d.SetValue(50);
             d.Finish();
         },
         false},
        {"short work with the loop running", kShort,
         [](OMProgressDialog& d) {
             // Running the event loop before the delay is over must not show the window early.
             QCoreApplication::processEvents();
             d.Increment(3);
         },
         false},
        {"long work, shown at its next step", kLong,
         [](OMProgressDialog& d) {
             // Sleeping blocks the main thread, so no timer can show the window. The next call to
             // the dialog has to notice that the delay has passed.
             std::this_thread::sleep_for(std::chrono::milliseconds(400));
             EXPECT_FALSE(d.GetDialog()->isVisible()) << "nothing showed it yet";
             d.Increment(1);
         },
         true},
        {"long work, shown by its caption", kLong,
         [](OMProgressDialog& d) {
             std::this_thread::sleep_for(std::chrono::milliseconds(400));
             d.SetText("Still reading");
         },
         true},
        {"long work that lets the loop run", kLong,
         [](OMProgressDialog& d) {
             // No call to the dialog's steps or caption is made here: the running loop alone must
             // bring the window up. The three seconds bound the wait.
             const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(3000);
             while (!d.GetDialog()->isVisible() && std::chrono::steady_clock::now() < until)
                 QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
         },
         true},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.mLabel);
        // Set before the dialog starts, and declared first so that it outlives the dialog.
        const StProgressShowingDelay delay(testCase.mDelay);
        OMProgressDialog dialog;
        // Start has a range and a caption, yet the window only exists and stays hidden until the
        // delay is over.
        dialog.Start("Reading", {0, 10});
        ASSERT_NE(dialog.GetDialog(), nullptr);
        EXPECT_FALSE(dialog.GetDialog()->isVisible());
        testCase.mWork(dialog);
        EXPECT_EQ(dialog.GetDialog()->isVisible(), testCase.mShown);
    }
}

TEST_F(OMProgressDialogTest, AWindowNeverShownClosesAtOnce)
{
    // The closing delay is for windows the user has seen. Were these five seconds waited out for a
    // hidden window, the limit of one second below would catch it.
    const StProgressClosingDelay longDelay(std::chrono::milliseconds(5000));
    const auto start = std::chrono::steady_clock::now();
    {
        OMProgressDialog dialog;
        dialog.SetRange({0, 10});
        ASSERT_NE(dialog.GetDialog(), nullptr);
        EXPECT_FALSE(dialog.GetDialog()->isVisible());
    }
    {
        // This dialog never gets a range, so it has no window to close at all.
        OMProgressDialog neverOpened;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
}

// Written without the fixture on purpose: its guard would put zero in place of the program's own
// delay.
TEST(OMProgressDialogDelayTest, TheClosingDelayIsOneSecond)
{
    EXPECT_EQ(OMProgressDialog::GetClosingDelay(), std::chrono::milliseconds(1000));
}

TEST_F(OMProgressDialogTest, DeletingTheDialogClosesTheWindow)
{
    QPointer<QProgressDialog> window;
    {
        OMProgressDialog dialog;
        dialog.Start("Saving", {0, 10});
        window = dialog.GetDialog();
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->isVisible());
    }
    // With the closing delay at zero the window is gone as soon as the dialog is, without the
    // event loop having to run.
    EXPECT_TRUE(window.isNull());
}

} // namespace
