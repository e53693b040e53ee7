/*
 * Checks the editing side of a script: changing the element of paragraphs, finding cues and
 * paragraphs, replacing the More and Continued settings and converting old cast list paragraphs.
 * Changing an element can also alter the text, scene properties and scene number of the paragraph,
 * and it is announced by notifications from both the script and its text. Each test lays down its
 * own paragraphs and then compares text, element types and, where it matters, the notifications
 * recorded. Offsets count one return per paragraph.
 */
#include "OVScript.h"

#include "OVCastListHelper.h"
#include "OVElement.h"
#include "OVElementList.h"
#include "OVFontDesc.h"
#include "OVFontSpec.h"
#include "OVGraphics.h"
#include "OVMoreContinued.h"
#include "OVRangeSpec.h"
#include "OVSPParagraphRun.h"
#include "OVSPText.h"
#include "OVSceneNumberMgr.h"
#include "OVScriptNotifications.h"
#include "OVTextNotifications.h"
#include "OVTextPosition.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class OVScriptEditingTest : public ScriptTest
{
protected:
    void SetUp() override { AddStandardElements(mScript); }

    OVScript mScript;
    // A reference into mScript, which therefore has to stay declared above it.
    OVSPText& mText = *mScript.GetText();
};

TEST_F(OVScriptEditingTest, ParentheticalAddsOnlyTheMissingParentheses)
{
    struct Case
    {
        const char* mBefore;
        const char* mAfter;
    };
    const std::vector<Case> cases{
        {"hello", "(hello)"},
        {"(hello", "(hello)"},
        {"hello)", "(hello)"},
        {"(hello)", "(hello)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mBefore);
        SetParagraphs(mScript,
                      {{OVElement::kActionType, "Before."}, {OVElement::kDialogueType, c.mBefore}});
        // "Before." and its return take 8 characters, so 9 lies inside the second paragraph and
        // the first must stay as it is. False as the last argument lets the text be fitted to the
        // element; the tests further down pass true to keep it.
        mScript.SetElementType(OVElement::kParentheticalType, OVRangeSpec(9, 9), false);
        EXPECT_EQ(Text(mText), std::string("Before.\r") + c.mAfter + "\r");
        EXPECT_EQ(Types(mScript),
                  (std::vector<int>{OVElement::kActionType, OVElement::kParentheticalType}));
    }
}

TEST_F(OVScriptEditingTest, AnEmptyParentheticalGetsBothWithTheCaretBetween)
{
    SetParagraphs(mScript, {{OVElement::kCharacterType, "JOHN"}, {OVElement::kDialogueType, ""}});
    // "JOHN" and its return take 5 characters, so this puts the caret in the empty dialogue
    // paragraph.
    mText.SetSelectionRange(OVRangeSpec(5, 5), false);
    // The recorder listens to one sender, compared by address. The text posts as its
    // OVTextInterface part, so the pointer is cast to that type first.
    NotificationRecorder selection({kSelectionChangedNotification},
                                   static_cast<const OVTextInterface*>(&mText));
    mScript.SetElementType(OVElement::kParentheticalType, OVRangeSpec(5, 5), false);
    EXPECT_EQ(Text(mText), "JOHN\r()\r");
    // After the change "(" is at 5 and ")" at 6. A caret at 6 lets typing go on between them.
    EXPECT_EQ(mText.GetSelection(), OVGenericRange<int>(6, 6));
    EXPECT_GE(selection.Count(kSelectionChangedNotification), 1u);
}

TEST_F(OVScriptEditingTest, LeavingParentheticalTakesTheParenthesesAway)
{
    SetParagraphs(mScript, {{OVElement::kParentheticalType, "(quietly)"}});
    // An empty range at 0 is enough to reach the closing parenthesis as well, because the change
    // applies to the whole paragraph.
    mScript.SetElementType(OVElement::kDialogueType, OVRangeSpec(0, 0), false);
    EXPECT_EQ(Text(mText), "quietly\r");
    EXPECT_EQ(Types(mScript), std::vector<int>{OVElement::kDialogueType});
}

TEST_F(OVScriptEditingTest, KeepTextOrAnUnchangedElementLeavesTheParenthesesAlone)
{
    SetParagraphs(mScript, {{OVElement::kDialogueType, "hello"}});
    mScript.SetElementType(OVElement::kParentheticalType, OVRangeSpec(0, 0), true);
    EXPECT_EQ(Text(mText), "hello\r");
    EXPECT_EQ(Types(mScript), std::vector<int>{OVElement::kParentheticalType});
    // Already Parenthetical: applying it again adds nothing.
    mScript.SetElementType(OVElement::kParentheticalType, OVRangeSpec(0, 0), false);
    // What counts is that the element stays the same, not whether the parentheses are there: the
    // text has none at this point, and none are added.
    EXPECT_EQ(Text(mText), "hello\r");
    // Keeping the text on the way out keeps the parentheses too.
    SetParagraphs(mScript, {{OVElement::kParentheticalType, "(hi)"}});
    mScript.SetElementType(OVElement::kDialogueType, OVRangeSpec(0, 0), true);
    EXPECT_EQ(Text(mText), "(hi)\r");
}

TEST_F(OVScriptEditingTest, EveryParagraphOfTheRangeChangesAndIsAnnounced)
{
    SetParagraphs(mScript, {{OVElement::kActionType, "One."},
                            {OVElement::kActionType, "Two."},
                            {OVElement::kActionType, "Three."}});
    // Element changes are posted by the script and text changes by the text, so each sender needs
    // a recorder of its own.
    NotificationRecorder fromScript({kElementChangedNotification}, mScript.GetSender());
    NotificationRecorder fromText({kTextChangedNotification, kCheckMaxScrollNotification},
                                  static_cast<const OVTextInterface*>(&mText));
    // From inside the first paragraph to inside the second.
    mScript.SetElementType(OVElement::kDialogueType, OVRangeSpec(2, 7), false);
    // The paragraphs are [0, 5), [5, 10) and [10, 17). The range from 2 to 7 covers the first two
    // in part, and each of them changes as a whole.
    EXPECT_EQ(Types(mScript), (std::vector<int>{OVElement::kDialogueType, OVElement::kDialogueType,
                                                OVElement::kActionType}));
    EXPECT_EQ(fromScript.Count(kElementChangedNotification), 2u);
    // A lower bound, since other steps of the same edit may report a text change too. The element
    // and scroll notifications are held to exactly one per paragraph.
    EXPECT_GE(fromText.Count(kTextChangedNotification), 2u);
    EXPECT_EQ(fromText.Count(kCheckMaxScrollNotification), 2u);
}

TEST_F(OVScriptEditingTest, OnlyAHeadingKeepsItsSceneProperties)
{
    SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                            {OVElement::kSceneHeadingType, "EXT. YARD - DAY"}});
    OVSceneNumberMgr& numbers = mText.GetTextData().mSceneNumberMgr;
    // "INT. HOUSE - DAY" and its return take 17 characters, so 0 and 17 are the starts of the two
    // headings.
    for (const std::int32_t start : {0, 17}) {
        numbers.SetNumberString(0, "12", start);
        // Setting the scene number has made the run for this paragraph, which is why one can be
        // found before a title is set.
        OVSPParagraphRun* run = mText.GetTextData().mParagraphDataMgr.FindRunAt(start);
        ASSERT_NE(run, nullptr);
        run->SetTitle("Title");
        run->SetSummary("Summary");
        run->SetColorIndex(3);
    }
    // The first paragraph is already a heading and gets the same element again, the second becomes
    // action. Both go through the same call, so the checks below separate what depends on the new
    // element from what does not.
    mScript.SetElementType(OVElement::kSceneHeadingType, OVRangeSpec(0, 0), false);
    mScript.SetElementType(OVElement::kActionType, OVRangeSpec(17, 17), false);

    const OVSPParagraphRun* heading = mText.GetTextData().mParagraphDataMgr.FindRunAt(0);
    ASSERT_NE(heading, nullptr);
    EXPECT_EQ(heading->GetTitle(), "Title");
    EXPECT_EQ(heading->GetSummary(), "Summary");
    EXPECT_EQ(heading->GetColorIndex(), 3);
    const OVSPParagraphRun* action = mText.GetTextData().mParagraphDataMgr.FindRunAt(17);
    // The run outlives the change. Its scene properties are put back to empty values, so the run
    // has to be looked up again and read, not expected to be gone.
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetTitle(), "");
    EXPECT_EQ(action->GetSummary(), "");
    EXPECT_EQ(action->GetColorIndex(), 0);
    // Either way the scene number goes.
    EXPECT_EQ(numbers.GetNumberString(0, 0), "");
    EXPECT_EQ(numbers.GetNumberString(0, 17), "");
}

