/*
 * Exercises how script text ties paragraphs to elements through their style sheets: looking
 * elements up, applying them, reacting to typed keys and shortcuts, and replacing the whole
 * element list. The fixture holds a script with the standard elements and an undo manager, and
 * mText refers to that script's own text. A test usually lays out paragraphs, places the caret,
 * makes one call, and compares the text, the element types, the caret and the newest undo step.
 * Delegates and adjusters are local objects that are uninstalled before they go away.
 */
#include "OVSPText.h"

#include "OVBaseToken.h"
#include "OVFontDesc.h"
#include "OVFontSpec.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVMacroObject.h"
#include "OVMoreContinued.h"
#include "OVParagraphDesc.h"
#include "OVParagraphSpec.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVQuireUndo.h"
#include "OVReplacedSelectionAdjuster.h"
#include "OVSPTextCommandDelegate.h"
#include "OVScriptNotifications.h"
#include "OVStyleSheetID.h"
#include "OVUndoMgr.h"
#include "QuireImageSurface.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The kind of the most recent undo step, -1 for none.
int TopUndoKind(const OVUndoMgr& undo)
{
    // The cast gives null both for an empty undo stack and for a step of another class, so -1
    // covers the two.
    const auto* top = dynamic_cast<const OVQuireUndo*>(undo.GetUndoTop());
    return top ? top->GetKind() : -1;
}

OVKeyEvent Typed(char character)
{
    return OVKeyEvent(OVKey(std::string(1, character)));
}

// The name is the shortcut an element carries: among the standard elements "2" is Action, "3"
// Character and "4" Parenthetical, while "9" belongs to none.
OVKeyEvent Command(const std::string& name, bool option = false)
{
    return OVKeyEvent(true, option, false, 0, OVKey(name));
}

// Accepts or refuses every edit and keeps the names it was offered.
class NamingDelegate : public OVSPTextCommandDelegate
{
public:
    explicit NamingDelegate(bool accept) : mAccept(accept) {}
    std::vector<std::string> mNames;

protected:
    bool HandleToken() override
    {
        // Noted before answering, so refused edits appear too, as do further edits made in the
        // course of an accepted one.
        mNames.push_back(GetCurrentToken()->GetName());
        return mAccept;
    }

private:
    bool mAccept;
};

// Narrows a selection by one character at its start and notes each call.
class TrimmingAdjuster : public OVReplacedSelectionAdjuster
{
public:
    // Needs a selection of at least one character, or the start would pass the end. The range is
    // noted as it was offered: {1, 6} is recorded and {2, 6} returned.
    OVGenericRange<int> Adjust(OVSPText&, const OVGenericRange<int>& selection) override
    {
        mSeen.push_back(selection);
        return {selection.mStart + 1, selection.mEnd};
    }
    std::vector<OVGenericRange<int>> mSeen;
};

// Keeps an adjuster installed for the length of a scope. Installation is static and so outlives a
// test; the destructor sets it to null rather than to whatever was installed before. Declare it
// after the adjuster, so that it is destroyed first.
class StInstallAdjuster
{
public:
    explicit StInstallAdjuster(OVReplacedSelectionAdjuster* adjuster)
    {
        OVReplacedSelectionAdjuster::Install(adjuster);
    }
    ~StInstallAdjuster() { OVReplacedSelectionAdjuster::Install(nullptr); }
};

class OVSPTextElementsTest : public ScriptTest
{
protected:
    OVSPTextElementsTest() : mScript(&mUndo), mText(*mScript.GetText())
    {
        AddStandardElements(mScript);
    }

    void Caret(std::int32_t offset) { mText.SetSelectionRange(OVRangeSpec(offset, offset), false); }
    // This is the start of the selection, which is the caret only while the selection is empty.
    std::int32_t CaretOffset() const { return mText.GetSelection().mStart; }
    OVElementList& Elements() { return mScript.GetElementList(); }
    // Dereferences the lookup without a check, so the type must still be in the script's list.
    OVElement& Element(int type) { return *Elements().FindByType(type); }

    // The order of these members matters: the script is constructed with a pointer to mUndo, and
    // mText is bound to the script's text. They are destroyed in reverse order.
    OVUndoMgr mUndo;
    OVScript mScript;
    OVSPText& mText;
};

// ---- Queries and ApplyElement ----

TEST_F(OVSPTextElementsTest, QueriesAnswerTheElementWhoseStyleSheetAParagraphCarries)
{
    SetParagraphs(mScript,
                  {{OVElement::kCharacterType, "BOB"}, {OVElement::kDialogueType, "Hello"}});
    // "BOB" and its return take offsets 0 to 3, so 5 lies inside "Hello".
    EXPECT_EQ(mText.GetElementAt(5), &Element(OVElement::kDialogueType));
    EXPECT_EQ(mText.GetElementTypeAt(1), OVElement::kCharacterType);
    const OVElement copy = mText.GetElementCopyAt(1);
    EXPECT_EQ(copy.GetName(), "Character");
    EXPECT_TRUE(copy.GetParagraphSpec().GetStyleSheetID() ==
                Element(OVElement::kCharacterType).GetParagraphSpec().GetStyleSheetID());

    // A paragraph in a style sheet no element carries.
    OVScript bare;
    // This script was given no standard elements, so its paragraph's style sheet matches nothing:
    // the pointer is null, the type 0 and the copy equal to gEmptyElement.
    OVSPText& plain = *bare.GetText();
    SetText(plain, "Loose\r");
    EXPECT_EQ(plain.GetElementAt(0), nullptr);
    EXPECT_EQ(plain.GetElementTypeAt(0), 0);
    const OVElement empty = plain.GetElementCopyAt(0);
    EXPECT_TRUE(empty == gEmptyElement);
    EXPECT_EQ(empty.GetName(), "");
}

