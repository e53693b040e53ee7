/*
 * Presses keys on the text of a script and checks what becomes of its paragraphs, their elements,
 * the caret, the undo stack and the beeps. Build lays out paragraphs and a selection, then clears
 * the undo stack and the beep count, so that later readings come from the key or macro under test.
 * Press sends one key event through KeyDown, while RunMacro is called directly where the typed
 * alias or the insertion itself matters. Recording fakes for dialogs, the completion pop-up and
 * the alias expansion show who saw a key and in what order.
 */
#include "OMUserLiason.h"
#include "OVDialogFactory.h"
#include "OVEmbeddedRef.h"
#include "OVFontDesc.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVMacroHandler.h"
#include "OVMacroObject.h"
#include "OVOrvaneStrings.h"
#include "OVQuireUndo.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVScribefillHandoff.h"
#include "OVScript.h"
#include "OVStringResourceMgr.h"
#include "OVTextKeyEvent.h"
#include "OVTextMouseEvent.h"
#include "OVUndoMgr.h"
#include "QuireDocuments.h"
#include "QuireGlobals.h"
#include "ScriptTestSupport.h"
#include "StFakeDialogFactory.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr int kKeysTestBackspaceKey = 0x20005;
constexpr int kForwardDeleteKey = 0x20006;
constexpr std::int32_t kAllCaps = 0x8000;

using Paragraphs = std::vector<std::pair<int, std::string>>;

// Filled by position in the cases below, in the order Command, Option, Shift: {true, false, true}
// is Command with Shift.
struct Modifiers
{
    bool mCommand = false;
    bool mOption = false;
    bool mShift = false;
};

// All five parameters are strings, so a swapped pair would compile. Element and transition are
// element names: the one for the macro's own paragraph and the one opened after it, with an empty
// transition opening none.
OVMacroObject Macro(const std::string& name, const std::string& text, const std::string& element,
                    const std::string& transition, const std::string& shortcut)
{
    OVMacroObject macro;
    macro.SetName(name);
    macro.SetText(text);
    macro.SetElement(element);
    macro.SetTransition(transition);
    macro.SetShortcut(shortcut);
    return macro;
}

class OVSPTextKeysTest : public ScriptTest
{
protected:
    // Members are set up in the order they are declared: mUndo must exist before its address goes
    // to mScript, and mScript before mText is bound to its text.
    OVSPTextKeysTest() : mScript(&mUndo), mText(*mScript.GetText())
    {
        AddStandardElements(mScript);
        OVUserLiason::SetInstance(new OMUserLiason([this] { ++mBeeps; }));
    }
    // The liaison installed by the constructor counts beeps through this fixture, so another must
    // take its place before the fixture goes, or a later beep would write to a dead object.
    ~OVSPTextKeysTest() override { OVUserLiason::SetInstance(new OMUserLiason()); }

    void Build(const Paragraphs& paragraphs, std::int32_t start, std::int32_t end)
    {
        SetParagraphs(mScript, paragraphs);
        mText.SetSelectionRange(OVRangeSpec(start, end), false);
        mUndo.Clear();
        mBeeps = 0;
    }

    // Returns whether the event was marked as handled, which is also true of a key that was
    // refused or only beeped; the text has to be checked to see if it did anything.
    bool Press(const OVKey& key, Modifiers modifiers = {})
    {
        OVKeyEvent event(modifiers.mCommand, modifiers.mOption, modifiers.mShift, 0, key);
        mText.KeyDown(event);
        return event.IsHandled();
    }

    // The kind of the most recent undo step, -1 for none.
    int TopKind() const
    {
        // An empty stack and a top step of another class both end as a null pointer here, and so
        // as -1.
        const auto* top = dynamic_cast<const OVQuireUndo*>(mUndo.GetUndoTop());
        return top ? top->GetKind() : -1;
    }

    std::int32_t Caret() const { return mText.GetSelection().mStart; }