TEST_F(OVScriptEditingTest, NoElementChangesNothing)
{
    SetParagraphs(mScript, {{OVElement::kActionType, "Stays."}});
    NotificationRecorder fromScript({kElementChangedNotification}, mScript.GetSender());
    mScript.SetElement(nullptr, OVRangeSpec(0, 0), false);
    // No element of this type is among the standard ones, so the lookup ends in the same case as
    // the null element above: no change and no notification.
    mScript.SetElementType(OVElement::kActType, OVRangeSpec(0, 0), false);
    EXPECT_EQ(Types(mScript), std::vector<int>{OVElement::kActionType});
    EXPECT_EQ(Text(mText), "Stays.\r");
    EXPECT_TRUE(fromScript.mNames.empty());
}

TEST_F(OVScriptEditingTest, TheParenthesisOfAParentheticalHangsLeft)
{
    OVElement* parenthetical = mScript.GetElementList().GetParenthetical();
    ASSERT_NE(parenthetical, nullptr);
    // Measured in the element's own font, because the indent must match the parenthesis as drawn.
    // A first indent of -7 puts "(" to the left of the margin, so the words after it line up with
    // the lines below.
    const int width = mText.GetGraphics().MeasureText("(", parenthetical->GetFontSpec()).mWidth;
    EXPECT_EQ(width, 7);
    EXPECT_EQ(parenthetical->GetParagraphSpec().GetFirstIndent(), -width);
    EXPECT_EQ(mScript.GetElementList().GetDialogue()->GetParagraphSpec().GetFirstIndent(), 0);
    // Every element got a style sheet of its own.
    EXPECT_FALSE(parenthetical->GetParagraphSpec().GetStyleSheetID().IsNull());
    EXPECT_NE(parenthetical->GetParagraphSpec().GetStyleSheetID(),
              mScript.GetElementList().GetDialogue()->GetParagraphSpec().GetStyleSheetID());
}