// An element set on the paragraph the caret stands in: what is typed there
// next, a Return's mark above all, comes in the new element's format, as
// after a caret put there afresh. (The caret kept the heading's capitals.)
TEST_F(OVSPTextElementsTest, KeysTypedAfterAnElementChangeAtTheCaretTakeTheNewElementsFormat)
{
    // Each pair is the element the second paragraph starts in and the one it is changed to while
    // the caret stands at its end.
    const std::vector<std::pair<int, int>> changes{
        {OVElement::kSceneHeadingType, OVElement::kActionType},
        {OVElement::kCharacterType, OVElement::kParentheticalType},
        {OVElement::kActionType, OVElement::kTransitionType},
        {OVElement::kDialogueType, OVElement::kCharacterType},
    };
    // Joins font name, size and style of one character into a string, so that a failed comparison
    // shows all three.
    const auto format = [this](std::int32_t offset) {
        const OVFontDesc font = mText.GetFontDesc(OVRangeSpec(offset, offset + 1));
        return font.GetFont() + " " + std::to_string(font.GetSize()) + " style " +
               std::to_string(font.GetStyle());
    };
    for (const auto& [from, to] : changes) {
        SCOPED_TRACE(Element(from).GetName() + " to " + Element(to).GetName());
        mText.RemoveText(OVRangeSpec(0, mText.GetTextLength()));
        // Each paragraph's element set at the caret after its text went in.
        mText.InsertTextAt("Rain", OVTextPosition(0));
        mText.SetSelection(OVRangeSpec(4), false);
        mScript.SetElementType(from, kSelectionRangeSpec, true);
        // The first return lands at 4 and "Sun falls" fills 5 to 13, so the caret goes to 14, the
        // end of the text.
        mText.InsertTextAt("\rSun falls", OVTextPosition(4));
        mText.SetSelection(OVRangeSpec(14), false);
        mScript.SetElementType(to, kSelectionRangeSpec, true);
        // No position is given, so the return goes in at the caret and takes the format held
        // there, which is what the test is about. It is compared with the last letter, at 13.
        mText.InsertText("\r");
        ASSERT_EQ(mText.GetCharAt(14), '\r');
        EXPECT_EQ(format(14), format(13));
    }
}

// The element at every offset (the caret there or elsewhere) is the one the whole style-sheet id of
// that offset names.
TEST_F(OVSPTextElementsTest, TheElementAtEachOffsetIsTheOneItsWholeStyleSheetIdNames)
{
    SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. ROOM - DAY"},
                            {OVElement::kActionType, "He waits."},
                            {OVElement::kCharacterType, "BOB"},
                            {OVElement::kParentheticalType, "(low)"},
                            {OVElement::kDialogueType, "Hello there."},
                            {OVElement::kTransitionType, "CUT TO:"}});
    const std::int32_t length = mText.GetTextLength();
    // Runs every offset twice, once with the caret left at 0 and once with it at the offset asked
    // about, because the answer must not depend on where the caret is.
    for (const bool caretThere : {false, true})
        for (std::int32_t offset = 0; offset <= length; ++offset) {
            SCOPED_TRACE(std::to_string(offset) + (caretThere ? " caret there" : ""));
            Caret(caretThere ? offset : 0);
            const OVTextPosition at(offset);
            // The expected element comes from a separate lookup in the element list by the full
            // style-sheet id, not just by its type.
            EXPECT_EQ(mText.GetElementAt(at),
                      Elements().FindByStyleSheetID(mText.GetStyleSheetID(OVRangeSpec(&at))));
            // After the last return no paragraph carries an element.
            EXPECT_EQ(mText.GetElementAt(at) == nullptr, offset == length);
        }
}

// A text made with a null script must leave its content alone in each of these calls, and the
// handlers must answer false so that the key counts as not taken.
TEST_F(OVSPTextElementsTest, WithoutAScriptNothingChangesAndQueriesAnswerNothing)
{
    OVSPText text(nullptr);
    SetText(text, "INT\rCUT TO\r");
    OVElement element;
    OVElementList list;
    list.GetElements().push_back(Element(OVElement::kActionType));
    // The caret stands right after "INT", where a period would make a scene heading if there were
    // a script.
    text.SetSelectionRange(OVRangeSpec(3, 3), false);

    text.ApplyElement(element, OVRangeSpec(0, 3), false);
    text.SetElementType(OVElement::kActionType, OVRangeSpec(0, 3), false);
    text.SetElements(list, true);
    text.RefreshElements();
    // The element passed is a real one from the fixture's script, so it is the missing script and
    // not a null argument that stops the call.
    text.InsertParagraphWithNextElement(&Element(OVElement::kActionType));
    EXPECT_FALSE(text.ApplyShortcutElement(Command("2")));
    EXPECT_FALSE(text.InsertContinuedCharacter(0));
    EXPECT_FALSE(text.HandleAutoElementKey(Typed('.')));
    // "INT" and its return take 4 characters and "CUT TO" 6, so 10 is the end of the second
    // paragraph, where a colon would otherwise make a transition.
    text.SetSelectionRange(OVRangeSpec(10, 10), false);
    EXPECT_FALSE(text.HandleAutoElementKey(Typed(':')));
    text.DidInsertKey();

    EXPECT_EQ(Text(text), "INT\rCUT TO\r");
    EXPECT_EQ(text.GetElementAt(0), nullptr);
    EXPECT_EQ(text.GetElementTypeAt(0), 0);
    EXPECT_TRUE(text.GetElementCopyAt(0) == gEmptyElement);
}