    char LineBreak() const
    {
        return static_cast<char>(
            quire_get_globals(mText.GetQuireRef())->control_codes[kQuireSoftBreakCode]);
    }

    // The default macros the keys below use; element shortcuts cleared, so
    // that Command with a digit is left to the macros.
    void UseDefaultMacros()
    {
        for (OVElement& element : mScript.GetElementList().GetElements())
            element.SetShortcut("");
        // Tests pick macros from this list by position (0 is INT, 1 is DAY, 2 is CONT), so new
        // ones belong at the end. INT and CUTTO both answer the key 1, and CUTTO is the one
        // reached with Shift held.
        mText.GetTextData().mMacroList = {
            Macro("INT", "INT. ", "Scene Heading", "", "0111"),
            Macro("DAY", " - DAY", "Scene Heading", "Action", "0114"),
            Macro("CONT", "continuing", "Parenthetical", "Dialogue", "0118"),
            Macro("", "", "", "", "0110"),
            Macro("CUTTO", "CUT TO:", "Transition", "Scene Heading", "1111"),
        };
    }

    OVUndoMgr mUndo;
    OVScript mScript;
    OVSPText& mText;
    int mBeeps = 0;
};

TEST_F(OVSPTextKeysTest, AReadOnlyScriptTakesEveryKeyAndChangesNothing)
{
    UseDefaultMacros();
    const Paragraphs script{{OVElement::kCharacterType, "BOB"}, {OVElement::kDialogueType, "Hi."}};
    const std::vector<std::pair<OVKey, Modifiers>> keys{
        {OVKey(std::string("x")), {}},
        {OVKey(OVKey::kEnterKey), {}},
        {OVKey(OVKey::kEnterKey), {false, false, true}},
        {OVKey(kKeysTestBackspaceKey), {}},
        {OVKey(kForwardDeleteKey), {}},
        {OVKey(std::string("1")), {true, true, false}},
        {OVKey(std::string(":")), {}},
    };
    for (std::size_t i = 0; i < keys.size(); ++i) {
        SCOPED_TRACE("key " + std::to_string(i));
        Build(script, 4, 4);
        mText.SetReadOnly(true);
        // The caret at 4 is at the start of "Hi.", where Backspace in a writable script is refused
        // with a beep. No beep here shows that a read-only text takes the key before that rule is
        // reached.
        EXPECT_TRUE(Press(keys[i].first, keys[i].second));
        EXPECT_EQ(Text(mText), "BOB\rHi.\r");
        EXPECT_EQ(Types(mScript),
                  (std::vector<int>{OVElement::kCharacterType, OVElement::kDialogueType}));
        EXPECT_FALSE(mUndo.CanUndo());
        EXPECT_EQ(mBeeps, 0);
    }
}