TEST_F(OVScriptEditingTest, ThePrecedingCueIsFoundAboveThePosition)
{
    SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. ROOM - DAY"},
                            {OVElement::kCharacterType, "JOHN (V.O.)"},
                            {OVElement::kDialogueType, "Hello."},
                            {OVElement::kActionType, "He waits."},
                            {OVElement::kDialogueType, "Still there?"}});
    // Offsets: heading 0, cue 16, dialogue 28, action 35, dialogue 45.
    struct Case
    {
        std::int32_t mFrom;
        bool mStrip;
        std::int32_t mFound;
        const char* mName;
        bool mPassedAction;
        bool mPassedHeading;
    };
    // 30 is in "Hello." and the search goes up to the cue at 16. 18 is inside the cue itself,
    // which counts as found. 50 is in the last dialogue and passes the action at 35 on its way up.
    // 5 is in the heading, with no cue above it, so the result is -1 and the heading is noted as
    // passed.
    const std::vector<Case> cases{
        {30, true, 16, "JOHN", false, false}, {30, false, 16, "JOHN (V.O.)", false, false},
        {18, true, 16, "JOHN", false, false}, {50, true, 16, "JOHN", true, false},
        {5, true, -1, "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mFrom);
        std::string name;
        // Both flags start as true, so a call that left one untouched would fail the cases that
        // expect false.
        bool passedAction = true;
        bool passedHeading = true;
        EXPECT_EQ(
            mScript.FindPrecedingCharacter(name, c.mFrom, passedAction, passedHeading, c.mStrip),
            c.mFound);
        // When no cue is found, the result is -1 and the name carries no promise, so it is not
        // compared.
        if (c.mFound >= 0) {
            EXPECT_EQ(name, c.mName);
        }
        EXPECT_EQ(passedAction, c.mPassedAction);
        EXPECT_EQ(passedHeading, c.mPassedHeading);
    }
}

TEST_F(OVScriptEditingTest, TheCueTakesItsCaseStyleAndAHeadingBetweenIsNoted)
{
    SetParagraphs(mScript, {{OVElement::kCharacterType, "mary"},
                            {OVElement::kSceneHeadingType, "EXT. STREET - NIGHT"},
                            {OVElement::kDialogueType, "Hi."}});
    // Lays a style over the four letters of the cue. The stored text stays "mary", and the
    // capitals expected below come from applying that style when the name is read.
    mText.SetFontDesc(OVFontDesc::MakeStyle(0x8000), OVRangeSpec(0, 4), false, false);
    std::string name;
    bool passedAction = false;
    bool passedHeading = false;
    // 27 is in "Hi.", which starts at 25. The search goes over the heading at 5 and still returns
    // the cue at 0: a heading in between is reported, but does not stop it.
    EXPECT_EQ(mScript.FindPrecedingCharacter(name, 27, passedAction, passedHeading, true), 0);
    EXPECT_EQ(name, "MARY");
    EXPECT_FALSE(passedAction);
    EXPECT_TRUE(passedHeading);
}