TEST_F(OVSPTextElementsTest, ApplyElementAsksTheDelegateAndARefusalChangesNothing)
{
    SetParagraphs(mScript, {{OVElement::kActionType, "Hello"}, {OVElement::kActionType, "World"}});
    {
        NamingDelegate refuser(false);
        mText.SetCommandDelegate(&refuser);
        // The range ends two characters into "World", yet an accepted change covers both
        // paragraphs whole.
        mText.ApplyElement(Element(OVElement::kParentheticalType), OVRangeSpec(0, 8), false);
        // Detached while the refuser still exists; it is destroyed at the end of this block.
        mText.SetCommandDelegate(nullptr);
        EXPECT_EQ(refuser.mNames, std::vector<std::string>{"ApplyElement"});
    }
    EXPECT_EQ(Types(mScript), (std::vector<int>{OVElement::kActionType, OVElement::kActionType}));
    EXPECT_EQ(Text(mText), "Hello\rWorld\r");

    NamingDelegate accepter(true);
    mText.SetCommandDelegate(&accepter);
    mText.ApplyElement(Element(OVElement::kParentheticalType), OVRangeSpec(0, 8), false);
    mText.SetCommandDelegate(nullptr);
    // Accepting lets the change go on to put in the parentheses, which may be offered as edits of
    // their own, so only the first name is checked.
    ASSERT_FALSE(accepter.mNames.empty());
    EXPECT_EQ(accepter.mNames.front(), "ApplyElement");
    EXPECT_EQ(Types(mScript),
              (std::vector<int>{OVElement::kParentheticalType, OVElement::kParentheticalType}));
    EXPECT_EQ(Text(mText), "(Hello)\r(World)\r");
}

// A parenthetical counts as blank with "()" or just the opening "(", but not with a lone ")". In
// other elements the same characters are ordinary text.
TEST_F(OVSPTextElementsTest, ABlankParagraphIsEmptyOrAnEmptyParenthetical)
{
    struct Case
    {
        int mType;
        std::string mText;
        bool mBlank;
    };
    const std::vector<Case> cases{
        {OVElement::kActionType, "", true},
        {OVElement::kActionType, "x", false},
        {OVElement::kParentheticalType, "()", true},
        {OVElement::kParentheticalType, "(", true},
        {OVElement::kParentheticalType, "(a)", false},
        {OVElement::kParentheticalType, ")", false},
        {OVElement::kActionType, "()", false},
        {OVElement::kDialogueType, "(", false},
    };
    for (const Case& c : cases) {
        SetParagraphs(mScript, {{OVElement::kActionType, "Above"}, {c.mType, c.mText}});
        // "Above" and its return take 6 characters, so this is the start of the paragraph under
        // test.
        Caret(6);
        EXPECT_EQ(mText.IsParagraphBlank(), c.mBlank) << c.mType << " \"" << c.mText << "\"";
    }
}

// ---- Typing "." and ":" ----

TEST_F(OVSPTextElementsTest, IntExtOrIEAloneInAnActionBecomeASceneHeadingAndTheKeyIsTyped)
{
    // The paragraph must be an Action holding nothing but "int", "ext" or "i/e", in capitals or
    // not, and the key must be a period or a colon. "Interior" is too long, "in" too short, and
    // "e/i" has the wrong order.
    struct Case
    {
        int mType;
        std::string mText;
        char mKey;
        bool mHeading;
    };
    const std::vector<Case> cases{
        {OVElement::kActionType, "int", '.', true},
        {OVElement::kActionType, "EXT", '.', true},
        {OVElement::kActionType, "i/e", ':', true},
        {OVElement::kActionType, "Ext", ':', true},
        {OVElement::kActionType, "Interior", ':', false},
        {OVElement::kActionType, "in", '.', false},
        {OVElement::kActionType, "ixt", '.', false},
        {OVElement::kActionType, "e/i", '.', false},
        {OVElement::kActionType, "int", 'x', false},
        {OVElement::kDialogueType, "int", '.', false},
        {OVElement::kSceneHeadingType, "ext", ':', false},
    };
    for (const Case& c : cases) {
        SetParagraphs(mScript, {{OVElement::kActionType, "Above"}, {c.mType, c.mText}});
        const auto end = static_cast<std::int32_t>(6 + c.mText.size());
        Caret(end);
        // Emptied so that the step found on top afterwards comes from the key and not from laying
        // out the paragraphs.
        mUndo.Clear();

        // False even when the paragraph becomes a heading: only its element changes here, and the
        // period or colon is left for the caller to type.
        EXPECT_FALSE(mText.HandleAutoElementKey(Typed(c.mKey))) << c.mText << c.mKey;

        const int expected = c.mHeading ? OVElement::kSceneHeadingType : c.mType;
        EXPECT_EQ(Types(mScript), (std::vector<int>{OVElement::kActionType, expected}))
            << c.mText << c.mKey;
        // The letters stay as they were typed: "int" is still lower case in the text after it has
        // become a heading.
        EXPECT_EQ(Text(mText), "Above\r" + c.mText + "\r") << c.mText << c.mKey;
        if (c.mHeading) {
            EXPECT_EQ(TopUndoKind(mUndo), OVSPText::kUndoChangeElement) << c.mText;
        }
    }
}

// Text that ends in " TO" counts from 6 to 16 characters, so "GO TO" with 5 and the made-up one
// with 17 fail. "FADE OUT", "FADE TO BLACK" and "IRIS IN" do not end that way and are accepted as
// phrases. "CUT TO" in Dialogue stays as it is.
TEST_F(OVSPTextElementsTest, AColonAfterATransitionMakesItOneAndOpensTheNextElement)
{
    struct Case
    {
        int mType;
        std::string mText;
        bool mTransition;
    };
    const std::vector<Case> cases{
        {OVElement::kActionType, "CUT TO", true},
        {OVElement::kActionType, "smash cut to", true},
        {OVElement::kActionType, "ABCDEFGHIJKLM TO", true},   // 16 characters
        {OVElement::kActionType, "ABCDEFGHIJKLMN TO", false}, // 17
        {OVElement::kActionType, "GO TO", false},             // 5
        {OVElement::kActionType, "FADE OUT", true},
        {OVElement::kActionType, "FADE TO BLACK", true},
        {OVElement::kActionType, "IRIS IN", true},
        {OVElement::kSceneHeadingType, "DISSOLVE TO", true},
        {OVElement::kDialogueType, "CUT TO", false},
        {OVElement::kActionType, "CUT TO THE", false},
    };
    for (const Case& c : cases) {
        SetParagraphs(mScript, {{OVElement::kActionType, "Above"}, {c.mType, c.mText}});
        const auto end = static_cast<std::int32_t>(6 + c.mText.size());
        Caret(end);
        mUndo.Clear();

        // True means the key has been dealt with: the handler itself puts in the colon and the new
        // paragraph, and the caller must not type the colon again.
        EXPECT_EQ(mText.HandleAutoElementKey(Typed(':')), c.mTransition) << c.mText;

        if (c.mTransition) {
            EXPECT_EQ(Text(mText), "Above\r" + c.mText + ":\r\r") << c.mText;
            // Transition is followed on Return by Scene Heading.
            EXPECT_EQ(Types(mScript),
                      (std::vector<int>{OVElement::kActionType, OVElement::kTransitionType,
                                        OVElement::kSceneHeadingType}))
                << c.mText;
            // One step for the colon and one for the return. For "CUT TO" the text ends at 12 and
            // the caret arrives at 14, in the new empty paragraph.
            EXPECT_EQ(CaretOffset(), end + 2) << c.mText;
            EXPECT_EQ(TopUndoKind(mUndo), OVSPText::kUndoAutoTransition) << c.mText;
        } else {
            EXPECT_EQ(Text(mText), "Above\r" + c.mText + "\r") << c.mText;
            EXPECT_EQ(Types(mScript), (std::vector<int>{OVElement::kActionType, c.mType}))
                << c.mText;
        }
    }
}

