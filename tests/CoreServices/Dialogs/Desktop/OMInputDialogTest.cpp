/*
 * Checks the input dialog in two ways: built and read directly, and run through
 * OVDialogFactory::ShowInputDialog. For the second way WhileShown installs a runner in place of
 * the modal loop; it notes what the dialog shows, then plays the user by typing or pressing
 * buttons. Message boxes go to a presenter that keeps their text and answers at once, so no test
 * waits for a person. The last test sets no runner and goes through the real modal loop.
 */
#include "OMInputDialog.h"

#include "ModalDialogTestSupport.h"
#include "NumberRangeFilter.h"
#include "OMDialogFactory.h"
#include "OMFilteredTextField.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the factory's input dialogs through the test seam and answers their
// message boxes with OK, keeping their texts.
class OMInputDialogTest : public ::testing::Test
{
protected:
    // The presenter captures this fixture and is held by the factory class, not by the instance,
    // so the destructor has to take it out again.
    OMInputDialogTest()
    {
        OVDialogFactory::SetInstance(new OMDialogFactory);
        OMDialogFactory::SetMessageBoxPresenterForTests([this](QMessageBox& box) {
            mMessages.push_back(box.text());
            // True only if the message came up from inside the runner, with the dialog still
            // visible and not yet accepted. Outside the runner mCurrent is null and the answer is
            // false.
            mDialogOpenDuringMessage =
                mCurrent && mCurrent->isVisible() && mCurrent->result() != QDialog::Accepted;
            // The first button stands for the user's answer; a box without buttons gets null.
            return box.buttons().isEmpty() ? nullptr : box.buttons().front();
        });
    }
    ~OMInputDialogTest() override
    {
        // Runner and presenter both point into this fixture, so they are emptied before it goes;
        // otherwise a dialog in a later test would call into a dead object.
        OMInputDialog::SetRunnerForTests({});
        OMDialogFactory::SetMessageBoxPresenterForTests({});
        OVDialogFactory::DeleteInstance();
    }

    // The user's part: what runs while the dialog is up.
    void WhileShown(std::function<void(OMInputDialog&)> act)
    {
        // The runner keeps its own copy of act because it runs after WhileShown has returned.
        // Locals that act takes by reference must live until the dialog call is over. The runner
        // stays in place for further dialogs until it is replaced, which several tests use.
        OMInputDialog::SetRunnerForTests([this, act](OMInputDialog& dialog) {
            mCurrent = &dialog;
            mSeenTitle = dialog.windowTitle();
            mSeenPrompt = dialog.GetPromptField()->text();
            mSeenOKTitle = dialog.GetDefaultButton()->text();
            mSeenModal = dialog.windowModality() == Qt::ApplicationModal;
            // isHidden tells whether the field itself was hidden, whether or not its parent window
            // is on screen.
            mNumberFieldShown = !dialog.GetNumberField()->isHidden();
            mTextFieldShown = !dialog.GetTextField()->isHidden();
            // Everything is noted before act runs, since act may change or close the dialog. The
            // pointer is dropped straight after, as the dialog belongs to the caller.
            act(dialog);
            mCurrent = nullptr;
        });
    }

    static void TypeInto(QLineEdit* field, const char* keys)
    {
        // The keys arrive one by one as key events, so a field's filter sees each character as it
        // would from a user.
        field->setFocus();
        QTest::keyClicks(field, QString::fromLatin1(keys));
    }

    // Texts pile up over the whole test, so a test with several dialogs checks a running total.
    std::vector<QString> mMessages;
    bool mDialogOpenDuringMessage = false;
    OMInputDialog* mCurrent = nullptr;
    QString mSeenTitle;
    QString mSeenPrompt;
    QString mSeenOKTitle;
    bool mSeenModal = false;
    bool mNumberFieldShown = false;
    bool mTextFieldShown = false;
};

TEST_F(OMInputDialogTest, NumberFieldKeepsTheDigitsTypedAndPasted)
{
    const NumberRangeFilter filter({1, 999});
    OMInputDialog dialog(filter);
    OMFilteredTextField* field = dialog.GetNumberField();
    EXPECT_TRUE(dialog.GetTextField()->isHidden());
    EXPECT_FALSE(field->isHidden());
    EXPECT_EQ(field->GetCharacterSet(), QStringLiteral("0123456789"));

    // The letter is dropped as it arrives and the 3 after it still gets in, so 12a3 leaves 123.
    TypeInto(field, "12a3");
    EXPECT_EQ(field->text(), QStringLiteral("123"));

    // A letter typed in the middle vanishes and the caret stays after it.
    field->setCursorPosition(1);
    // The caret stands between 1 and 2 of 123. The x is dropped without moving it, the 9 goes in
    // there, and the caret ends at 2, just after the 9.
    QTest::keyClicks(field, QStringLiteral("x9"));
    EXPECT_EQ(field->text(), QStringLiteral("1923"));
    EXPECT_EQ(field->cursorPosition(), 2);

    field->clear();
    // Pasting brings the whole string in one step instead of key by key. The letters and the space
    // fall out and 4, 5 and 6 close up.
    QApplication::clipboard()->setText(QStringLiteral("ab4c5 6"));
    field->paste();
    EXPECT_EQ(field->text(), QStringLiteral("456"));
    EXPECT_EQ(dialog.GetStringValue(), "456");
}

