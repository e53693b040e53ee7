/*
 * Runs the real autosave question dialog and answers it from inside its modal loop. Each test
 * first schedules AnswerWhenShown, then calls Run, which blocks until the scheduled function has
 * acted on the window, recorded what it shows and ended it. The test then compares the returned
 * answer and the two check box states with the record. The fixture installs the desktop dialog
 * factory that the dialog needs and removes it afterwards.
 */
#include "OMAskBeforeAutosaveDialog.h"
#include "OMDialogFactory.h"
#include "OVAskBeforeAutosaveDialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// What the test saw of the dialog while it was up.
struct AskBeforeAutosaveSeenDialog
{
    // Stays false when no modal window was up, so a test can tell a dialog that was answered from
    // one that never appeared.
    bool found = false;
    QString title;
    QString message;
    QString saveTitle;
    bool dontAskEnabled = true;
};

namespace {

// Finds the first button whose caption matches exactly, or returns null. A renamed button is
// therefore found only under its new caption.
QPushButton* FindAutosaveDialogButton(QWidget* dialog, const QString& text)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == text)
            return button;
    return nullptr;
}

QCheckBox* FindCheckBox(QWidget* dialog, const QString& text)
{
    for (QCheckBox* box : dialog->findChildren<QCheckBox*>())
        if (box->text() == text)
            return box;
    return nullptr;
}

// Once the modal loop runs, lets the user act on the dialog, then records
// what it shows and ends it with the named button.
void AnswerWhenShown(AskBeforeAutosaveSeenDialog& seen, const QString& saveTitle,
                     const QString& endButton, std::function<void(QWidget*)> act)
{
    // A zero timer fires once an event loop runs, which here is the dialog's own, so this must be
    // scheduled before Run blocks. The record is captured by reference and must outlive the
    // dialog; the captions and the action are copied because this function returns first.
    QTimer::singleShot(0, [&seen, saveTitle, endButton, act] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        seen.found = true;
        seen.title = dialog->windowTitle();
        if (QLabel* label = dialog->findChild<QLabel*>())
            seen.message = label->text();
        if (QPushButton* save = FindAutosaveDialogButton(dialog, saveTitle))
            seen.saveTitle = save->text();
        // The action comes before the enabled state is read, so the record shows the effect of the
        // user's clicks and not the opening state.
        if (act)
            act(dialog);
        if (QCheckBox* dontAsk = FindCheckBox(dialog, "Don't ask again"))
            seen.dontAskEnabled = dontAsk->isEnabled();
        // If no button has the caption, the dialog is rejected instead, so that the modal loop
        // ends and Run can return.
        QPushButton* button = FindAutosaveDialogButton(dialog, endButton);
        if (button)
            button->click();
        else
            static_cast<QDialog*>(dialog)->reject();
    });
}

// Builds an action that clicks the named check box. A click toggles, so using it twice restores
// the first state, and Qt ignores a click on a disabled box.
std::function<void(QWidget*)> Tick(const QString& caption)
{
    return [caption](QWidget* dialog) {
        if (QCheckBox* box = FindCheckBox(dialog, caption))
            box->click();
    };
}

} // namespace

// The factory is installed before each test body and deleted after it, so no test sees the factory
// of another.
class OMAskBeforeAutosaveDialogTest : public ::testing::Test
{
protected:
    OMAskBeforeAutosaveDialogTest() { OVDialogFactory::SetInstance(new OMDialogFactory); }
    ~OMAskBeforeAutosaveDialogTest() override { OVDialogFactory::DeleteInstance(); }

    AskBeforeAutosaveSeenDialog mSeen;
};

TEST_F(OMAskBeforeAutosaveDialogTest, SaveShowsTheTextsAndAnswersSave)
{
    // Mac OS Roman: 0xD2 and 0xD3 are the curly double quotes, 0xC9 the ellipsis.
    OVAskBeforeAutosaveDialog dialog("Autosave \xD2Pilot\xD3?", "Changed since\xC9", "");
    AnswerWhenShown(mSeen, "Save", "Save", Tick("Don't ask again"));

    EXPECT_EQ(dialog.Run(), OVAskBeforeAutosaveDlgImp::kSave);
    ASSERT_TRUE(mSeen.found);
    // The dialog takes Mac OS Roman bytes while Qt holds Unicode, so this comparison fails if the
    // texts are shown without conversion: 0xD2 has to arrive as U+201C.
    EXPECT_EQ(mSeen.title, QString::fromUtf8("Autosave \u201CPilot\u201D?"));
    EXPECT_EQ(mSeen.message, QString::fromUtf8("Changed since\u2026"));
    EXPECT_EQ(mSeen.saveTitle, "Save") << "no title given: the button keeps its own";
    EXPECT_TRUE(dialog.GetDontAskAgain());
    EXPECT_FALSE(dialog.GetTurnOffAutosave());
}