// "fade in" is the exception among the transitions: the paragraph keeps the Action element, takes
// over the font style of Transition, and is still followed by a Scene Heading.
TEST_F(OVSPTextElementsTest, FadeInStaysActionInTheTransitionsStyleAndOpensANewParagraph)
{
    const std::int32_t styleBits = 1 | 4;
    // Gives Transition a style of its own, so that finding these bits on the typed text shows
    // where they came from.
    Element(OVElement::kTransitionType).GetFontSpec().SetStyle(styleBits);
    mScript.ApplyElementStyles(true);
    SetParagraphs(mScript, {{OVElement::kActionType, "fade in"}});
    Caret(7);

    EXPECT_TRUE(mText.HandleAutoElementKey(Typed(':')));

    EXPECT_EQ(Text(mText), "fade in:\r\r");
    EXPECT_EQ(Types(mScript),
              (std::vector<int>{OVElement::kActionType, OVElement::kSceneHeadingType}));
    const OVFontDesc style = mText.GetFontDesc(OVRangeSpec(0, 8));
    // Masked, because the text may carry other style bits as well.
    EXPECT_EQ(style.GetStyle() & styleBits, styleBits);
    // "fade in:" is 8 characters and its return one more.
    EXPECT_EQ(CaretOffset(), 9);
}

TEST_F(OVSPTextElementsTest, ANewParagraphTakesTheReturnElementOrALineBreakWhenNoneHasThatName)
{
    SetParagraphs(mScript, {{OVElement::kCharacterType, "BOB"}});
    Caret(3);
    // The next element is looked up by the name this one holds for Return: Character leads to
    // Dialogue.
    mText.InsertParagraphWithNextElement(&Element(OVElement::kCharacterType));
    EXPECT_EQ(Text(mText), "BOB\r\r");
    EXPECT_EQ(Types(mScript),
              (std::vector<int>{OVElement::kCharacterType, OVElement::kDialogueType}));
    EXPECT_EQ(CaretOffset(), 4);

    // With no element of that name there is nothing to open a paragraph in, so a line break goes
    // in and "Walks" stays a single paragraph.
    Element(OVElement::kActionType).SetReturnKey("Nothing by that name");
    SetParagraphs(mScript, {{OVElement::kActionType, "Walks"}});
    Caret(5);
    mText.InsertParagraphWithNextElement(&Element(OVElement::kActionType));
    EXPECT_EQ(Text(mText), "Walks\n\r");
    EXPECT_EQ(Types(mScript), (std::vector<int>{OVElement::kActionType}));

    // A null element makes the call do nothing at all, not even a line break.
    mText.InsertParagraphWithNextElement(nullptr);
    EXPECT_EQ(Text(mText), "Walks\n\r");
}

// ---- Element shortcuts ----

TEST_F(OVSPTextElementsTest, SplittingAParagraphLeavesAnEmptyOneAtTheAnsweredOffset)
{
    // The answer is the offset of the empty paragraph. In the middle two returns are needed, one
    // to end the first half and one for the empty paragraph: splitting at 5 gives 6. At either end
    // one return is enough, since the paragraph's own edge serves as the other.
    struct Case
    {
        std::int32_t mAt;
        std::int32_t mAnswer;
        std::string mText;
    };
    const std::vector<Case> cases{
        {0, 0, "\rHello world\r"},
        {5, 6, "Hello\r\r world\r"},
        {11, 12, "Hello world\r\r"},
    };
    for (const Case& c : cases) {
        SetParagraphs(mScript, {{OVElement::kActionType, "Hello world"}});
        Caret(c.mAt);
        EXPECT_EQ(mText.SplitParagraphForInsert(c.mAt), c.mAnswer) << c.mAt;
        EXPECT_EQ(Text(mText), c.mText) << c.mAt;
    }

    // An empty paragraph is room enough.
    SetParagraphs(mScript, {{OVElement::kActionType, "Hello"}, {OVElement::kActionType, ""}});
    // The paragraph at 6 is empty already, so the offset comes back unchanged and no return goes
    // in.
    EXPECT_EQ(mText.SplitParagraphForInsert(6), 6);
    EXPECT_EQ(Text(mText), "Hello\r\r");

    // Splitting elsewhere leaves a selection's text where it was.
    SetParagraphs(mScript, {{OVElement::kActionType, "Hello world"}});
    mText.SetSelectionRange(OVRangeSpec(0, 5), false);
    // The split at 8 lies behind the selection: two returns go in at 8, the empty paragraph is at
    // 9, and [0, 5) still covers "Hello".
    EXPECT_EQ(mText.SplitParagraphForInsert(8), 9);
    EXPECT_EQ(Text(mText), "Hello wo\r\rrld\r");
    EXPECT_EQ(mText.GetSelection(), OVGenericRange<int>(0, 5));
}

