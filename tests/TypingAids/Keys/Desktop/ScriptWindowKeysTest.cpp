#include "OMNavigationKeyHandlerFactory.h"
#include "OMQuireTextPP.h"
#include "OMQuireTextView.h"
#include "OMQuireTextViewController.h"
#include "OMTextView.h"
#include "OVDocumentRangeSpec.h"
#include "OVDualDialogueExpander.h"
#include "OVElement.h"
#include "OVEmbeddedRef.h"
#include "OVMemObject.h"
#include "OVOStream.h"
#include "OVQuireScrapText.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptMouseActionRunner.h"
#include "OVScriptPaneKeyHandlerFactoryMaker.h"
#include "OVTextPosition.h"
#include "OVToggleDualDialogueCommand.h"
#include "OVUndoMgr.h"
#include "PlatformDocumentTestSupport.h"
#include "QuickClickTestSupport.h"
#include "TextViewTestSupport.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeySequence>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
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

    // Replaces the script by the paragraphs, each in the element of its
    // type, the last one without a return after it; no undo history.
    void SetScript(const std::vector<std::pair<int, std::string>>& paragraphs)
    {
        std::string bytes;
        for (const auto& paragraph : paragraphs)
            bytes += (&paragraph == &paragraphs.front() ? "" : "\r") + paragraph.second;
        mText->ReplaceText(bytes, OVRangeSpec(0, mText->GetLength()), false, false);
        auto* script = dynamic_cast<OVScript*>(mText->GetScript());
        std::int32_t start = 0;
        for (const auto& paragraph : paragraphs) {
            script->SetElementType(paragraph.first, OVRangeSpec(start, start), true);
            start += static_cast<std::int32_t>(paragraph.second.size()) + 1;
        }
        mText->GetUndoMgr()->Clear();
        Caret(0);
    }
    // Puts the caret at the offset, as a click there would.
    void Caret(std::int32_t offset)
    {
        mView->GetDisplayPane().SetSelection(OVRangeSpec(offset), false);
    }
    // The text as stored: its bytes and their style runs and paragraph
    // formats, as the text copies them.
    std::string StoredForm() const
    {
        const std::unique_ptr<OVQuireScrapText> scrap =
            mText->CopyToNewScrap(OVRangeSpec(0, mText->GetLength()));
        OVMemObject bytes(256, 256);
        {
            OVOStream stream(bytes);
            stream.WriteObject(*scrap);
        }
        return std::string(bytes.GetData(), static_cast<std::size_t>(bytes.GetLength()));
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

// Keys typed after a paste (F4, as Edit > Paste runs it) go on after the
// pasted text, whether a word went into a paragraph or a whole paragraph
// came in after the caret's.
TEST_F(ScriptWindowKeys, KeysAfterAPasteFollowThePastedText)
{
    const struct
    {
        int copyStart, copyEnd, caret;
        ScriptParagraphs expected;
    } cases[] = {
        {4, 7, 7, {{OVElement::kActionType, "One two twoZ"}}},
        {0, 7, 7, {{OVElement::kActionType, "One two"}, {OVElement::kActionType, "One twoZ"}}},
    };
    OpenNewScript();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected.back().second);
        SetScript({{OVElement::kActionType, "One two"}});
        mView->GetDisplayPane().SetSelection(OVRangeSpec(c.copyStart, c.copyEnd), false);
        Key(Qt::Key_F3);
        Caret(c.caret);
        Key(Qt::Key_F4);
        Type("Z");
        EXPECT_EQ(Paragraphs(), c.expected);
    }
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