TEST_F(OVScriptEditingTest, TheNextParagraphOfAnElementIsThatVeryElement)
{
    SetParagraphs(mScript, {{OVElement::kActionType, "A."},
                            {OVElement::kCharacterType, "JOHN"},
                            {OVElement::kDialogueType, "Hi."}});
    OVElementList& elements = mScript.GetElementList();
    EXPECT_EQ(mScript.FindNextParagraphOfElement(elements.GetCharacter(), 0), 3);
    // 4 lies inside the cue at [3, 8), and the paragraph holding the position counts. The result
    // is its start, so it can be smaller than the position passed in.
    EXPECT_EQ(mScript.FindNextParagraphOfElement(elements.GetCharacter(), 4), 3);
    EXPECT_EQ(mScript.FindNextParagraphOfElement(elements.GetDialogue(), 0), 8);
    // The one action paragraph ends at 3, where the search starts. It does not wrap round to the
    // beginning, so nothing is found.
    EXPECT_EQ(mScript.FindNextParagraphOfElement(elements.GetAction(), 3), -1);
    // A copy carries the same style sheet but is not the script's element.
    const OVElement copy = *elements.GetCharacter();
    // Paragraphs are matched by the address of their element. A caller must pass the pointer held
    // by the script's element list, as an equal copy finds nothing.
    EXPECT_EQ(mScript.FindNextParagraphOfElement(&copy, 0), -1);
}

TEST_F(OVScriptEditingTest, NewMoreAndContinuedSettingsReplaceEveryField)
{
    OVMoreContinued settings;
    settings.SetObjectID(77);
    settings.GetFontSpec().SetSize(10);
    // Flags alternate and each string carries its index, so a marker that was skipped or stored in
    // another's place would show.
    for (int i = 0; i < OVMoreContinued::kMarkerCount; ++i) {
        settings.SetFlag(i, i % 2 == 0);
        settings.SetString(i, "text " + std::to_string(i));
    }
    settings.mAutoCharacterContinued = false;
    settings.mDrawContinuedNums = false;
    mScript.SetMoreContinued(settings);

    const OVMoreContinued& current = mScript.GetMoreContinued();
    EXPECT_EQ(current.GetObjectID(), 77);
    EXPECT_EQ(current.GetFontSpec().GetSize(), 10);
    for (int i = 0; i < OVMoreContinued::kMarkerCount; ++i) {
        EXPECT_EQ(current.GetFlag(i), i % 2 == 0);
        EXPECT_EQ(current.GetString(i), "text " + std::to_string(i));
    }
    EXPECT_FALSE(current.mAutoCharacterContinued);
    EXPECT_FALSE(current.mDrawContinuedNums);
}

TEST_F(OVScriptEditingTest, LegacyCastListParagraphsMoveToTheElementsThatStandForThem)
{
    constexpr int kCastList = OVElement::kCastListType;
    constexpr int kGeneral = OVElement::kGeneralType;
    constexpr int kShot = OVElement::kShotType;
    struct Case
    {
        // Tells whether the generated list was switched on. When it is off, the element name below
        // has no effect on the result.
        bool mFlag;
        const char* mElement;
        std::vector<int> mTypes;
    };
    const std::vector<Case> cases{
        // Without the switch the old list is plain text, whatever it named.
        {false, "Cast List", {kGeneral, kShot, OVElement::kActionType}},
        {false, "Shot", {kGeneral, kShot, OVElement::kActionType}},
        // The list already sits in the element of that name.
        {true, "Cast List", {kCastList, kShot, OVElement::kActionType}},
        // The named element held the generated list.
        {true, "Shot", {kGeneral, kCastList, OVElement::kActionType}},
        // A name no element has only retires the old list.
        {true, "Roles", {kGeneral, kShot, OVElement::kActionType}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mElement + std::string(c.mFlag ? " on" : " off"));
        // The conversion changes the element types in place, so each case lays the three
        // paragraphs down again.
        SetParagraphs(
            mScript,
            {{kCastList, "JOHN"}, {kShot, "ANGLE ON JOHN"}, {OVElement::kActionType, "A."}});
        // With the switch on and "Shot" named, the old list goes to General and the Shot paragraph
        // becomes the cast list. The two moves must not feed each other: if Shot moved first and
        // the old type were cleared out afterwards, both paragraphs would end up as General.
        mScript.ConvertLegacyAutoCastList(c.mFlag, c.mElement);
        EXPECT_EQ(Types(mScript), c.mTypes);
    }
    // Without a script nothing happens.
    OVCastListHelper(nullptr).ConvertLegacyAutoCastList(false, "Cast List");
}

} // namespace