// Starts each test with the caret inside a speech, at 4 + 6 = 10. The base constructor has added
// the standard elements by the time this one lays out the paragraphs, and the undo stack is
// emptied last so that it holds only what the shortcut does.
class OVSPTextShortcutTest : public OVSPTextElementsTest
{
protected:
    OVSPTextShortcutTest()
    {
        SetParagraphs(mScript, {{OVElement::kCharacterType, "BOB"},
                                {OVElement::kDialogueType, "Hello world"}});
        // Between "Hello " and "world".
        Caret(10);
        mUndo.Clear();
    }
};

// An Action cannot stand within a speech, so the speech is cut at the caret and the cue is
// repeated above the rest. The new cue is the old one's text, a space and the DialogueTop string.
TEST_F(OVSPTextShortcutTest, ActionInsideASpeechSplitsItAndGivesTheRestItsCueBack)
{
    mScript.GetMoreContinued().mAutoCharacterContinued = true;
    mScript.GetMoreContinued().SetDialogueTop("(CONT'D)");

    EXPECT_TRUE(mText.ApplyShortcutElement(Command("2")));

    EXPECT_EQ(Text(mText), "BOB\rHello \r\rBOB (CONT'D)\rworld\r");
    EXPECT_EQ(Types(mScript), (std::vector<int>{OVElement::kCharacterType, OVElement::kDialogueType,
                                                OVElement::kActionType, OVElement::kCharacterType,
                                                OVElement::kDialogueType}));
    // "BOB" with its return ends at 4 and "Hello " with its return at 11, so the caret is in the
    // empty Action, ahead of the repeated cue.
    EXPECT_EQ(CaretOffset(), 11);
    EXPECT_EQ(TopUndoKind(mUndo), OVSPText::kUndoChangeElement);
}

// The setting governs only the added text; the cue is repeated either way, because "world" would
// otherwise have no speaker.
TEST_F(OVSPTextShortcutTest, WithoutAutomaticContinuationTheCueStandsAlone)
{
    mScript.GetMoreContinued().mAutoCharacterContinued = false;
    EXPECT_TRUE(mText.ApplyShortcutElement(Command("2")));
    EXPECT_EQ(Text(mText), "BOB\rHello \r\rBOB\rworld\r");
    EXPECT_EQ(Types(mScript), (std::vector<int>{OVElement::kCharacterType, OVElement::kDialogueType,
                                                OVElement::kActionType, OVElement::kCharacterType,
                                                OVElement::kDialogueType}));
}

TEST_F(OVSPTextShortcutTest, ACapitalCueKeepsTheContinuedTextInItsOwnCase)
{
    Element(OVElement::kCharacterType).GetFontSpec().SetStyle(kAllCapsStyle);
    mScript.ApplyElementStyles(true);
    // The cue is stored as "Bob" this time, so that capitals in the result can only come from the
    // style.
    SetParagraphs(mScript,
                  {{OVElement::kCharacterType, "Bob"}, {OVElement::kDialogueType, "Hello world"}});
    mScript.GetMoreContinued().mAutoCharacterContinued = true;
    mScript.GetMoreContinued().SetDialogueTop("(cont'd)");
    Caret(10);

    EXPECT_TRUE(mText.ApplyShortcutElement(Command("2")));

    // The split speech ends at 11 and the empty Action takes one return, so the repeated cue
    // begins at 12. "BOB (cont'd)" is 3 + 1 + 8 = 12 characters long.
    const std::int32_t cue = 12;
    // The text is asked for as it is displayed, with the capitals style applied, which turns "Bob"
    // into "BOB" and would also raise "(cont'd)" if the style reached it.
    EXPECT_EQ(mText.GetText(OVRangeSpec(cue, cue + 12), true, false), "BOB (cont'd)");
    EXPECT_NE(mText.GetFontDesc(OVRangeSpec(cue, cue + 3)).GetStyle() & kAllCapsStyle, 0);
    // Starts at cue + 4, past the name and the space, where the added text must be free of the
    // capitals style.
    EXPECT_EQ(mText.GetFontDesc(OVRangeSpec(cue + 4, cue + 12)).GetStyle() & kAllCapsStyle, 0);
}

TEST_F(OVSPTextShortcutTest, ASpeechElementOrAKeyWithOptionOnlyChangesWhatItMust)
{
    // Parenthetical inside a speech: room for it, but no second cue.
    EXPECT_TRUE(mText.ApplyShortcutElement(Command("4")));
    // A parenthetical belongs within a speech, so "world" simply goes on as Dialogue below it. The
    // empty parenthetical comes with its two parentheses.
    EXPECT_EQ(Text(mText), "BOB\rHello \r()\rworld\r");
    EXPECT_EQ(Types(mScript),
              (std::vector<int>{OVElement::kCharacterType, OVElement::kDialogueType,
                                OVElement::kParentheticalType, OVElement::kDialogueType}));

    // Option: the paragraph only changes its element.
    SetParagraphs(mScript,
                  {{OVElement::kCharacterType, "BOB"}, {OVElement::kDialogueType, "Hello world"}});
    Caret(10);
    // With option the caret's place in the paragraph does not matter: nothing is split, and "Hello
    // world" as a whole becomes Action.
    EXPECT_TRUE(mText.ApplyShortcutElement(Command("2", true)));
    EXPECT_EQ(Text(mText), "BOB\rHello world\r");
    EXPECT_EQ(Types(mScript),
              (std::vector<int>{OVElement::kCharacterType, OVElement::kActionType}));

    // A blank paragraph too.
    SetParagraphs(mScript, {{OVElement::kActionType, "Walks"}, {OVElement::kActionType, ""}});
    Caret(6);
    // The empty paragraph at 6 is used as it stands, since splitting it would only leave another
    // empty one behind.
    EXPECT_TRUE(mText.ApplyShortcutElement(Command("3")));
    EXPECT_EQ(Text(mText), "Walks\r\r");
    EXPECT_EQ(Types(mScript),
              (std::vector<int>{OVElement::kActionType, OVElement::kCharacterType}));
}