// Ctrl+Home and Ctrl+End put the caret at the start and end of the script;
// with Shift they extend the selection from where it was.
TEST_F(ScriptWindowKeys, CtrlHomeAndEndGoToTheScriptsEnds)
{
    OpenNewScript();
    Type("int. house - day");
    Key(Qt::Key_Return);
    Type("John enters.");
    const std::int32_t length = mText->GetLength();
    const std::int32_t middle = 20;
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        OVGenericRange<int> selection;
    };
    const Case cases[] = {
        {Qt::Key_Home, Qt::ControlModifier, {0, 0}},
        {Qt::Key_End, Qt::ControlModifier, {length, length}},
        {Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier, {0, middle}},
        {Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier, {middle, length}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selection.mStart);
        SCOPED_TRACE(c.selection.mEnd);
        mView->GetDisplayPane().SetSelection(OVRangeSpec(middle), false);
        Key(c.key, c.modifiers);
        EXPECT_EQ(mText->GetSelection(), c.selection);
    }
}

// On a script of several pages Ctrl+End and Ctrl+Home also bring the view
// to the script's end and back to its top, with and without Shift.
TEST_F(ScriptWindowKeys, CtrlHomeAndEndScrollToTheScriptsEnds)
{
    OpenNewScript();
    ScriptParagraphs scenes;
    for (int i = 1; i <= 12; ++i) {
        scenes.emplace_back(OVElement::kSceneHeadingType, "INT. BOAT HOUSE - NIGHT");
        scenes.emplace_back(OVElement::kActionType,
                            "Rain hammers the roof. Peter stands at the window, staring out.");
        scenes.emplace_back(OVElement::kCharacterType, "ANNA");
        scenes.emplace_back(OVElement::kDialogueType,
                            "Nobody drowns in a boat house. Not tonight, not ever, not while I "
                            "am here to keep the lamps lit and the doors shut.");
    }
    SetScript(scenes);
    ASSERT_GE(mText->GetPageCount(true), 3);
    const std::int32_t length = mText->GetLength();
    const std::int32_t middle = length / 2;
    // The caret's line lies wholly in the view (both in page units at 100 %).
    auto shown = [this](std::int32_t offset) {
        const OVGenericRect<int> caret = mText->GetCharRect(OVTextPosition(offset));
        const int top = mText->GetScrollPosition().mY;
        return caret.mY >= top && caret.mY + caret.mHeight <= top + mText->GetViewBounds().mHeight;
    };
    struct Case
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        std::int32_t shownOffset;
    };
    const Case cases[] = {
        {Qt::Key_End, Qt::ControlModifier, length},
        {Qt::Key_Home, Qt::ControlModifier, 0},
        {Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier, length},
        {Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shownOffset);
        // From the middle, the view showing it.
        Caret(middle);
        mText->ScrollToCaret();
        QApplication::processEvents();
        ASSERT_FALSE(shown(c.shownOffset));
        Key(c.key, c.modifiers);
        QApplication::processEvents();
        EXPECT_TRUE(shown(c.shownOffset));
        if (c.shownOffset == 0) {
            EXPECT_EQ(mText->GetScrollPosition().mY, 0);
        }
    }
}

// A Parenthetical that comes with its brackets takes a typed "(" at its
// start and ")" at its end as the brackets it has.
TEST_F(ScriptWindowKeys, TypedBracketsOfAParentheticalAreNotDoubled)
{
    OpenNewScript();
    Type("a");
    Key(Qt::Key_Return);
    Key(Qt::Key_Tab);
    Type("anna");
    Key(Qt::Key_Tab);
    ASSERT_EQ(Paragraphs().back(),
              std::make_pair(int(OVElement::kParentheticalType), std::string("()")));
    Type("(quietly)");
    EXPECT_EQ(Paragraphs().back(),
              std::make_pair(int(OVElement::kParentheticalType), std::string("(quietly)")));
    EXPECT_EQ(mText->GetSelection().mStart, mText->GetLength());
    // Brackets typed inside the text are the writer's own.
    mView->GetDisplayPane().SetSelection(OVRangeSpec(mText->GetLength() - 1), false);
    Type(" (softly)");
    EXPECT_EQ(Paragraphs().back(), std::make_pair(int(OVElement::kParentheticalType),
                                                  std::string("(quietly (softly))")));
}

