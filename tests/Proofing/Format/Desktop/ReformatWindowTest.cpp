/*
 * Exercises the reformat window as a user would, by clicking its buttons and pressing a key, over
 * a script window with four short paragraphs. The buttons are filled from the script's element
 * list when the dialog is built, so the tests change that list first and construct the dialog
 * afterwards. Clicks go through the controller to the dialog, and the tests read the effect from
 * the script's text, selection and undo manager. The last test runs the dialog modally, where the
 * checks must be queued before the call that blocks.
 */
#include "FormatAssistantTestSupport.h"
#include "OMReformatDialog.h"
#include "OMReformatDialogController.h"
#include "OVElementList.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// Reformat's window over a real script window, driven through its buttons.
class ReformatWindowTest : public FormatAssistantScriptTest
{
protected:
    void BuildFour()
    {
        BuildScript(
            {{kFAAction, "JOHN"}, {kFAAction, "Hello."}, {kFAAction, "ANN"}, {kFAAction, "Bye."}});
        // Two characters into the first paragraph, so that a start from inside a paragraph is what
        // gets tested.
        Select(Start(0) + 2, Start(0) + 2);
    }
    QPushButton& Button(OMReformatDialogController& window, const QString& name)
    {
        // The lookup goes by object name through all descendants, so renaming a button in the
        // window breaks these tests.
        auto* button = window.findChild<QPushButton*>(name);
        EXPECT_NE(button, nullptr) << name.toStdString();
        return *button;
    }
    int TypeOf(std::size_t paragraph) const
    {
        return Text().GetElementTypeAt(OVTextPosition(Start(paragraph)));
    }
};

TEST_F(ReformatWindowTest, TheElementButtonsFollowTheScriptsElements)
{
    BuildFour();
    OVElementList& list = *Text().GetElementList();
    std::vector<OVElement>& elements = list.GetElements();
    // A copy, because elements refers to the script's own list, which is cut down below and
    // restored from here.
    const std::vector<OVElement> all = elements;
    ASSERT_GE(all.size(), 13u);
    // Fewer than twelve: the rest of the buttons are disabled.
    elements.resize(9);
    {
        // The inner scope ends this dialog before the list grows back; the second one is then
        // built from the full list.
        OMReformatDialog dialog(*mWindow);
        OMReformatDialogController& window = *dialog.GetController();
        for (int i = 0; i < OMReformatDialogController::kElementButtons; ++i) {
            SCOPED_TRACE(i);
            QPushButton& button = *window.GetElementButton(i);
            // Object names count from 1 while indexes count from 0: index 0 is elementButton1.
            EXPECT_EQ(button.objectName(), QStringLiteral("elementButton%1").arg(i + 1));
            if (i < static_cast<int>(elements.size())) {
                const OVElement& element = elements[static_cast<std::size_t>(i)];
                EXPECT_TRUE(button.isEnabled());
                EXPECT_EQ(button.text().toStdString(),
                          "[" + element.GetShortcut() + "]" + element.GetDisplayName());
                // The tag is the element's index in the list, not the number in the object name.
                EXPECT_EQ(OMReformatDialogController::GetTag(button), i);
                EXPECT_EQ(button.shortcut(),
                          QKeySequence(QString::fromStdString(element.GetShortcut())));
            } else {
                EXPECT_FALSE(button.isEnabled());
            }
        }
    }
    // A thirteenth element has no button.
    elements = all;
    OMReformatDialog dialog(*mWindow);
    for (int i = 0; i < OMReformatDialogController::kElementButtons; ++i)
        EXPECT_TRUE(dialog.GetController()->GetElementButton(i)->isEnabled()) << i;
    // Twelve element buttons plus next, back, delete and close make 16.
    EXPECT_EQ(dialog.GetController()->findChildren<QPushButton*>().size(), 16);
}

TEST_F(ReformatWindowTest, TheButtonsWalkApplyAndDelete)
{
    BuildFour();
    // One element per key.
    OVElementList& list = *Text().GetElementList();
    // Qt clicks neither of two enabled buttons that share a shortcut, so the list has to be cut
    // before the window sets its keys.
    list.GetElements().resize(9);
    OMReformatDialog dialog(*mWindow);
    OMReformatDialogController& window = *dialog.GetController();
    dialog.Start(Start(0) + 2);
    const int character = list.IndexOfType(OVElement::kCharacterType);
    const int dialogue = list.IndexOfType(OVElement::kDialogueType);

    // A simulated click goes straight to the button, so the window need not be showing yet.
    // Shortcuts work only in an active window, hence the wait for one before the key press.
    QTest::mouseClick(window.GetElementButton(character), Qt::LeftButton);
    EXPECT_EQ(TypeOf(0), OVElement::kCharacterType);
    EXPECT_EQ(Selection(), Paragraph(1, false));
    // The key of an element's button applies it as the click does.
    ASSERT_TRUE(ShowActive(window));
    const std::string key = list.GetElements()[static_cast<std::size_t>(dialogue)].GetShortcut();
    ASSERT_FALSE(key.empty());
    // A button pressed by its key clicks a moment later.
    QTest::keyClick(&window, key[0]);
    // An immediate check would come too early; this runs the event loop until the type changes,
    // for two seconds at most.
    EXPECT_TRUE(QTest::qWaitFor([&] { return TypeOf(1) == OVElement::kDialogueType; }, 2000));
    EXPECT_EQ(Selection(), Paragraph(2, false));

    QTest::mouseClick(&Button(window, QStringLiteral("backButton")), Qt::LeftButton);
    EXPECT_EQ(Selection(), Paragraph(1, false));
    QTest::mouseClick(&Button(window, QStringLiteral("deleteButton")), Qt::LeftButton);
    EXPECT_EQ(AllParagraphs(), (std::vector<std::string>{"JOHN", "ANN", "Bye."}));
    EXPECT_EQ(Selection(), Paragraph(1, false));
    // After the deletion ANN is paragraph 1 of three, so the first click reaches "Bye." and the
    // second passes the end.
    QTest::mouseClick(&Button(window, QStringLiteral("nextButton")), Qt::LeftButton);
    QTest::mouseClick(&Button(window, QStringLiteral("nextButton")), Qt::LeftButton);
    EXPECT_EQ(mDialogs.Factory().mMessages,
              std::vector<std::string>{Main(kOrvaneReformatEndOfScriptStr)});
    EXPECT_EQ(Selection(), Paragraph(0, false));
    Display().GetUndoMgr()->Undo();
    EXPECT_EQ(AllParagraphs(), (std::vector<std::string>{"JOHN", "Hello.", "ANN", "Bye."}));
}

TEST_F(ReformatWindowTest, RunStartsAtTheCaretAndCloseEndsTheRun)
{
    BuildFour();
    Select(Start(2) + 1, Start(2) + 1);
    OVGenericRange<int> shownAtStart;
    // Queued before the run, because the modal loop blocks this function; the lambda fires inside
    // that loop, and its click on the close button lets the run return.
    QTimer::singleShot(0, [&] {
        auto* window = dynamic_cast<OMReformatDialogController*>(QApplication::activeModalWidget());
        ASSERT_NE(window, nullptr);
        shownAtStart = Selection();
        QTest::mouseClick(&Button(*window, QStringLiteral("closeButton")), Qt::LeftButton);
    });
    RunReformatDialog(mWindow.get());
    EXPECT_EQ(shownAtStart, Paragraph(2, false));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // Without a window nothing runs.
    RunReformatDialog(nullptr);
}
