#include "OMProgressDialog.h"

#include "OMCorePlatform.h"
#include "OVBaseProgressDialog.h"
#include "OVIncrementProgressMessage.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVProgressNotificationNames.h"
#include "OVStartProgressMessage.h"
#include "ProgressTestSupport.h"

#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <memory>

namespace {

class OMProgressDialogTest : public ::testing::Test
{
protected:
    OMProgressDialogTest() { OMCorePlatform::Install(); }
    ~OMProgressDialogTest() override { OMCorePlatform::Remove(); }

    StProgressClosingDelay mNoClosingDelay;
};

TEST_F(OMProgressDialogTest, NoWindowUntilTheRangeIsSet)
{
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
    struct Step
    {
        const char* mLabel;
        void (*mApply)(OMProgressDialog&);
        int mValue;
    };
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
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->value(), 200);
}

TEST_F(OMProgressDialogTest, RangeByMinimumAndLengthMovesTheEndsOfAnOpenBar)
{
    OMProgressDialog dialog;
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
    base.IncrementProgress(12);
    base.Refresh();
    EXPECT_EQ(window->maximum(), 30);
    EXPECT_EQ(window->value(), 12);
    EXPECT_FALSE(base.IsCancelled());
}

TEST_F(OMProgressDialogTest, FollowsTheProgressNotifications)
{
    OMProgressDialog dialog;
    OVNotificationCenter& center = *OVNotificationCenter::Instance();
    const OVProgressMessages::OVStartProgressMessage start("Reading", {0, 40});
    center.Post(OVNotification(&start, nullptr));
    ASSERT_NE(dialog.GetDialog(), nullptr);
    EXPECT_EQ(dialog.GetDialog()->maximum(), 40);
    EXPECT_EQ(dialog.GetDialog()->labelText(), QStringLiteral("Reading"));

    const OVProgressMessages::OVIncrementProgressMessage increment(12, "");
    center.Post(OVNotification(&increment, nullptr));
    EXPECT_EQ(dialog.GetDialog()->value(), 12);
    EXPECT_EQ(dialog.GetDialog()->labelText(), QStringLiteral("Reading"));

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
    EXPECT_EQ(window->minimum(), 0);
    EXPECT_EQ(window->maximum(), 0);
    EXPECT_TRUE(window->isVisible());
    dialog.Increment(5);
    dialog.SetRange(0, 50);
    dialog.IncrementProgress(5);
    dialog.Finish();
    EXPECT_EQ(window->maximum(), 0) << "still running";
}

TEST_F(OMProgressDialogTest, AShownWindowStaysOneSecondAfterTheDialogGoes)
{
    const StProgressClosingDelay realDelay(std::chrono::milliseconds(1000));
    auto dialog = std::make_unique<OMProgressDialog>();
    dialog->Start("Saving", {0, 10});
    dialog->Finish();
    const QPointer<QProgressDialog> window = dialog->GetDialog();
    ASSERT_TRUE(window);

    const auto start = std::chrono::steady_clock::now();
    dialog.reset();
    const auto taken = std::chrono::steady_clock::now() - start;

    EXPECT_GE(taken, std::chrono::milliseconds(1000));
    EXPECT_LT(taken, std::chrono::milliseconds(5000));
    EXPECT_TRUE(window.isNull());
}

TEST_F(OMProgressDialogTest, OnlyAShownWindowsTimeInViewIsCounted)
{
    const StProgressClosingDelay delay(std::chrono::milliseconds(50));
    const std::chrono::milliseconds before = OMProgressDialog::GetTimeHeldInView();
    {
        OMProgressDialog neverShown;
        neverShown.SetRange({0, 10});
    }
    EXPECT_EQ(OMProgressDialog::GetTimeHeldInView(), before);

    auto dialog = std::make_unique<OMProgressDialog>();
    dialog->Start("Saving", {0, 10});
    dialog->Finish();
    dialog.reset();
    const std::chrono::milliseconds held = OMProgressDialog::GetTimeHeldInView() - before;
    EXPECT_GE(held, std::chrono::milliseconds(50));
    EXPECT_LT(held, std::chrono::milliseconds(5000));
}

TEST_F(OMProgressDialogTest, AWindowNeverShownClosesAtOnce)
{
    const StProgressClosingDelay longDelay(std::chrono::milliseconds(5000));
    const auto start = std::chrono::steady_clock::now();
    {
        OMProgressDialog dialog;
        dialog.SetRange({0, 10});
        ASSERT_NE(dialog.GetDialog(), nullptr);
        EXPECT_FALSE(dialog.GetDialog()->isVisible());
    }
    {
        OMProgressDialog neverOpened;
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
}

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
    EXPECT_TRUE(window.isNull());
}

} // namespace