// With revision mode on, what is typed into an Action paragraph keeps the
// case it was typed in, however the caret came there.
TEST_F(ScriptWindowKeys, RevisionModeKeepsTheTypedCaseOfAnAction)
{
    OpenNewScript();
    mText->GetTextData().mRevisionMgr.SetRevisionMode(true);
    mText->ReselectInsertionPoint();
    Type("int. house - day");
    Key(Qt::Key_Return);
    Type("John enters.");
    Key(Qt::Key_Return);
    Key(Qt::Key_Tab);
    Type("john");
    Key(Qt::Key_Return);
    Type("Hi.");
    Key(Qt::Key_Return);
    Key(Qt::Key_Return);
    Type("He sits.");
    const ScriptParagraphs paragraphs = Paragraphs();
    ASSERT_EQ(paragraphs.size(), 5u);
    EXPECT_EQ(paragraphs[1],
              std::make_pair(int(OVElement::kActionType), std::string("John enters.")));
    EXPECT_EQ(paragraphs[4], std::make_pair(int(OVElement::kActionType), std::string("He sits.")));
    // Typed into the middle of an action, and at its end.
    mView->GetDisplayPane().SetSelection(OVRangeSpec(mText->GetLength() - 1), false);
    Type(" down");
    Key(Qt::Key_End);
    Type(" Then stands.");
    EXPECT_EQ(Paragraphs().back(), std::make_pair(int(OVElement::kActionType),
                                                  std::string("He sits down. Then stands.")));
}

// Selecting a paragraph's text with Home and End and deleting it empties
// that paragraph only: at the first and the last paragraph, in every
// element, and in an empty script, where nothing changes.
TEST_F(ScriptWindowKeys, DeletingAParagraphsSelectedTextLeavesTheOthersWhole)
{
    OpenNewScript();
    const ScriptParagraphs script = {
        {OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
        {OVElement::kActionType, "Anna waits."},
        {OVElement::kCharacterType, "ANNA"},
        {OVElement::kParentheticalType, "(quietly)"},
        {OVElement::kDialogueType, "Hi there."},
        {OVElement::kTransitionType, "CUT TO:"},
        {OVElement::kShotType, "ANGLE ON ANNA"},
        {OVElement::kGeneralType, "The end."},
    };
    const struct
    {
        const char* name;
        std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>> keys;
    } sequences[] = {
        {"End, Shift+Home, BackSpace",
         {{Qt::Key_End, {}}, {Qt::Key_Home, Qt::ShiftModifier}, {Qt::Key_Backspace, {}}}},
        {"End, Shift+Home, Delete",
         {{Qt::Key_End, {}}, {Qt::Key_Home, Qt::ShiftModifier}, {Qt::Key_Delete, {}}}},
        {"Home, Shift+End, BackSpace",
         {{Qt::Key_Home, {}}, {Qt::Key_End, Qt::ShiftModifier}, {Qt::Key_Backspace, {}}}},
        {"Home, Shift+End, Delete",
         {{Qt::Key_Home, {}}, {Qt::Key_End, Qt::ShiftModifier}, {Qt::Key_Delete, {}}}},
    };
    for (const auto& sequence : sequences) {
        SCOPED_TRACE(sequence.name);
        // Each paragraph in turn, the first and the last among them.
        for (std::size_t target = 0; target < script.size(); ++target) {
            SCOPED_TRACE(script[target].second);
            SetScript(script);
            std::int32_t start = 0;
            for (std::size_t i = 0; i < target; ++i)
                start += static_cast<std::int32_t>(script[i].second.size()) + 1;
            Caret(start + 1);
            for (const auto& [key, modifiers] : sequence.keys)
                Key(key, modifiers);
            ScriptParagraphs expected = script;
            expected[target].second.clear();
            EXPECT_EQ(Paragraphs(), expected);
        }
        // An empty script stays one empty paragraph.
        SetScript({{OVElement::kActionType, ""}});
        for (const auto& [key, modifiers] : sequence.keys)
            Key(key, modifiers);
        EXPECT_EQ(Paragraphs(), (ScriptParagraphs{{OVElement::kActionType, ""}}));
    }
}

namespace {

// A key a writer may press anywhere, with the paragraphs it may open.
struct WalkKey
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    char typed;          // a character key's character
    int mayAdd;          // paragraphs it may open
    bool moves;          // only moves the caret or the selection
    bool deletesAtCaret; // may take one break next to an empty selection
};

const WalkKey kWalkKeys[] = {
    {Qt::Key_A, {}, 'a', 0, false, false},
    {Qt::Key_B, Qt::ShiftModifier, 'B', 0, false, false},
    {Qt::Key_Space, {}, ' ', 0, false, false},
    {Qt::Key_ParenLeft, {}, '(', 0, false, false},
    {Qt::Key_ParenRight, {}, ')', 0, false, false},
    {Qt::Key_Period, {}, '.', 0, false, false},
    {Qt::Key_Return, {}, 0, 1, false, false},
    {Qt::Key_Return, Qt::ShiftModifier, 0, 0, false, false},
    {Qt::Key_Tab, {}, 0, 1, false, false},
    {Qt::Key_Backtab, Qt::ShiftModifier, 0, 1, false, false},
    {Qt::Key_Backspace, {}, 0, 0, false, true},
    {Qt::Key_Backspace, Qt::AltModifier, 0, 0, false, true},
    {Qt::Key_Delete, {}, 0, 0, false, true},
    {Qt::Key_Home, {}, 0, 0, true, false},
    {Qt::Key_End, {}, 0, 0, true, false},
    {Qt::Key_Home, Qt::ShiftModifier, 0, 0, true, false},
    {Qt::Key_End, Qt::ShiftModifier, 0, 0, true, false},
    {Qt::Key_Home, Qt::ControlModifier, 0, 0, true, false},
    {Qt::Key_End, Qt::ControlModifier, 0, 0, true, false},
    {Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier, 0, 0, true, false},
    {Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier, 0, 0, true, false},
    {Qt::Key_Left, {}, 0, 0, true, false},
    {Qt::Key_Right, {}, 0, 0, true, false},
    {Qt::Key_Up, {}, 0, 0, true, false},
    {Qt::Key_Down, {}, 0, 0, true, false},
    {Qt::Key_Left, Qt::ShiftModifier, 0, 0, true, false},
    {Qt::Key_Right, Qt::ShiftModifier, 0, 0, true, false},
    {Qt::Key_Up, Qt::ShiftModifier, 0, 0, true, false},
    {Qt::Key_Down, Qt::ShiftModifier, 0, 0, true, false},
    {Qt::Key_Right, Qt::AltModifier | Qt::ShiftModifier, 0, 0, true, false},
};

} // namespace