TEST_F(OMAskBeforeAutosaveDialogTest, DontSaveAnswersDontSave)
{
    OVAskBeforeAutosaveDialog dialog("q", "m", "");
    AnswerWhenShown(mSeen, "Save", "Don't Save", nullptr);

    EXPECT_EQ(dialog.Run(), OVAskBeforeAutosaveDlgImp::kDontSave);
    ASSERT_TRUE(mSeen.found);
    EXPECT_FALSE(dialog.GetDontAskAgain());
    EXPECT_FALSE(dialog.GetTurnOffAutosave());
}

TEST_F(OMAskBeforeAutosaveDialogTest, ClosingWithoutAButtonAnswersDontSave)
{
    OVAskBeforeAutosaveDialog dialog("q", "m", "");
    AnswerWhenShown(mSeen, "Save", "", nullptr);

    EXPECT_EQ(dialog.Run(), OVAskBeforeAutosaveDlgImp::kDontSave);
    EXPECT_TRUE(mSeen.found);
}

TEST_F(OMAskBeforeAutosaveDialogTest, TurningAutosaveOffDisablesDontAskAgain)
{
    OVAskBeforeAutosaveDialog dialog("q", "m", "");
    AnswerWhenShown(mSeen, "Save", "Don't Save", Tick("Turn off autosave"));

    EXPECT_EQ(dialog.Run(), OVAskBeforeAutosaveDlgImp::kDontSave);
    ASSERT_TRUE(mSeen.found);
    // Turning autosave off leaves nothing to ask about, so the other box is greyed out, and its
    // unticked state is still what the dialog reports.
    EXPECT_FALSE(mSeen.dontAskEnabled);
    EXPECT_TRUE(dialog.GetTurnOffAutosave());
    EXPECT_FALSE(dialog.GetDontAskAgain());
}

TEST_F(OMAskBeforeAutosaveDialogTest, UnTickingTurnOffEnablesDontAskAgainAgain)
{
    OVAskBeforeAutosaveDialog dialog("q", "m", "");
    // Two clicks on the same box go through off and back on, so the final state must match an
    // untouched dialog.
    AnswerWhenShown(mSeen, "Save", "Save", [](QWidget* shown) {
        Tick("Turn off autosave")(shown);
        Tick("Turn off autosave")(shown);
    });

    EXPECT_EQ(dialog.Run(), OVAskBeforeAutosaveDlgImp::kSave);
    EXPECT_TRUE(mSeen.dontAskEnabled);
    EXPECT_FALSE(dialog.GetTurnOffAutosave());
}

TEST_F(OMAskBeforeAutosaveDialogTest, DontAskAgainKeepsItsStateWhileAutosaveIsOff)
{
    OVAskBeforeAutosaveDialog dialog("q", "m", "");
    bool disabledWhileOff = false;
    bool checkedWhileOff = false;
    // The locals are captured by reference, which works because the action runs inside Run, before
    // they go out of scope.
    AnswerWhenShown(mSeen, "Save", "Don't Save", [&](QWidget* shown) {
        QCheckBox* dontAsk = FindCheckBox(shown, "Don't ask again");
        if (!dontAsk)
            return;
        // This box is ticked first, since it can't be clicked once autosave is off. The states are
        // sampled between the two clicks on the other box, when it should be disabled but still
        // ticked.
        dontAsk->click();
        Tick("Turn off autosave")(shown);
        disabledWhileOff = !dontAsk->isEnabled();
        checkedWhileOff = dontAsk->isChecked();
        Tick("Turn off autosave")(shown);
    });

    EXPECT_EQ(dialog.Run(), OVAskBeforeAutosaveDlgImp::kDontSave);
    EXPECT_TRUE(disabledWhileOff);
    EXPECT_TRUE(checkedWhileOff);
    EXPECT_TRUE(mSeen.dontAskEnabled) << "enabled again once autosave is back on";
    EXPECT_TRUE(dialog.GetDontAskAgain()) << "the box kept its earlier state";
    EXPECT_FALSE(dialog.GetTurnOffAutosave());
}

TEST_F(OMAskBeforeAutosaveDialogTest, AGivenSaveButtonTitleReplacesTheButtonsOwn)
{
    OVAskBeforeAutosaveDialog dialog("q", "m", "Save \xD2Pilot\xD3");
    const QString saveTitle = QString::fromUtf8("Save \u201CPilot\u201D");
    // The new caption serves both to record the button and to press it, so the test passes only if
    // the title was converted and the renamed button still gives the save answer.
    AnswerWhenShown(mSeen, saveTitle, saveTitle, nullptr);

    EXPECT_EQ(dialog.Run(), OVAskBeforeAutosaveDlgImp::kSave) << "the renamed button saves";
    EXPECT_EQ(mSeen.saveTitle, saveTitle);
}