TEST_F(OMInputDialogTest, FilteredFieldWithoutASetKeepsEverything)
{
    // No character set is given to this field, so letters, digits and the dash all pass.
    OMFilteredTextField field;
    TypeInto(&field, "a1-b");
    EXPECT_EQ(field.text(), QStringLiteral("a1-b"));
}

TEST_F(OMInputDialogTest, OutOfRangeNumberShowsTheLimitsAndKeepsTheDialogOpen)
{
    const NumberRangeFilter filter({1, 999});
    bool stayedOpen = false;
    WhileShown([&](OMInputDialog& dialog) {
        // The dialog opens with 5 in the field. Without clearing it the 0 could join it as 50,
        // which is within range and would be accepted.
        dialog.GetNumberField()->clear();
        TypeInto(dialog.GetNumberField(), "0");
        dialog.GetDefaultButton()->click();
        // Read between the two clicks: the first OK, on 0, must have been refused. The second, on
        // 999, shows that the upper limit itself is accepted.
        stayedOpen = dialog.isVisible() && dialog.result() != QDialog::Accepted;
        dialog.GetNumberField()->clear();
        TypeInto(dialog.GetNumberField(), "999");
        dialog.GetDefaultButton()->click();
    });

    const OVInputDialogResult result =
        OVDialogFactory::ShowInputDialog("Page:", "Go To", "5", "OK", filter, false);

    // Stops the test here if there is no message, since the next line reads the first one.
    ASSERT_EQ(mMessages.size(), 1u);
    EXPECT_EQ(mMessages[0], QStringLiteral("Please enter a value between 1 and 999."));
    EXPECT_TRUE(mDialogOpenDuringMessage);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(result.GetStatus(), OVInputDialogResult::kConfirmed);
    EXPECT_EQ(result.mText, "999");
    EXPECT_EQ(result.GetIntValue(), 999);
}

TEST_F(OMInputDialogTest, EmptyNumberCountsAsZero)
{
    // An empty field counts as 0, which lies outside 1 to 10, so OK brings the message. The runner
    // then returns with the dialog still not accepted, and that comes back as cancelled.
    const NumberRangeFilter outside({1, 10});
    WhileShown([](OMInputDialog& dialog) {
        dialog.GetNumberField()->clear();
        dialog.GetDefaultButton()->click();
    });
    EXPECT_EQ(OVDialogFactory::ShowInputDialog("n", "t", "", "OK", outside, false).GetStatus(),
              OVInputDialogResult::kCancelled);
    EXPECT_EQ(mMessages.size(), 1u);

    // The same runner answers again, but now 0 is within the range: the dialog is confirmed and
    // the message count stays at 1.
    const NumberRangeFilter inside({0, 10});
    const OVInputDialogResult result =
        OVDialogFactory::ShowInputDialog("n", "t", "", "OK", inside, false);
    EXPECT_EQ(result.GetStatus(), OVInputDialogResult::kConfirmed);
    EXPECT_EQ(result.GetIntValue(), 0);
    EXPECT_EQ(mMessages.size(), 1u);
}

