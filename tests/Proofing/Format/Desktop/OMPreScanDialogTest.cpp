/*
 * Checks the dialog that offers a scan before printing. The first test looks at construction
 * alone: a separate, hidden window for each dialog, linked both ways. The second runs the dialog
 * modally, with the answer queued before the blocking call, then reads the result and the boxes
 * once the window is hidden again.
 */
#include "OMPreScanDialog.h"

#include "ModalDialogTestSupport.h"
#include "OMPreScanDialogController.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

TEST(PreScanDialogTest, EachDialogMakesItsOwnHiddenWindowPointingBackToIt)
{
    const std::unique_ptr<OVPreScanDialogImp> first = OMPreScanDialog::CreatePreScanDialog();
    const std::unique_ptr<OVPreScanDialogImp> second = OMPreScanDialog::CreatePreScanDialog();
    // The factory returns the interface, so a cast is needed to reach the window behind it.
    auto* one = dynamic_cast<OMPreScanDialog*>(first.get());
    auto* two = dynamic_cast<OMPreScanDialog*>(second.get());
    ASSERT_TRUE(one && two);
    ASSERT_TRUE(one->GetController() && two->GetController());
    EXPECT_NE(one->GetController(), two->GetController());
    EXPECT_EQ(one->GetController()->GetDialog(), one);
    EXPECT_EQ(two->GetController()->GetDialog(), two);
    EXPECT_TRUE(one->GetController()->isWindow());
    EXPECT_FALSE(one->GetController()->isVisible());
}

TEST(PreScanDialogTest, PrintNowAnswersTrueScanNowFalseAndTheCheckBoxesAreReadAfter)
{
    // One row is a button, the boxes to switch on and the expected answer. The rows cover all four
    // box combinations, and each button appears with opposite box states, so the answer can depend
    // only on the button.
    struct PreScanCase
    {
        const char* mButton;
        bool mDontAsk;
        bool mFormatAssistant;
        bool mPrint;
    };
    for (const PreScanCase& each : {PreScanCase{"printButton", true, false, true},
                                    PreScanCase{"printButton", false, true, true},
                                    PreScanCase{"scanButton", true, true, false},
                                    PreScanCase{"scanButton", false, false, false}}) {
        // A fresh dialog for each row, as one click means "on" only if the box starts off. Rows
        // with false check that starting state.
        OMPreScanDialog dialog;
        bool shown = false;
        WhenModalShown([&](QWidget* modal) {
            // Recorded here and checked after the run, to prove that the modal window was this
            // dialog's own.
            shown = modal == dialog.GetController();
            // On each box, where a click always lands on the check box.
            for (const auto& [name, on] : {std::pair{"dontAskAgain", each.mDontAsk},
                                           std::pair{"formatAssitant", each.mFormatAssistant}}) {
                // The lookup is by exact object name, so the spelling has to match the window's.
                auto* box = modal->findChild<QCheckBox*>(QString::fromUtf8(name));
                if (on)
                    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier,
                                      QPoint(6, box->height() / 2));
            }
            QTest::mouseClick(modal->findChild<QPushButton*>(QString::fromUtf8(each.mButton)),
                              Qt::LeftButton);
        });
        EXPECT_EQ(dialog.RunModal(), each.mPrint) << each.mButton;
        EXPECT_TRUE(shown);
        EXPECT_FALSE(dialog.GetController()->isVisible());
        // The window is hidden by now but still exists, so the boxes keep their last state for the
        // caller.
        EXPECT_EQ(dialog.IsDontAskAgainOn(), each.mDontAsk) << each.mButton;
        EXPECT_EQ(dialog.IsFormatAssistantOn(), each.mFormatAssistant) << each.mButton;
    }

    // Closing the window is no answer to print.
    OMPreScanDialog closed;
    WhenModalShown([](QWidget* modal) { modal->close(); });
    // Gives the same result as the scan button, so false alone does not tell the two apart.
    EXPECT_FALSE(closed.RunModal());
}