// Both conditions must hold: the event is a command or function key, and some element has that
// shortcut. A plain "2" fails the first; "9" and the unassigned function key fail the second. A
// false answer leaves text and elements untouched.
TEST_F(OVSPTextShortcutTest, OnlyCommandOrAFunctionKeyWithAKnownShortcutIsTaken)
{
    EXPECT_FALSE(mText.ApplyShortcutElement(Typed('2')));
    EXPECT_FALSE(mText.ApplyShortcutElement(Command("9")));
    EXPECT_FALSE(mText.ApplyShortcutElement(OVKeyEvent(OVKey(OVKey::kFirstFunctionKey))));
    EXPECT_EQ(Text(mText), "BOB\rHello world\r");
    EXPECT_EQ(Types(mScript),
              (std::vector<int>{OVElement::kCharacterType, OVElement::kDialogueType}));

    // An element stores its shortcut as the key's name. Once Shot has this one, the function key
    // works without command and splits the speech just as Action does.
    Element(OVElement::kShotType).SetShortcut(OVKey(OVKey::kFirstFunctionKey).GetName());
    EXPECT_TRUE(mText.ApplyShortcutElement(OVKeyEvent(OVKey(OVKey::kFirstFunctionKey))));
    EXPECT_EQ(Types(mScript), (std::vector<int>{OVElement::kCharacterType, OVElement::kDialogueType,
                                                OVElement::kShotType, OVElement::kCharacterType,
                                                OVElement::kDialogueType}));
}

// ---- Replacing the element list ----

TEST_F(OVSPTextElementsTest, AnElementLeftOutMovesItsParagraphsToActionAndLeavesTheMacros)
{
    SetParagraphs(mScript, {{OVElement::kShotType, "ANGLE ON BOB"},
                            {OVElement::kCharacterType, "BOB"},
                            {OVElement::kShotType, "WIDE"}});
    // The first macro names the element that will go in both its fields and the second names two
    // that stay, so the test can tell selective clearing from clearing everything.
    std::vector<OVMacroObject>& macros = mText.GetTextData().mMacroList;
    macros.resize(2);
    macros[0].SetElement("Shot");
    macros[0].SetTransition("Shot");
    macros[1].SetElement("Character");
    macros[1].SetTransition("Dialogue");
    // Set up after the paragraphs are in place, so it hears only what replacing the list sends.
    NotificationRecorder recorder({kElementsChangedNotification}, mScript.GetSender());

    // The change is made on a copy, so the script's own list still has Shot when SetElements
    // compares the two.
    OVElementList without = Elements();
    auto& elements = without.GetElements();
    elements.erase(elements.begin() + without.IndexOfType(OVElement::kShotType));
    mText.SetElements(without, false);

    EXPECT_EQ(Elements().FindByType(OVElement::kShotType), nullptr);
    EXPECT_EQ(Elements().GetElements().size(), elements.size());
    EXPECT_EQ(Types(mScript), (std::vector<int>{OVElement::kActionType, OVElement::kCharacterType,
                                                OVElement::kActionType}));
    EXPECT_EQ(Text(mText), "ANGLE ON BOB\rBOB\rWIDE\r");
    EXPECT_EQ(macros[0].GetElement(), "");
    EXPECT_EQ(macros[0].GetTransition(), "");
    EXPECT_EQ(macros[1].GetElement(), "Character");
    EXPECT_EQ(macros[1].GetTransition(), "Dialogue");
    // Two paragraphs move to Action, but the change is announced once for the whole list.
    EXPECT_EQ(recorder.mNames, std::vector<std::string>{kElementsChangedNotification});
}

TEST_F(OVSPTextElementsTest, AnElementWithAStyleSheetNumberNewToTheScriptGetsItsOwnStyleSheet)
{
    SetParagraphs(mScript,
                  {{OVElement::kActionType, "Walks"}, {OVElement::kDialogueType, "Hello"}});
    OVElementList list = Elements();
    // Copied from Action, so it starts with Action's style-sheet id and must be given another, or
    // paragraphs of the two could not be told apart.
    OVElement montage = Element(OVElement::kActionType);
    montage.SetName("Montage");
    montage.SetShortcut("9");
    // A number the script has never defined.
    montage.GetParagraphSpec().SetStyleSheetID(OVStyleSheetID(77, 77, true));
    montage.GetParagraphSpec().SetLeftIndent(200);
    list.GetElements().push_back(montage);

    mText.SetElements(list, false);

    // Points into the script's list and stays usable below because the list is not replaced again
    // in this test.
    OVElement* added = Elements().FindByName("Montage");
    ASSERT_NE(added, nullptr);
    const OVStyleSheetID sheet = added->GetParagraphSpec().GetStyleSheetID();
    EXPECT_FALSE(sheet.IsNull());
    // The number brought in from outside is not kept: the script defines a style sheet of its own
    // for the element and writes that id into its list.
    EXPECT_NE(sheet.GetParStyleID(), 77);
    // Compared by address, so that the new element is not measured against itself; an id shared
    // with an older element would make lookups ambiguous.
    for (const OVElement& other : Elements().GetElements()) {
        if (&other != added) {
            EXPECT_TRUE(other.GetParagraphSpec().GetStyleSheetID() != sheet) << other.GetName();
        }
    }
    // Known elements keep their paragraphs.
    EXPECT_EQ(Types(mScript), (std::vector<int>{OVElement::kActionType, OVElement::kDialogueType}));

    Caret(0);
    // Option turns the whole paragraph into the new element without splitting it.
    EXPECT_TRUE(mText.ApplyShortcutElement(Command("9", true)));
    EXPECT_EQ(mText.GetElementAt(0), added);
    // The indent shows that the new style sheet was really defined with the element's format and
    // not merely numbered.
    EXPECT_EQ(mText.GetParagraphSpec(OVRangeSpec(0, 5)).GetLeftIndent(), 200);
}