TEST_F(OMInputDialogTest, CancelAnswersCancelledWithTheFieldsText)
{
    const Filter filter(Filter::kTextKind, Filter::kNoMaxLength);
    WhileShown([](OMInputDialog& dialog) {
        dialog.GetTextField()->setText(QStringLiteral("half typed"));
        // Escape goes to the dialog itself. The result still carries what the field holds, not the
        // BOB it opened with, so callers must look at the status before using the text.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    OVInputDialogResult result =
        OVDialogFactory::ShowInputDialog("Name:", "Insert", "BOB", "Insert", filter, false);
    EXPECT_EQ(result.GetStatus(), OVInputDialogResult::kCancelled);
    EXPECT_EQ(result.mText, "half typed");

    // A refused number does not stop the Cancel button either.
    const NumberRangeFilter numbers({1, 9});
    WhileShown([](OMInputDialog& dialog) {
        // Cancel is found by its label. The initial 42 lies outside 1 to 9, yet no message
        // appears, because the range is checked on OK and not on Cancel.
        for (QPushButton* button : dialog.findChildren<QPushButton*>())
            if (button->text() == QStringLiteral("Cancel"))
                button->click();
    });
    result = OVDialogFactory::ShowInputDialog("n", "t", "42", "OK", numbers, false);
    EXPECT_EQ(result.GetStatus(), OVInputDialogResult::kCancelled);
    EXPECT_EQ(result.mText, "42");
    EXPECT_TRUE(mMessages.empty());
}

TEST_F(OMInputDialogTest, TextDialogReturnsAnyTextUnchanged)
{
    const Filter filter(Filter::kTextKind, Filter::kNoMaxLength);
    // The last string holds Mac Roman bytes for curly quotes and an accented e, which must survive
    // the way into the field and back. It is written in two pieces because C, a and f are hex
    // digits and would otherwise be read as part of the escape.
    for (const std::string& text : {std::string(), std::string("12a3 & <b>"),
                                    std::string("\xD2"
                                                "Caf\x8E\xD3")}) {
        SCOPED_TRACE(text);
        WhileShown([](OMInputDialog& dialog) { dialog.GetDefaultButton()->click(); });
        const OVInputDialogResult result =
            OVDialogFactory::ShowInputDialog("Type:", "New Type", text, "OK", filter, false);
        EXPECT_TRUE(mTextFieldShown);
        EXPECT_FALSE(mNumberFieldShown);
        EXPECT_EQ(result.GetStatus(), OVInputDialogResult::kConfirmed);
        EXPECT_EQ(result.mText, text);
    }
    EXPECT_TRUE(mMessages.empty());
}

TEST_F(OMInputDialogTest, ShowsPromptWithoutAmpersandsTitleAndButton)
{
    const Filter filter(Filter::kTextKind, Filter::kNoMaxLength);
    // This runner answers both dialogs below, and the second one overwrites the noted titles.
    WhileShown([](OMInputDialog& dialog) { dialog.GetDefaultButton()->click(); });
    OVDialogFactory::ShowInputDialog("&Scene number \xD2"
                                     "A\xD3:",
                                     "Renumber & Lock", "", "&Set", filter, false);
    EXPECT_EQ(mSeenPrompt, QString::fromUtf8("Scene number \u201CA\u201D:"));
    // Only the prompt loses its '&'.
    EXPECT_EQ(mSeenTitle, QStringLiteral("Renumber & Lock"));
    EXPECT_EQ(mSeenOKTitle, QStringLiteral("&Set"));
    EXPECT_TRUE(mSeenModal);

    OVDialogFactory::ShowInputDialog("p", "t", "", "", filter, false);
    EXPECT_EQ(mSeenOKTitle, QStringLiteral("OK")) << "an empty title keeps the button's own";
}

TEST_F(OMInputDialogTest, InitialTextGoesIntoTheShownFieldAsGiven)
{
    const NumberRangeFilter filter({1, 999});
    OMInputDialog dialog(filter);
    // The filter decided which field is shown, and the text goes into that one alone; the hidden
    // field stays empty.
    dialog.SetStringValue("42");
    EXPECT_EQ(dialog.GetNumberField()->text(), QStringLiteral("42"));
    EXPECT_TRUE(dialog.GetTextField()->text().isEmpty());

    const Filter text(Filter::kTextKind, Filter::kNoMaxLength);
    OMInputDialog textDialog(text);
    // The byte 8E is turned into the Unicode accented e for display and back into the same byte
    // when read.
    textDialog.SetStringValue("Caf\x8E");
    EXPECT_EQ(textDialog.GetTextField()->text(), QString::fromUtf8("Caf\u00E9"));
    EXPECT_EQ(textDialog.GetStringValue(), "Caf\x8E");
}

// The real modal loop, answered from a timer: Return presses OK.
TEST_F(OMInputDialogTest, ModalRunEndsWithReturnOnAnAcceptedValue)
{
    // The timer has to be set up before ShowInputDialog, which does not return until the dialog
    // closes.
    const NumberRangeFilter filter({1, 999});
    WhenModalShown([](QWidget* shown) {
        auto* dialog = dynamic_cast<OMInputDialog*>(shown);
        if (!dialog)
            return;
        QLineEdit* field = dialog->GetNumberField();
        // Selecting the initial 1 lets the typed keys replace it; otherwise the result could be
        // 1123 instead of 123.
        field->selectAll();
        QTest::keyClicks(field, QStringLiteral("12a3"));
        QTest::keyClick(field, Qt::Key_Return);
    });
    const OVInputDialogResult result =
        OVDialogFactory::ShowInputDialog("Page:", "Go To", "1", "OK", filter, false);
    EXPECT_EQ(result.GetStatus(), OVInputDialogResult::kConfirmed);
    EXPECT_EQ(result.GetIntValue(), 123);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

} // namespace
