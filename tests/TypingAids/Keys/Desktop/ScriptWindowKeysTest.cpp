#include "OMNavigationKeyHandlerFactory.h"
#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OMQuireTextViewController.h"
#include "OMTextView.h"
#include "OVDocumentRangeSpec.h"
#include "OVElement.h"
#include "OVSPText.h"
#include "OVScriptPaneKeyHandlerFactoryMaker.h"
#include "OVTextPosition.h"
#include "OVUndoMgr.h"
#include "PlatformDocumentTestSupport.h"
#include "TextViewTestSupport.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A new script in the real script window, with the typing aids' keys
// installed as the program installs them; everything is typed through the
// focused text view.
class ScriptWindowKeys : public DocumentWindowTest
{
protected:
    // The caret keys move as the program's panes move them.
    ScriptWindowKeys()
    {
        OVScriptPaneKeyHandlerFactoryMaker::Install(
            [] { return new OMNavigationKeyHandlerFactory; });
    }
    ~ScriptWindowKeys() override { OVScriptPaneKeyHandlerFactoryMaker::Remove(); }

    // Opens the new script's window, active, with the caret in its view.
    void OpenNewScript()
    {
        OMNSDocument& host = NewScript(true);
        mText = Script(host).GetQuireDocument()->GetSPText();
        mWindow = &Window(host);
        ASSERT_TRUE(ShowActive(*mWindow->GetNSWindow()));
        mView =
            dynamic_cast<OMTextView&>(*mWindow->GetPane(1)).GetTextController()->GetQuireTextView();
        mView->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(QTest::qWaitFor([this] { return mView->hasFocus(); }));
    }

    void Type(const char* text) { TypeKeys(mView, QString::fromUtf8(text)); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(mView, key, modifiers);
    }

    // Each paragraph's element type and text, the case of its element
    // applied.
    std::vector<std::pair<int, std::string>> Paragraphs() const
    {
        std::vector<std::pair<int, std::string>> paragraphs;
        const std::string all = mText->GetText(OVDocumentRangeSpec(), true, false);
        std::size_t start = 0;
        while (start <= all.size()) {
            std::size_t end = all.find('\r', start);
            if (end == std::string::npos)
                end = all.size();
            paragraphs.emplace_back(mText->GetElementTypeAt(static_cast<std::int32_t>(start)),
                                    all.substr(start, end - start));
            if (end == all.size())
                break;
            start = end + 1;
        }
        return paragraphs;
    }

    OVSPText* mText = nullptr;
    OMSPWindow* mWindow = nullptr;
    OMQuireTextView* mView = nullptr;
};

using ScriptParagraphs = std::vector<std::pair<int, std::string>>;