// Action is where paragraphs of a removed element go. With Action gone as well there is no place
// to move them, so they keep their style sheet, which no element carries any more, and their type
// reads as 0.
TEST_F(OVSPTextElementsTest, WithoutAnActionElementARemovedElementsParagraphsStayAsTheyAre)
{
    OVElementList noAction = Elements();
    auto& elements = noAction.GetElements();
    elements.erase(elements.begin() + noAction.IndexOfType(OVElement::kActionType));
    mText.SetElements(noAction, false);
    SetParagraphs(mScript, {{OVElement::kShotType, "WIDE"}, {OVElement::kCharacterType, "BOB"}});
    // Read while Shot still exists, to compare with the paragraph's id after it is gone.
    const OVStyleSheetID shotSheet = mText.GetStyleSheetID(OVRangeSpec(0, 0));

    OVElementList noShot = Elements();
    noShot.GetElements().erase(noShot.GetElements().begin() +
                               noShot.IndexOfType(OVElement::kShotType));
    mText.SetElements(noShot, false);

    EXPECT_EQ(Text(mText), "WIDE\rBOB\r");
    EXPECT_TRUE(mText.GetStyleSheetID(OVRangeSpec(0, 0)) == shotSheet);
    EXPECT_EQ(Types(mScript), (std::vector<int>{0, OVElement::kCharacterType}));
}

// The flag decides whether a changed font reaches text already in the script: the size stays 12
// without it and becomes 14 with it. The paragraph format does not wait for the flag, so the
// indent is 90 in both cases.
TEST_F(OVSPTextElementsTest, RedefiningChangesTheLookOfExistingElements)
{
    struct Case
    {
        bool mRedefine;
        std::int32_t mSize;
    };
    for (const Case& c : {Case{false, 12}, Case{true, 14}}) {
        // A script for each case, so that the second does not start from a list the first has
        // already changed.
        OVScript script;
        AddStandardElements(script);
        SetParagraphs(script, {{OVElement::kDialogueType, "Hello"}});
        OVElementList list = script.GetElementList();
        list.FindByType(OVElement::kDialogueType)->GetFontSpec().SetSize(14);
        list.FindByType(OVElement::kDialogueType)->GetParagraphSpec().SetLeftIndent(90);

        script.GetText()->SetElements(list, c.mRedefine);

        EXPECT_EQ(script.GetText()->GetFontDesc(OVRangeSpec(0, 5)).GetSize(), c.mSize)
            << c.mRedefine;
        EXPECT_EQ(script.GetText()->GetParagraphSpec(OVRangeSpec(0, 5)).GetLeftIndent(), 90)
            << c.mRedefine;
        EXPECT_EQ(Types(script), std::vector<int>{OVElement::kDialogueType});
    }
}

TEST_F(OVSPTextElementsTest, RefreshingReappliesTheScriptsOwnList)
{
    SetParagraphs(mScript, {{OVElement::kGeneralType, "One"}, {OVElement::kShotType, "Two"}});
    // A copy, because refreshing runs the script's list through the same replacement and could
    // alter the elements in place.
    const std::vector<OVElement> before = Elements().GetElements();
    NotificationRecorder recorder({kElementsChangedNotification}, mScript.GetSender());

    mText.RefreshElements();

    EXPECT_EQ(recorder.mNames.size(), 1u);
    EXPECT_EQ(Elements().GetElements().size(), before.size());
    // Compared position by position: both the order of the elements and their style-sheet ids must
    // survive.
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(Elements().GetElements()[i].GetParagraphSpec().GetStyleSheetID() ==
                    before[i].GetParagraphSpec().GetStyleSheetID());
    EXPECT_EQ(Types(mScript), (std::vector<int>{OVElement::kGeneralType, OVElement::kShotType}));
}

// Both fields of a macro are searched and the case of the letters counts, so "shot" is left alone
// and an empty field stays empty.
TEST_F(OVSPTextElementsTest, RenamingAnElementInMacrosTouchesOnlyThatName)
{
    std::vector<OVMacroObject>& macros = mText.GetTextData().mMacroList;
    macros.resize(3);
    macros[0].SetElement("Shot");
    macros[1].SetTransition("Shot");
    macros[2].SetElement("shot");

    mText.RenameElementInMacros("Shot", "Insert");

    EXPECT_EQ(macros[0].GetElement(), "Insert");
    EXPECT_EQ(macros[1].GetTransition(), "Insert");
    EXPECT_EQ(macros[1].GetElement(), "");
    EXPECT_EQ(macros[2].GetElement(), "shot");
}

// ---- Typing ----

