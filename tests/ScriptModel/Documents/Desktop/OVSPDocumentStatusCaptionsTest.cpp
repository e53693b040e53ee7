/*
 * Checks the captions a document offers its status line: what Tab and Return will do at the
 * selection, and which shortcuts reach elements and macros. The fixture loads the standard
 * elements and installs a scripted completion handoff, so that a test decides what the pop-up
 * reports. Each title test writes paragraphs, places the selection by offset and compares the
 * composed string. The expected strings go through the same resource labels as the captions, so
 * most of the wording is not repeated here.
 */
#include "OVSPDocument.h"

#include "OVAdditionalStrings.h"
#include "OVElement.h"
#include "OVMacroObject.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScribefillHandoff.h"
#include "OVScript.h"
#include "OVStringResourceMgr.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The pop-up's state as a test sets it.
class ScriptedScribefill : public OVScribefillHandoff
{
public:
    // Keys, clicks and redraws have no effect, so the state reported below changes only when a
    // test assigns it.
    bool PreviewKey(const OVTextKeyEvent&) override { return false; }
    void DidHandleKey(const OVTextKeyEvent&) override {}
    void BeginSessionAtCaret(OVSPText&) override {}
    void BeginSessionForClick(const OVTextMouseEvent&) override {}
    void Redraw(OVSPText&) override {}

    int GetSessionState() const override { return mState; }
    int GetSessionElementType() const override { return mList; }
    bool GuessesCharacter() const override { return mGuesses; }
    bool TabsToCharacterExtension() const override { return mTabsToExtension; }
    std::string GetGuessedCharacter() const override { return mGuessed; }
    // Ignores the text and the element and returns one fixed caption, which makes it easy to see
    // when a hint was taken from the pop-up.
    std::string GetStatusCaption(OVSPText&, const OVElement&) const override { return mCaption; }

    // The initial values describe no running session and no guess; a test that sets nothing gets
    // the elements' own hints.
    int mState = 0;
    int mList = -1;
    bool mGuesses = false;
    bool mTabsToExtension = false;
    std::string mGuessed;
    std::string mCaption = "pop-up";
};

class OVSPDocumentStatusCaptionsTest : public ScriptTest
{
protected:
    OVSPDocumentStatusCaptionsTest()
        : mScript(*mDocument.GetScript()), mText(*mDocument.GetSPText())
    {
        AddStandardElements(mScript);
        OVScribefillHandoff::Install(&mScribefill);
    }
    // This body runs before the members are destroyed, so the global pointer is cleared while the
    // handoff still exists, and the document is torn down with none installed.
    ~OVSPDocumentStatusCaptionsTest() override { OVScribefillHandoff::Install(nullptr); }

    // "Tab:" and "Return:" hints as the status line composes them.
    static std::string Hints(const std::string& tab, const std::string& ret)
    {
        // A space is added after the Tab label but none after the Return label, so any gap there
        // has to come from the label text itself.
        return " " + GetResourceString(kAdditionalStatusTabLabelStr) + " " + tab + ", " +
               GetResourceString(kAdditionalStatusReturnLabelStr) + ret;
    }
    static std::string NoHint() { return GetResourceString(kAdditionalStatusNoHintStr); }
    // What the user sees of the standard element of the type; read, not
    // written here, since it comes from the string lists.
    std::string Shown(int type)
    {
        // Relies on the standard elements added by the constructor; a type without an element
        // would mean dereferencing null.
        return mScript.GetElementList().FindByType(type)->GetDisplayName();
    }

    void Select(std::int32_t start, std::int32_t end)
    {
        mText.SetSelectionRange(OVRangeSpec(start, end), false);
    }

    // Has to stay ahead of the two references, which are bound to parts of it in the constructor's
    // initialiser list.
    OVSPDocument mDocument{nullptr};
    OVScript& mScript;
    OVSPText& mText;
    ScriptedScribefill mScribefill;
};

TEST_F(OVSPDocumentStatusCaptionsTest, TheTitleTellsWhatTabAndReturnDoNext)
{
    // 0 INT. HALL, 10 Tom waits., 21 MARY, 26 (), 29 an empty Character.
    SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. HALL"},
                            {OVElement::kActionType, "Tom waits."},
                            {OVElement::kCharacterType, "MARY"},
                            {OVElement::kParentheticalType, "()"},
                            {OVElement::kCharacterType, ""}});
    const std::string newElement = GetResourceString(kAdditionalStatusNewElementStr);
    struct Case
    {
        const char* mName;
        std::int32_t mStart;
        std::int32_t mEnd;
        std::string mTitle;
    };
    // Hints appear only for a caret at the end of its paragraph, with one exception: offset 27
    // lies between the two parentheses and still gets them. Offset 13 is three characters into the
    // action and 20 is its end.
    const std::vector<Case> cases{
        {"a selection", 10, 13, NoHint()},
        {"a caret inside an action", 13, 13, NoHint()},
        {"the end of an action", 20, 20,
         Hints(Shown(OVElement::kActionType), Shown(OVElement::kActionType))},
        // The heading's Tab hint is a text of its own, its Return hint the
        // element's.
        {"the end of a heading", 9, 9, Hints("Action", Shown(OVElement::kActionType))},
        {"the end of a cue", 25, 25,
         Hints(Shown(OVElement::kParentheticalType), Shown(OVElement::kDialogueType))},
        {"inside an empty pair of parentheses", 27, 27,
         Hints(Shown(OVElement::kDialogueType), newElement)},
        {"an empty cue", 29, 29, Hints(Shown(OVElement::kTransitionType), newElement)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        Select(c.mStart, c.mEnd);
        EXPECT_EQ(mDocument.GetShortcutTitle(), c.mTitle);
    }
}