// A seeded walk of random keys and clicks over a two-page script: no key
// takes more paragraph breaks than it selects, keys that move change no
// text, and undoing every step gives back the script as it was, byte for
// byte, with its elements and style runs.
TEST_F(ScriptWindowKeys, ARandomKeyWalkUndoesBackToTheSameScript)
{
    OpenNewScript();
    ScriptParagraphs script;
    for (int scene = 1; scene <= 8; ++scene) {
        const std::string n = std::to_string(scene);
        script.insert(script.end(),
                      {{OVElement::kSceneHeadingType, "INT. ROOM " + n + " - DAY"},
                       {OVElement::kActionType, "Anna crosses the room and sits down by the "
                                                "window, where the light falls on the table."},
                       {OVElement::kCharacterType, "ANNA"},
                       {OVElement::kParentheticalType, "(quietly)"},
                       {OVElement::kDialogueType, "I waited for you all day. Where were you?"},
                       {OVElement::kCharacterType, "BEN"},
                       {OVElement::kDialogueType, "Out."},
                       {OVElement::kTransitionType, "CUT TO:"}});
    }
    SetScript(script);
    ASSERT_GE(mText->GetPageCount(true), 2);
    const ScriptParagraphs startParagraphs = Paragraphs();
    const std::string startForm = StoredForm();
    OVUndoMgr& undo = *mText->GetUndoMgr();

    std::mt19937 random(20261214);
    constexpr int kSteps = 1000;
    std::string walked;
    for (int step = 0; step < kSteps; ++step) {
        const std::string before = mText->GetText(OVRangeSpec(0, mText->GetLength()), false, false);
        const OVGenericRange<int> selection = mText->GetSelection();
        const auto breaks =
            std::count(before.begin() + selection.mStart, before.begin() + selection.mEnd, '\r');
        if (random() % 8 == 0) {
            const auto offset = static_cast<std::int32_t>(random() % (before.size() + 1));
            Caret(offset);
            walked += " click" + std::to_string(offset);
            continue;
        }
        const WalkKey& key = kWalkKeys[random() % std::size(kWalkKeys)];
        walked += " " + std::to_string(&key - kWalkKeys);
        if (key.typed != 0)
            QTest::keyClick(mView, key.typed, key.modifiers);
        else
            Key(key.key, key.modifiers);
        const std::string after = mText->GetText(OVRangeSpec(0, mText->GetLength()), false, false);
        if (key.moves) {
            ASSERT_EQ(after, before) << "step " << step << ":" << walked;
            continue;
        }
        const auto paragraphsBefore = std::count(before.begin(), before.end(), '\r');
        const auto paragraphsAfter = std::count(after.begin(), after.end(), '\r');
        const auto mayLose =
            breaks + (key.deletesAtCaret && selection.mStart == selection.mEnd ? 1 : 0);
        ASSERT_GE(paragraphsAfter, paragraphsBefore - mayLose) << "step " << step << ":" << walked;
        ASSERT_LE(paragraphsAfter, paragraphsBefore + key.mayAdd)
            << "step " << step << ":" << walked;
        // The walk keeps to about two pages.
        if (after.size() > before.size() && mText->GetLength() > 6000)
            undo.Undo();
    }

    while (undo.CanUndo())
        undo.Undo();
    EXPECT_EQ(Paragraphs(), startParagraphs);
    EXPECT_TRUE(StoredForm() == startForm);
}