TEST_F(OVSPTextElementsTest, AKeyInACueRedrawsItsSpeechAndNothingElse)
{
    SetParagraphs(mScript, {{OVElement::kActionType, "Before it"},
                            {OVElement::kCharacterType, "BOB"},
                            {OVElement::kParentheticalType, "(softly)"},
                            {OVElement::kDialogueType, "Hello there"},
                            {OVElement::kActionType, "After it"}});
    // Start offsets of the paragraphs, returns included: 10, 10 + 4 = 14, 14 + 9 = 23 and 23 + 12
    // = 35.
    const std::int32_t cue = 10;
    const std::int32_t parenthetical = 14;
    const std::int32_t dialogue = 23;
    const std::int32_t after = 35;
    QuireImageSurface* surface = nullptr;
    const OVPaintSurface handle = QuireImageSurface::Make({0, 0, 600, 400}, &surface);
    mText.SetPaintSurface(handle, 0);
    mText.SetWrapRect({0, 0, 600, 100000});
    mText.SetActive(false);
    mText.Refresh();
    const auto line = [&](std::int32_t offset) { return mText.GetLineRect(false, false, offset); };
    // Makes sure that even the last line lies on the surface and was painted; otherwise the zero
    // counts below would prove nothing.
    ASSERT_GT(surface->DarkPixels(line(after)), 0);

    // Whole paragraphs selected, so that no caret is drawn.
    struct Case
    {
        std::int32_t mStart;
        std::int32_t mEnd;
        bool mBlockDrawn;
    };
    for (const Case& c :
         {Case{cue, cue + 3, true}, Case{parenthetical, dialogue - 1, false}, Case{0, 9, false}}) {
        mText.SetSelectionRange(OVRangeSpec(c.mStart, c.mEnd), false);
        // Wiped to white before each case, so that any dark pixel found afterwards was drawn by
        // DidInsertKey.
        surface->Painter().fillRect(QRect(0, 0, 600, 400), Qt::white);

        // Called directly without changing the text, to see what this step draws by itself.
        mText.DidInsertKey();

        EXPECT_EQ(surface->DarkPixels(line(0)), 0) << c.mStart;
        // The cue's own line stays white even when the selection is in it: this call redraws the
        // paragraphs below the cue that belong to its speech and stops before the next Action.
        EXPECT_EQ(surface->DarkPixels(line(cue)), 0) << c.mStart;
        EXPECT_EQ(surface->DarkPixels(line(parenthetical)) > 0, c.mBlockDrawn) << c.mStart;
        EXPECT_EQ(surface->DarkPixels(line(dialogue)) > 0, c.mBlockDrawn) << c.mStart;
        EXPECT_EQ(surface->DarkPixels(line(after)), 0) << c.mStart;
    }
    EXPECT_EQ(Text(mText), "Before it\rBOB\r(softly)\rHello there\rAfter it\r");
    // Taken off here so that the key typed below meets a text without a surface.
    mText.DetachPaintSurface();

    // Without a view the key still goes in, with nothing to draw.
    Caret(cue + 3);
    OVKeyEvent key = Typed('S');
    mText.KeyDown(key);
    EXPECT_EQ(Text(mText), "Before it\rBOBS\r(softly)\rHello there\rAfter it\r");
}

// Which element survives depends on whether anything of the first paragraph is left in front of
// the selection. If so the joined paragraph is the first's; if the first goes whole, the second's
// element stays.
TEST_F(OVSPTextElementsTest, TypingOverTheEndOfAParagraphAndIntoTheNextKeepsTheFirstsElement)
{
    struct Case
    {
        std::int32_t mStart;
        std::int32_t mEnd;
        int mType;
    };
    // "First one" (0..9) in Action, "Second one" (10..20) in Dialogue.
    const std::vector<Case> cases{
        {3, 14, OVElement::kActionType},   // inside the first into the second
        {0, 14, OVElement::kDialogueType}, // the whole first paragraph goes
    };
    for (const Case& c : cases) {
        SetParagraphs(mScript, {{OVElement::kActionType, "First one"},
                                {OVElement::kDialogueType, "Second one"}});
        // An indent set on the paragraph itself, beyond its style sheet, shows whether the
        // paragraph's own format is carried along with its element.
        OVParagraphSpec indented = mText.GetParagraphSpec(OVRangeSpec(0, 0));
        indented.SetLeftIndent(40);
        mText.SetParagraphSpec(indented, OVRangeSpec(0, 0));
        mText.SetSelectionRange(OVRangeSpec(c.mStart, c.mEnd), false);

        OVKeyEvent key = Typed('z');
        mText.KeyDown(key);

        // The selection ends at 14, after "Seco", so "nd one" remains of the second paragraph.
        // From 3 the first leaves "Fir" before the typed letter, from 0 nothing.
        const std::string joined = c.mStart == 0 ? "znd one\r" : "Firznd one\r";
        ASSERT_EQ(Text(mText), joined) << c.mStart;
        EXPECT_EQ(Types(mScript), std::vector<int>{c.mType}) << c.mStart;
        if (c.mType == OVElement::kActionType) {
            // The whole joined paragraph is in the first's style sheet, with
            // the first's own indent.
            const std::int32_t last = static_cast<std::int32_t>(joined.size()) - 2;
            // Looks at the last letter, at 9 in "Firznd one", which came from the Dialogue
            // paragraph and would show its old style sheet if only the start had been converted.
            EXPECT_EQ(
                mText.GetStyleSheetID(OVRangeSpec(last, last + 1)).GetStyleID(),
                Element(OVElement::kActionType).GetParagraphSpec().GetStyleSheetID().GetStyleID());
            EXPECT_EQ(mText.GetParagraphSpec(OVRangeSpec(0, last)).GetLeftIndent(), 40);
        }
    }
}

// The adjuster is asked before a typed key replaces a selection in Dialogue or a Parenthetical,
// and the range it answers is what gets replaced.
TEST_F(OVSPTextElementsTest, AnInstalledAdjusterNarrowsAReplacedSelectionInASpeech)
{
    const auto type = [this](std::int32_t start, std::int32_t end) {
        OVKeyEvent key = Typed('z');
        mText.SetSelectionRange(OVRangeSpec(start, end), false);
        mText.KeyDown(key);
        return Text(mText);
    };

    // None installed: the whole selection is replaced.
    SetParagraphs(mScript, {{OVElement::kDialogueType, "(Hello)"}});
    // The selection [1, 6) is "Hello" without its parentheses.
    EXPECT_EQ(type(1, 6), "(z)\r");

    TrimmingAdjuster adjuster;
    // Declared after the adjuster, so it is uninstalled before the adjuster is destroyed, even if
    // the test stops early.
    StInstallAdjuster installed(&adjuster);
    SetParagraphs(mScript, {{OVElement::kDialogueType, "(Hello)"}});
    // The adjuster moves the start from 1 to 2, so the "H" stays and only "ello" is replaced.
    EXPECT_EQ(type(1, 6), "(Hz)\r");
    SetParagraphs(mScript, {{OVElement::kParentheticalType, "(Hello)"}});
    EXPECT_EQ(type(1, 6), "(Hz)\r");
    // Only speech is adjusted.
    SetParagraphs(mScript, {{OVElement::kActionType, "(Hello)"}});
    EXPECT_EQ(type(1, 6), "(z)\r");
    // Two calls for three keys: the Action paragraph never reached the adjuster, and both ranges
    // are the selections as they were made, before narrowing.
    EXPECT_EQ(adjuster.mSeen, (std::vector<OVGenericRange<int>>{{1, 6}, {1, 6}}));
}

} // namespace