// Return opens a new paragraph with the next element when only blanks or a closing parenthesis
// come after the caret, or when part of the paragraph is selected. Before other text it splits the
// paragraph, and both halves keep the element. In an empty paragraph, or with the whole paragraph
// selected, it beeps and changes nothing.
TEST_F(OVSPTextKeysTest, ReturnOpensTheNextElementAtTheEndSplitsBeforeTextAndBeepsWhenEmpty)
{
    struct Case
    {
        const char* mName;
        Paragraphs mScript;
        std::int32_t mStart;
        std::int32_t mEnd;
        const char* mText;
        std::vector<int> mTypes;
        std::int32_t mCaret;
        int mBeeps;
        // -1: the engine's own typing step.
        int mUndoKind;
    };
    // Offsets count a break as one character. "He waits." ends at 9, so the new paragraph opens at
    // 10; with two blanks behind it the break sits at 11 and the caret lands at 12, the blanks
    // staying where they were. In "(beat)" the caret at 5 is before the closing parenthesis, but
    // the break goes after it, so the caret ends at 7. At 3 the same text is split into "(be" and
    // "at)".
    const std::vector<Case> cases{
        {"end of an action",
         {{OVElement::kActionType, "He waits."}},
         9,
         9,
         "He waits.\r\r",
         {OVElement::kActionType, OVElement::kActionType},
         10,
         0,
         1008},
        {"end of a cue",
         {{OVElement::kCharacterType, "BOB"}, {OVElement::kActionType, "Rain."}},
         3,
         3,
         "BOB\r\rRain.\r",
         {OVElement::kCharacterType, OVElement::kDialogueType, OVElement::kActionType},
         4,
         0,
         1008},
        {"only blanks after the caret",
         {{OVElement::kActionType, "He waits.  "}},
         9,
         9,
         "He waits.  \r\r",
         {OVElement::kActionType, OVElement::kActionType},
         12,
         0,
         1008},
        {"part of the paragraph selected",
         {{OVElement::kCharacterType, "BOB"}},
         0,
         2,
         "BOB\r\r",
         {OVElement::kCharacterType, OVElement::kDialogueType},
         4,
         0,
         1008},
        {"caret before the closing parenthesis",
         {{OVElement::kParentheticalType, "(beat)"}},
         5,
         5,
         "(beat)\r\r",
         {OVElement::kParentheticalType, OVElement::kDialogueType},
         7,
         0,
         1008},
        {"before text",
         {{OVElement::kActionType, "He waits."}},
         3,
         3,
         "He \rwaits.\r",
         {OVElement::kActionType, OVElement::kActionType},
         4,
         0,
         -1},
        {"inside a parenthetical",
         {{OVElement::kParentheticalType, "(beat)"}},
         3,
         3,
         "(be\rat)\r",
         {OVElement::kParentheticalType, OVElement::kParentheticalType},
         4,
         0,
         -1},
        {"empty paragraph",
         {{OVElement::kActionType, "One"}, {OVElement::kActionType, ""}},
         4,
         4,
         "One\r\r",
         {OVElement::kActionType, OVElement::kActionType},
         4,
         1,
         -2},
        {"whole paragraph selected",
         {{OVElement::kActionType, "He waits."}},
         0,
         9,
         "He waits.\r",
         {OVElement::kActionType},
         0,
         1,
         -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        Build(c.mScript, c.mStart, c.mEnd);
        EXPECT_EQ(Press(OVKey(OVKey::kEnterKey)), true);
        EXPECT_EQ(Text(mText), c.mText);
        EXPECT_EQ(Types(mScript), c.mTypes);
        if (c.mBeeps == 0) {
            EXPECT_EQ(Caret(), c.mCaret);
        }
        EXPECT_EQ(mBeeps, c.mBeeps);
        // -2 asks for an empty undo stack, -1 for one step of unchecked kind. A single step must
        // cover the whole key, including the new paragraph's element.
        if (c.mUndoKind == -2) {
            EXPECT_FALSE(mUndo.CanUndo());
        } else {
            EXPECT_EQ(mUndo.GetUndoCount(), 1);
            if (c.mUndoKind >= 0) {
                EXPECT_EQ(TopKind(), c.mUndoKind);
            }
        }
    }
}

TEST_F(OVSPTextKeysTest, ShiftReturnPutsALineBreakAtTheSelection)
{
    // The selection 2 to 3 is the blank after "He". The line break takes its place, which puts the
    // caret at 3, and as it does not end a paragraph the script still has two elements.
    Build({{OVElement::kActionType, "He waits."}, {OVElement::kActionType, "Rain."}}, 2, 3);
    NotificationRecorder recorder({"Text Changed"}, nullptr);

    EXPECT_TRUE(Press(OVKey(OVKey::kEnterKey), {false, false, true}));

    EXPECT_EQ(Text(mText), std::string("He") + LineBreak() + "waits.\rRain.\r");
    EXPECT_EQ(Types(mScript), (std::vector<int>{OVElement::kActionType, OVElement::kActionType}));
    EXPECT_EQ(Caret(), 3);
    EXPECT_GE(recorder.Count("Text Changed"), 1u);
    EXPECT_EQ(mUndo.GetUndoCount(), 1);
    EXPECT_EQ(TopKind(), OVQuireText::kUndoInsertText);
    mUndo.Undo();
    EXPECT_EQ(Text(mText), "He waits.\rRain.\r");
}

TEST_F(OVSPTextKeysTest, ReturnOnASelectedOmittedSceneMarkerAsksToUnomitIt)
{
    Build({{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
           {OVElement::kActionType, "Bob waits."},
           {OVElement::kSceneHeadingType, "EXT. YARD"}},
          0, 0);
    // Scene 0 is addressed by its place among the scenes, so these are rebuilt from the new
    // paragraphs first.
    mScript.RebuildScenes();
    OVScene(&mText, 0).Omit();
    // The marker starts at 7 and takes two characters, 7 to 9. The selections below rely on that,
    // so the test stops here if it is elsewhere.
    ASSERT_EQ(mText.GetEmbeddedRefAt(7).GetType(), OVEmbeddedRef::kOmittedScene);
    const std::string omitted = Text(mText);
    StFakeDialogFactory dialogs;
    dialogs.Factory().mNextAnswer = OVDialogFactory::kExOtherButtonAnswer;

    mText.SetSelectionRange(OVRangeSpec(7, 9), false);
    EXPECT_TRUE(Press(OVKey(OVKey::kEnterKey)));

    ASSERT_EQ(dialogs.Factory().mMessageBoxes.size(), 1u);
    EXPECT_EQ(dialogs.Factory().mMessageBoxes[0].mTitle, "Unomit");
    EXPECT_EQ(Text(mText), omitted);

    // One character of the marker is not the marker.
    mText.SetSelectionRange(OVRangeSpec(7, 8), false);
    Press(OVKey(OVKey::kEnterKey));
    EXPECT_EQ(dialogs.Factory().mMessageBoxes.size(), 1u);
}

// Deleting a break joins two paragraphs, which is refused with a beep when both hold text and
// their elements differ. If the first is empty, the paragraph the key was pressed in keeps its own
// element.
TEST_F(OVSPTextKeysTest, DeleteKeepsElementsApartAndTheParagraphKeyPressedInKeepsItsElement)
{
    struct Case
    {
        const char* mName;
        Paragraphs mScript;
        std::int32_t mCaret;
        int mKey;
        Modifiers mModifiers;
        const char* mText;
        std::vector<int> mTypes;
        int mBeeps;
    };
    // In "BOB" followed by "Hi." the break is at 3, so Backspace at 4 and forward delete at 3 aim
    // at the same character and are both refused. At 5 Backspace takes the H at 4. In the
    // parenthetical case 5 lies between the two parentheses, and the whole paragraph goes with
    // them. Command with Shift clears all of "He waits.", on both sides of the caret at 7, but
    // leaves its break.
    const std::vector<Case> cases{
        {"dialogue after a cue",
         {{OVElement::kCharacterType, "BOB"}, {OVElement::kDialogueType, "Hi."}},
         4,
         kKeysTestBackspaceKey,
         {},
         "BOB\rHi.\r",
         {OVElement::kCharacterType, OVElement::kDialogueType},
         1},
        {"forward delete at the end of a cue",
         {{OVElement::kCharacterType, "BOB"}, {OVElement::kDialogueType, "Hi."}},
         3,
         kForwardDeleteKey,
         {},
         "BOB\rHi.\r",
         {OVElement::kCharacterType, OVElement::kDialogueType},
         1},
        {"dialogue after an empty paragraph",
         {{OVElement::kCharacterType, ""}, {OVElement::kDialogueType, "Hi."}},
         1,
         kKeysTestBackspaceKey,
         {},
         "Hi.\r",
         {OVElement::kDialogueType},
         0},
        {"two actions",
         {{OVElement::kActionType, "One"}, {OVElement::kActionType, "Two"}},
         4,
         kKeysTestBackspaceKey,
         {},
         "OneTwo\r",
         {OVElement::kActionType},
         0},
        {"inside a word",
         {{OVElement::kCharacterType, "BOB"}, {OVElement::kDialogueType, "Hi."}},
         5,
         kKeysTestBackspaceKey,
         {},
         "BOB\ri.\r",
         {OVElement::kCharacterType, OVElement::kDialogueType},
         0},
        {"empty parenthetical",
         {{OVElement::kCharacterType, "BOB"},
          {OVElement::kParentheticalType, "()"},
          {OVElement::kDialogueType, "Hi."}},
         5,
         kKeysTestBackspaceKey,
         {},
         "BOB\rHi.\r",
         {OVElement::kCharacterType, OVElement::kDialogueType},
         0},
        {"shift and command empty the paragraph",
         {{OVElement::kActionType, "One"},
          {OVElement::kActionType, "He waits."},
          {OVElement::kActionType, "Two"}},
         7,
         kKeysTestBackspaceKey,
         {true, false, true},
         "One\r\rTwo\r",
         {OVElement::kActionType, OVElement::kActionType, OVElement::kActionType},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        Build(c.mScript, c.mCaret, c.mCaret);
        EXPECT_TRUE(Press(OVKey(c.mKey), c.mModifiers));
        EXPECT_EQ(Text(mText), c.mText);
        EXPECT_EQ(Types(mScript), c.mTypes);
        EXPECT_EQ(mBeeps, c.mBeeps);
        // A beep and an undo step exclude each other: a refused key leaves nothing to undo.
        EXPECT_EQ(mUndo.CanUndo(), c.mBeeps == 0);
    }
}

TEST_F(OVSPTextKeysTest, DeletingTheBreakBeforeALockedPageIsRefusedWithAMessage)
{
    // Character 5 is the break. Backspace reaches it from 6 and forward delete from 5, so both
    // keys must be stopped.
    for (const auto& [key, caret] :
         {std::pair{kKeysTestBackspaceKey, 6}, std::pair{kForwardDeleteKey, 5}}) {
        SCOPED_TRACE(key);
        Build({{OVElement::kActionType, "First"}, {OVElement::kActionType, "Second"}}, caret,
              caret);
        mText.GetTextData().mLockedPageMgr.SetLockedPagesList({{0, 0, 0, "1"}, {6, 0, 0, "2"}});
        StFakeDialogFactory dialogs;

        EXPECT_TRUE(Press(OVKey(key)));

        EXPECT_EQ(Text(mText), "First\rSecond\r");
        EXPECT_FALSE(mUndo.CanUndo());
        EXPECT_EQ(mBeeps, 0);
        ASSERT_EQ(dialogs.Factory().mMessageBoxes.size(), 1u);
        const OVFakeMessageBox& box = dialogs.Factory().mMessageBoxes[0];
        EXPECT_FALSE(box.mExtended);
        EXPECT_EQ(box.mMessage, GetResourceString(kOrvaneScriptTextMessageStr));
        EXPECT_EQ(box.mInformative, "");
        EXPECT_EQ(box.mButtonSet, 0);
    }

    // Elsewhere on the page the key deletes as usual.
    Build({{OVElement::kActionType, "First"}, {OVElement::kActionType, "Second"}}, 8, 8);
    mText.GetTextData().mLockedPageMgr.SetLockedPagesList({{0, 0, 0, "1"}, {6, 0, 0, "2"}});
    StFakeDialogFactory dialogs;
    Press(OVKey(kKeysTestBackspaceKey));
    // The caret at 8 stands after "Se", so the e at 7 goes and the page start at 6 is untouched.
    EXPECT_EQ(Text(mText), "First\rScond\r");
    EXPECT_TRUE(dialogs.Factory().mMessageBoxes.empty());
}

TEST_F(OVSPTextKeysTest, MacroKeysNeedCommandOptionOrAFunctionKey)
{
    struct Case
    {
        const char* mName;
        Paragraphs mScript;
        std::int32_t mCaret;
        Modifiers mModifiers;
        const char* mText;
        std::vector<int> mTypes;
        bool mMacro;
    };
    // An empty paragraph is taken over: it gets the macro's text and element. After text, the
    // macro opens a paragraph of its own, as CUT TO: does behind "He leaves.", and its transition
    // then opens one more. INT has no transition, so nothing follows it. Command alone neither
    // runs a macro nor types the digit.
    const std::vector<Case> cases{
        {"command and option",
         {{OVElement::kActionType, ""}},
         0,
         {true, true, false},
         "INT. \r",
         {OVElement::kSceneHeadingType},
         true},
        {"option alone",
         {{OVElement::kActionType, ""}},
         0,
         {false, true, false},
         "INT. \r",
         {OVElement::kSceneHeadingType},
         true},
        {"shift, command and option after text",
         {{OVElement::kActionType, "He leaves."}},
         10,
         {true, true, true},
         "He leaves.\rCUT TO:\r\r",
         {OVElement::kActionType, OVElement::kTransitionType, OVElement::kSceneHeadingType},
         true},
        {"command alone",
         {{OVElement::kActionType, ""}},
         0,
         {true, false, false},
         "\r",
         {OVElement::kActionType},
         false},
        {"no modifier",
         {{OVElement::kActionType, ""}},
         0,
         {},
         "1\r",
         {OVElement::kActionType},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        UseDefaultMacros();
        Build(c.mScript, c.mCaret, c.mCaret);

        Press(OVKey(std::string("1")), c.mModifiers);

        EXPECT_EQ(Text(mText), c.mText);
        EXPECT_EQ(Types(mScript), c.mTypes);
        if (c.mMacro) {
            EXPECT_EQ(mUndo.GetUndoCount(), 1);
            EXPECT_EQ(TopKind(), OVSPText::kUndoMacro);
            // One undo takes back the text and the added paragraphs. The comparison uses the first
            // paragraph alone, so a macro case here can start with only one.
            mUndo.Undo();
            EXPECT_EQ(Text(mText), std::string(c.mScript[0].second) + "\r");
        }
    }
}

TEST_F(OVSPTextKeysTest, ASmartReplacingMacroFollowsTheCaseOfTheTypedAlias)
{
    UseDefaultMacros();
    const OVMacroObject& cont = mText.GetTextData().mMacroList[2];
    // Macro() sets no flags, so this checks that smart replacing is on by default, which the cases
    // need.
    ASSERT_EQ(cont.GetAliasFlags() & OVMacroObject::kSmartReplace, OVMacroObject::kSmartReplace);
    // An alias in capitals gives capitals, a leading capital gives a leading capital, and lower
    // case or no alias leaves the macro's text as written.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"CONT", "CONTINUING"},
        {"Cont", "Continuing"},
        {"cont", "continuing"},
        {"", "continuing"},
    };
    for (const auto& [typed, inserted] : cases) {
        SCOPED_TRACE(typed);
        Build({{OVElement::kCharacterType, "BOB"}, {OVElement::kParentheticalType, ""}}, 4, 4);
        mText.RunMacro(&cont, typed);
        EXPECT_EQ(Text(mText), "BOB\r" + inserted + "\r\r");
        EXPECT_EQ(Types(mScript),
                  (std::vector<int>{OVElement::kCharacterType, OVElement::kParentheticalType,
                                    OVElement::kDialogueType}));
        EXPECT_EQ(mUndo.GetUndoCount(), 1);
    }
}

TEST_F(OVSPTextKeysTest, AMacroAfterABlankDropsItsOwnLeadingBlank)
{
    UseDefaultMacros();
    Build({{OVElement::kSceneHeadingType, "INT. HOUSE "}}, 11, 11);
    // The paragraph already ends in a blank at 10, so of " - DAY" only "- DAY" is put in and one
    // blank remains between the words.
    mText.RunMacro(&mText.GetTextData().mMacroList[1], "");
    EXPECT_EQ(Text(mText), "INT. HOUSE - DAY\r\r");
    EXPECT_EQ(Types(mScript),
              (std::vector<int>{OVElement::kSceneHeadingType, OVElement::kActionType}));

    // In a paragraph of another element the macro opens its own.
    Build({{OVElement::kActionType, "He waits. "}}, 10, 10);
    mText.RunMacro(&mText.GetTextData().mMacroList[1], "");
    EXPECT_EQ(Text(mText), "He waits. \r - DAY\r\r");
    EXPECT_EQ(Types(mScript),
              (std::vector<int>{OVElement::kActionType, OVElement::kSceneHeadingType,
                                OVElement::kActionType}));
}

TEST_F(OVSPTextKeysTest, CapitalsAtTheCaretAreLiftedForTheInsertionAndPutBack)
{
    OVMacroObject plain = Macro("NOW", " now", "", "", "");
    plain.SetAliasFlags(0);
    OVMacroObject smart = plain;
    smart.SetAliasFlags(OVMacroObject::kSmartReplace);
    for (const auto& [macro, stored] :
         {std::pair{&plain, "HOUSE now\r"}, std::pair{&smart, "HOUSE NOW\r"}}) {
        SCOPED_TRACE(stored);
        Build({{OVElement::kActionType, "HOUSE"}}, 5, 5);
        // The range goes one past "HOUSE" to take in the break at 5, where the caret stands.
        mText.SetFontDesc(OVFontDesc::MakeStyle(kAllCaps), OVRangeSpec(0, 6), false, false);
        // Needed again, because the font change above came after Build had cleared the stack.
        mUndo.Clear();

        mText.RunMacro(macro, "");

        // The plain macro is stored as " now" and only shows as capitals; the smart one is stored
        // in capitals. With the style applied, both read "HOUSE NOW".
        EXPECT_EQ(Text(mText), stored);
        EXPECT_EQ(mText.GetText(OVDocumentRangeSpec(), true, false), "HOUSE NOW\r");
        EXPECT_NE(mText.GetFontDesc(OVRangeSpec(5, 9)).GetStyle() & kAllCaps, 0);
        EXPECT_EQ(mUndo.GetUndoCount(), 1);
    }
}

TEST_F(OVSPTextKeysTest, ReturnConfirmsAPendingAliasWithItsMacroInPlaceOfTheTypedText)
{
    UseDefaultMacros();
    Build({{OVElement::kActionType, "He waits."}, {OVElement::kActionType, "int"}}, 13, 13);
    // "He waits." and its break take up 0 to 9, so 10 to 13 is the typed "int", which the macro
    // replaces when Return confirms it.
    mText.SetPendingMacro(&mText.GetTextData().mMacroList[0], {10, 13});
    ASSERT_TRUE(mText.IsMacroPending());

    EXPECT_TRUE(Press(OVKey(OVKey::kEnterKey)));

    EXPECT_EQ(Text(mText), "He waits.\rINT. \r");
    EXPECT_EQ(Types(mScript),
              (std::vector<int>{OVElement::kActionType, OVElement::kSceneHeadingType}));
    EXPECT_FALSE(mText.IsMacroPending());
    EXPECT_EQ(mBeeps, 0);

    // The next Return is an ordinary one again.
    Press(OVKey(OVKey::kEnterKey));
    EXPECT_EQ(Text(mText), "He waits.\rINT. \r\r");
}

class RecordingScribefill : public OVScribefillHandoff
{
public:
    // Answering true takes the key away from the text. DidHandleKey is called either way, so the
    // two calls frame each key pressed in an active text.
    bool PreviewKey(const OVTextKeyEvent& event) override
    {
        mCalls.push_back("preview " + event.GetKey().GetName());
        return mTakeKeys;
    }
    void DidHandleKey(const OVTextKeyEvent& event) override
    {
        mCalls.push_back("after " + event.GetKey().GetName() + " in " +
                         event.GetElement()->GetName());
    }
    void BeginSessionAtCaret(OVSPText& text) override
    {
        mCalls.push_back("session at " + std::to_string(text.GetSelection().mStart));
    }
    void BeginSessionForClick(const OVTextMouseEvent& event) override
    {
        mCalls.push_back("click in " + std::to_string(event.GetElementType()));
    }
    void Redraw(OVSPText&) override { mCalls.push_back("redraw"); }

    bool mTakeKeys = false;
    std::vector<std::string> mCalls;
};

class CountingMacroHandler : public OVMacroHandler
{
public:
    // Taking only q gives the test one key that the expansion swallows and one, p, that it sees
    // but leaves to be typed.
    bool ExpandAtCaret(const OVKeyEvent& event) override
    {
        mKeys.push_back(event.GetKey().GetName());
        return event.GetKey().GetName() == "q";
    }
    std::vector<std::string> mKeys;
};

TEST_F(OVSPTextKeysTest, TheCompletionPopUpSeesKeysOfAnActiveTextFirstAndNewParagraphs)
{
    RecordingScribefill scribefill;
    OVScribefillHandoff::Install(&scribefill);
    Build({{OVElement::kCharacterType, "BOB"}}, 3, 3);

    // Not active: only the session a new paragraph begins.
    Press(OVKey(OVKey::kEnterKey));
    EXPECT_EQ(scribefill.mCalls, (std::vector<std::string>{"session at 4"}));

    scribefill.mCalls.clear();
    // From here the text offers a key to the pop-up before typing it, and reports it afterwards
    // with the element it was pressed in.
    mText.SetActive(true);
    Press(OVKey(std::string("H")));
    EXPECT_EQ(Text(mText), "BOB\rH\r");
    EXPECT_EQ(scribefill.mCalls, (std::vector<std::string>{"preview H", "after H in Dialogue"}));

    scribefill.mCalls.clear();
    scribefill.mTakeKeys = true;
    EXPECT_TRUE(Press(OVKey(std::string("i"))));
    EXPECT_EQ(Text(mText), "BOB\rH\r");
    mText.DidMouseDown(OVMouseEvent());
    EXPECT_EQ(scribefill.mCalls,
              (std::vector<std::string>{"preview i", "after i in Dialogue", "click in 7"}));

    mText.SetActive(false);
    // The installed pointer is to a local object, so it must be removed before the test returns.
    OVScribefillHandoff::Install(nullptr);
}

TEST_F(OVSPTextKeysTest, KeysNoHandlerTookGoToTheAliasExpansionFirst)
{
    auto handler = std::make_shared<CountingMacroHandler>();
    // The maker hands out the handler the test itself holds, so that its recorded keys can be read
    // afterwards.
    OVMacroHandler::InstallMaker([handler](OVSPText&) { return handler; });
    Build({{OVElement::kActionType, ""}}, 0, 0);

    Press(OVKey(std::string("p")));
    Press(OVKey(std::string("q")));
    Press(OVKey(OVKey::kEnterKey));

    // Return opened a paragraph before the expansion saw it.
    EXPECT_EQ(Text(mText), "p\r\r");
    EXPECT_EQ(handler->mKeys, (std::vector<std::string>{"p", "q"}));
    // The maker is not tied to this text, so later tests would get this handler if it were left in
    // place.
    OVMacroHandler::InstallMaker(nullptr);
}

} // namespace