// Return and Tab lead from element to element as a writer types a scene.
TEST_F(ScriptWindowKeys, ReturnAndTabTypeASceneElementByElement)
{
    OpenNewScript();
    Type("int. house - day");
    Key(Qt::Key_Return);
    Type("John enters.");
    Key(Qt::Key_Return);
    Key(Qt::Key_Tab);
    Type("john");
    Key(Qt::Key_Return);
    Type("Hello.");
    EXPECT_EQ(Paragraphs(), (ScriptParagraphs{{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                                              {OVElement::kActionType, "John enters."},
                                              {OVElement::kCharacterType, "JOHN"},
                                              {OVElement::kDialogueType, "Hello."}}));
}

// Tab after a cue with text opens a Parenthetical, as one undo step; Shift+
// Tab in the middle of a paragraph, Return inside a cue and Ctrl+Tab do
// nothing.
TEST_F(ScriptWindowKeys, TabOpensAParentheticalAsOneStepAndRefusedKeysDoNothing)
{
    OpenNewScript();
    Type("a");
    Key(Qt::Key_Return);
    Key(Qt::Key_Tab);
    Type("john");
    const ScriptParagraphs typed = Paragraphs();
    ASSERT_EQ(typed.back(), std::make_pair(int(OVElement::kCharacterType), std::string("JOHN")));

    // Inside "JOHN": Return, Shift+Tab and Ctrl+Tab change nothing.
    mText->SetSelection(OVRangeSpec(mText->GetLength() - 2), false);
    mView->GetDisplayPane().SyncSelection();
    Key(Qt::Key_Return);
    Key(Qt::Key_Backtab, Qt::ShiftModifier);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(Paragraphs(), typed);

    OVUndoMgr& undo = *mText->GetUndoMgr();
    mText->SetSelection(OVRangeSpec(mText->GetLength()), false);
    mView->GetDisplayPane().SyncSelection();
    const int steps = undo.GetUndoCount();
    Key(Qt::Key_Tab);
    ScriptParagraphs withParenthetical = typed;
    withParenthetical.emplace_back(OVElement::kParentheticalType, "()");
    const ScriptParagraphs afterTab = Paragraphs();
    ASSERT_EQ(afterTab.size(), typed.size() + 1);
    EXPECT_EQ(afterTab.back().first, OVElement::kParentheticalType);
    EXPECT_EQ(undo.GetUndoCount(), steps + 1);
    undo.Undo();
    EXPECT_EQ(Paragraphs(), typed);
}

// Alt+1 and Alt+Shift+1 (the US "!") run the new script's macros; Alt with
// Delete is no macro key.
TEST_F(ScriptWindowKeys, AltDigitsRunTheMacros)
{
    OpenNewScript();
    Type("a");
    Key(Qt::Key_Return);
    ASSERT_EQ(Paragraphs().back(), std::make_pair(int(OVElement::kActionType), std::string()));
    Key(Qt::Key_1, Qt::AltModifier);
    EXPECT_EQ(Paragraphs().back(),
              std::make_pair(int(OVElement::kSceneHeadingType), std::string("INT. ")));

    Type("house");
    Key(Qt::Key_Return);
    Key(Qt::Key_Exclam, Qt::AltModifier | Qt::ShiftModifier);
    const ScriptParagraphs paragraphs = Paragraphs();
    ASSERT_GE(paragraphs.size(), 4u);
    EXPECT_EQ(paragraphs[paragraphs.size() - 2],
              std::make_pair(int(OVElement::kTransitionType), std::string("CUT TO:")));
    EXPECT_EQ(paragraphs.back(), std::make_pair(int(OVElement::kSceneHeadingType), std::string()));
    EXPECT_EQ(mText->GetSelection().mStart, mText->GetLength());

    const ScriptParagraphs before = Paragraphs();
    Key(Qt::Key_Delete, Qt::AltModifier);
    EXPECT_EQ(Paragraphs(), before);
}

// Ctrl+2 makes an empty Scene Heading an Action even where a menu item
// holds the shortcut; Ctrl+X and Ctrl+Z, which the pane leaves, reach
// their menu items and type nothing.
TEST_F(ScriptWindowKeys, CtrlTwoChangesTheElementBeforeAnyMenuShortcut)
{
    OpenNewScript();
    std::vector<std::string> ran;
    QWidget* window = mWindow->GetNSWindow();
    std::vector<std::unique_ptr<QAction>> items;
    for (const auto& [name, keys] : {std::make_pair("2", QKeySequence(Qt::CTRL | Qt::Key_2)),
                                     std::make_pair("X", QKeySequence(Qt::CTRL | Qt::Key_X)),
                                     std::make_pair("Z", QKeySequence(Qt::CTRL | Qt::Key_Z))}) {
        items.push_back(std::make_unique<QAction>(QString::fromLatin1(name), window));
        items.back()->setShortcut(keys);
        const std::string ranName = name;
        QObject::connect(items.back().get(), &QAction::triggered,
                         [&ran, ranName] { ran.push_back(ranName); });
        window->addAction(items.back().get());
    }
    ASSERT_EQ(Paragraphs().front().first, OVElement::kSceneHeadingType);
    Key(Qt::Key_2, Qt::ControlModifier);
    EXPECT_EQ(Paragraphs().front().first, OVElement::kActionType);
    EXPECT_TRUE(ran.empty());

    Type("a");
    Key(Qt::Key_X, Qt::ControlModifier);
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(ran, (std::vector<std::string>{"X", "Z"}));
    EXPECT_EQ(Paragraphs().front().second, "a");
}

// A drag from a Scene Heading carries its text in capitals; dropped in the
// same window it moves, one undo step putting it back.
TEST_F(ScriptWindowKeys, DraggingAHeadingCarriesItsCaseAndMovesAsOneStep)
{
    OpenNewScript();
    Type("int. a");
    Key(Qt::Key_Return);
    Type("Bob runs home.");
    OMQuireTextPP& pane = mView->GetDisplayPane();
    pane.SetSelection(OVRangeSpec(0, 6), false);
    const std::unique_ptr<QMimeData> data(mView->MakeDragData());
    EXPECT_EQ(data->text(), QStringLiteral("INT. A"));
    mView->DragEnded(Qt::CopyAction);

    const ScriptParagraphs typed = Paragraphs();
    const std::int32_t runs = 11;
    pane.SetSelection(OVRangeSpec(runs, runs + 4), false);
    const std::unique_ptr<QMimeData> word(mView->MakeDragData());
    // Before the full stop of "home.".
    const OVGenericRect<int> stop = mText->GetCharRect(OVTextPosition(runs + 9));
    const QPoint point(stop.mX + 1, stop.mY + stop.mHeight / 2);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(point, actions, word.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mView, &enter);
    QDragMoveEvent move(point, actions, word.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mView, &move);
    QDropEvent drop(point, actions, word.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(mView, &drop);
    ASSERT_TRUE(drop.isAccepted());
    mView->DragEnded(Qt::MoveAction);
    EXPECT_EQ(Paragraphs().back().second, "Bob home runs.");
    mText->GetUndoMgr()->Undo();
    EXPECT_EQ(Paragraphs(), typed);
}

// Shift+Home on a cue selects the cue's text and no more: BackSpace then
// empties the cue and leaves the speech before it whole, in its element.
TEST_F(ScriptWindowKeys, ShiftHomeOnACueSelectsOnlyItsText)
{
    OpenNewScript();
    Type("a");
    Key(Qt::Key_Return);
    Key(Qt::Key_Tab);
    Type("bob");
    Key(Qt::Key_Return);
    Type("Hi there.");
    Key(Qt::Key_Return);
    Key(Qt::Key_Tab);
    Type("ANNA");
    ScriptParagraphs expected = Paragraphs();
    ASSERT_EQ(expected.back(), std::make_pair(int(OVElement::kCharacterType), std::string("ANNA")));
    ASSERT_EQ(expected[expected.size() - 2],
              std::make_pair(int(OVElement::kDialogueType), std::string("Hi there.")));
    const std::int32_t cueStart = mText->GetLength() - 4;
    Key(Qt::Key_End);
    Key(Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(mText->GetSelection(), OVGenericRange<int>(cueStart, cueStart + 4));
    Key(Qt::Key_Backspace);
    expected.back().second.clear();
    EXPECT_EQ(Paragraphs(), expected);
}