TEST_F(OVSPDocumentStatusCaptionsTest, TheCompletionStateChangesTheHintsOfCuesAndHeadings)
{
    // The heading ends at 9, the empty cue is at 10, and the action runs from 11 to 17.
    SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. HALL"},
                            {OVElement::kCharacterType, ""},
                            {OVElement::kActionType, "Walks."}});
    struct Case
    {
        const char* mName;
        std::int32_t mCaret;
        int mState;
        int mList;
        bool mGuesses;
        std::string mGuessed;
        std::string mTitle;
    };
    // The first two cases differ only in the guessed name: with an empty one the cue falls back to
    // its ordinary hints, although guessing is on. In the last case the caption stands in for both
    // halves.
    const std::vector<Case> cases{
        {"a guessed name in an empty cue", 10, 0, -1, true, "MARY",
         Hints("Select Character", "Select Character, Dialogue")},
        {"no guessed name in an empty cue", 10, 0, -1, true, "",
         Hints("Transition", "Select Element")},
        {"locations offered in a heading", 9, 1, OVScribefillHandoff::kLocationList, false, "",
         Hints("Select Location", "Select Location, Action")},
        {"a list shown in a heading", 9, 1, OVScribefillHandoff::kTimeOfDayList, false, "",
         Hints("Select Time of Day", "Select Time of Day, Action")},
        {"a list shown in an action", 17, 1, OVScribefillHandoff::kCharacterList, false, "",
         Hints("pop-up", "pop-up")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        // Each case assigns all four fields, so nothing carries over from the case before.
        mScribefill.mState = c.mState;
        mScribefill.mList = c.mList;
        mScribefill.mGuesses = c.mGuesses;
        mScribefill.mGuessed = c.mGuessed;
        Select(c.mCaret, c.mCaret);
        EXPECT_EQ(mDocument.GetShortcutTitle(), c.mTitle);
    }
}

// A completion whose pop-up has no words for the element leaves the
// element's own hints, never empty halves.
TEST_F(OVSPDocumentStatusCaptionsTest, APopUpWithoutWordsLeavesTheElementsHints)
{
    SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. HALL"},
                            {OVElement::kActionType, "Walks."},
                            {OVElement::kTransitionType, ""}});
    mScribefill.mState = OVScribefillHandoff::kCompleting;
    mScribefill.mList = 5;
    // Clears the default caption, so the session is running but has no words to offer.
    mScribefill.mCaption.clear();
    const std::string newElement = GetResourceString(kAdditionalStatusNewElementStr);
    // 16 is the end of the action, and 17 the empty transition that follows its return.
    Select(16, 16);
    EXPECT_EQ(mDocument.GetShortcutTitle(),
              Hints(Shown(OVElement::kActionType), Shown(OVElement::kActionType)));
    Select(17, 17);
    EXPECT_EQ(mDocument.GetShortcutTitle(), Hints(Shown(OVElement::kSceneHeadingType), newElement));
}

TEST_F(OVSPDocumentStatusCaptionsTest, ShortcutCaptionsListElementsAndTheMacrosOfTheModifiers)
{
    // Built from the live list in its order; each entry ends with a space, the last one too.
    std::string elements;
    for (const OVElement& element : mScript.GetElementList().GetElements())
        elements += "[" + element.GetShortcut() + "] " + element.GetDisplayName() + " ";
    EXPECT_EQ(mDocument.GetElementShortcutsCaption(), elements);
    // Pins the format with a literal, since the comparison above builds its expectation from the
    // same elements.
    EXPECT_EQ(elements.substr(0, 4), "[0] ");

    std::vector<OVMacroObject>& macros = mText.GetTextData().mMacroList;
    // A new document brings its own macros, which would otherwise show up in the captions.
    macros.clear();
    const std::vector<std::pair<std::string, std::string>> defined{
        {"INT", "0111"}, {"EXT", "0112"}, {"CUTTO", "1003"}, {"None", ""}};
    for (const auto& [name, shortcut] : defined) {
        OVMacroObject macro;
        macro.SetName(name);
        macro.SetShortcut(shortcut);
        macros.push_back(macro);
    }
    // The three flags are matched against the first three digits of a shortcut, and the fourth
    // digit goes into the brackets. "0111" fits false, true, true and shows as [1]; "1003" fits
    // true, false, false and shows as [3].
    EXPECT_EQ(mDocument.GetMacroShortcutsCaption(false, true, true), "[1] INT [2] EXT ");
    EXPECT_EQ(mDocument.GetMacroShortcutsCaption(true, false, false), "[3] CUTTO ");
    // No shortcut starts with 110, so the caption is empty. The macro without a shortcut is in
    // none of the three captions.
    EXPECT_EQ(mDocument.GetMacroShortcutsCaption(true, true, false), "");
}

} // namespace
