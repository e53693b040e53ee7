/*
 * Puts the deprecated file warning on screen and answers it from inside its own modal loop. A test
 * must arm AnswerWarning before it calls Run, because Run does not return until the warning has
 * ended. The armed callback copies what is on screen into mSeen and then ends the dialog, so the
 * checks after Run read that copy, the answer and the flag kept by the dialog object.
 */
#include "OMDeprecatedFileWarningDialog.h"

#include "ModalDialogTestSupport.h"
#include "OMDialogFactory.h"
#include "OVDeprecatedFileWarningDlg.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

struct OMSeenWarning
{
    // Stays false when no warning came up, which keeps a test from passing on the empty defaults
    // below it.
    bool shown = false;
    bool modal = false;
    QString title;
    QString message;
};

// Once the warning is up, notes what it shows, ticks the check box when
// asked to, and ends it with OK or by closing the window.
void AnswerWarning(OMSeenWarning& seen, bool tick, bool pressOK)
{
    // The callback runs later, inside Run, and writes through seen, so the object passed in must
    // outlive that call. The fixture's member does. The two flags are copied.
    WhenModalShown([&seen, tick, pressOK](QWidget* dialog) {
        seen.shown = true;
        seen.modal = dialog->windowModality() == Qt::ApplicationModal;
        seen.title = dialog->windowTitle();
        if (QLabel* label = dialog->findChild<QLabel*>())
            seen.message = label->text();
        if (tick)
            if (QCheckBox* box = dialog->findChild<QCheckBox*>())
                box->click();
        // Closing must end the callback here, or the loop below would go on to press OK in a
        // dialog that has been answered already.
        if (!pressOK) {
            dialog->close();
            return;
        }
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("OK"))
                button->click();
    });
}

class OMDeprecatedFileWarningDialogTest : public ::testing::Test
{
protected:
    // The factory has to be in place before a test builds its dialog. The destructor removes it
    // again, so no test inherits it.
    OMDeprecatedFileWarningDialogTest() { OVDialogFactory::SetInstance(new OMDialogFactory); }
    ~OMDeprecatedFileWarningDialogTest() override { OVDialogFactory::DeleteInstance(); }

    OMSeenWarning mSeen;
};

TEST_F(OMDeprecatedFileWarningDialogTest, OKAnswersTwoAndShowsTheTexts)
{
    // The bytes D2 and D3 are curly quotes in Mac Roman and must reach the label as U+201C and
    // U+201D. The <b> has to stay in the text as typed.
    OVDeprecatedFileWarningDlg dialog("\xD2Pilot\xD3 uses an old format <b>.", "Old Format");
    AnswerWarning(mSeen, false, true);

    EXPECT_EQ(dialog.Run(), OVDeprecatedFileWarningDlgImp::kOK);
    ASSERT_TRUE(mSeen.shown);
    EXPECT_TRUE(mSeen.modal);
    EXPECT_EQ(mSeen.title, QStringLiteral("Old Format"));
    EXPECT_EQ(mSeen.message, QString::fromUtf8("\u201CPilot\u201D uses an old format <b>."));
    EXPECT_FALSE(dialog.GetDontShowAgain());
}

TEST_F(OMDeprecatedFileWarningDialogTest, FlagFollowsTheCheckBox)
{
    OVDeprecatedFileWarningDlg dialog("m", "t");
    AnswerWarning(mSeen, true, true);
    EXPECT_EQ(dialog.Run(), OVDeprecatedFileWarningDlgImp::kOK);
    EXPECT_TRUE(dialog.GetDontShowAgain());
}

TEST_F(OMDeprecatedFileWarningDialogTest, ClosingTheWindowAnswersThree)
{
    OVDeprecatedFileWarningDlg dialog("m", "t");
    // Ticks the box and then closes without OK: the answer becomes kOther, yet the tick must still
    // be reported.
    AnswerWarning(mSeen, true, false);
    EXPECT_EQ(dialog.Run(), OVDeprecatedFileWarningDlgImp::kOther);
    EXPECT_TRUE(mSeen.shown);
    EXPECT_TRUE(dialog.GetDontShowAgain()) << "the box was on when the window closed";
}

} // namespace