// A double click on a dual-dialogue block in the script view gives back its
// speeches as ordinary paragraphs, as one undo step.
TEST_F(ScriptWindowKeys, DoubleClickingADualDialogueBlockExpandsIt)
{
    // Installed as the program installs it.
    struct StExpanderInstalled
    {
        StExpanderInstalled() { OVScriptMouseActionRunner::Install(&mExpander); }
        ~StExpanderInstalled() { OVScriptMouseActionRunner::Install(nullptr); }
        OVDualDialogueExpander mExpander;
    } installed;
    OpenNewScript();
    const ScriptParagraphs speeches = {
        {OVElement::kActionType, "They meet."}, {OVElement::kCharacterType, "BOB"},
        {OVElement::kDialogueType, "Hello."},   {OVElement::kCharacterType, "ANN"},
        {OVElement::kDialogueType, "Hi."},      {OVElement::kActionType, "They leave."}};
    SetScript(speeches);
    Caret(12);
    OVToggleDualDialogueCommand(mText).Execute();
    std::int32_t block = -1;
    for (std::int32_t at = 0; at < mText->GetLength() && block < 0; ++at)
        if (mText->GetEmbeddedRefAt(at).GetType() == OVEmbeddedRef::kDualDialogue)
            block = at;
    ASSERT_GE(block, 0);
    const ScriptParagraphs joined = Paragraphs();
    ASSERT_LT(joined.size(), speeches.size());
    const int steps = mText->GetUndoMgr()->GetUndoCount();

    QApplication::processEvents();
    const OVGenericRect<int> item = mText->GetCharRect(OVTextPosition(block));
    const QPoint point(item.mX + 4, item.mY + item.mHeight / 2);
    QTest::mouseClick(mView, Qt::LeftButton, Qt::NoModifier, point);
    // The second press of a double click, as the window system sends it.
    FollowClickQuickly();
    QTest::mouseDClick(mView, Qt::LeftButton, Qt::NoModifier, point);
    QTest::mouseRelease(mView, Qt::LeftButton, Qt::NoModifier, point);
    EXPECT_EQ(Paragraphs(), speeches);
    EXPECT_EQ(mText->GetUndoMgr()->GetUndoCount(), steps + 1);
}
