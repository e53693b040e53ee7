/*
 * Tests how a selection in a script is adjusted before typing replaces it, and what a span reports
 * about the elements it covers. The fixture installs a span adjuster in a place shared by the
 * whole program, so a key typed into the text goes through it. Two tests type over selections and
 * check the resulting text, one of them also undoing the step. The other two build a span
 * directly, to check that certain ranges stay as they are and to query elements and headings.
 */
#include "OVScriptTextSpan.h"
#include "OVElement.h"
#include "OVKey.h"
#include "OVKeyEvent.h"
#include "OVRangeSpec.h"
#include "OVReplacedSelectionAdjuster.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptTextSpanAdjuster.h"
#include "OVUndoMgr.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ScriptTextSpanTest : public ScriptTest
{
protected:
    // The script takes the undo manager's address, so mUndo is declared before it and destroyed
    // after it. The text reference comes from the script and needs it to be constructed first.
    ScriptTextSpanTest() : mScript(&mUndo), mText(*mScript.GetText())
    {
        AddStandardElements(mScript);
        OVReplacedSelectionAdjuster::Install(&mAdjuster);
    }
    // The installed pointer refers to a member of this fixture. It is taken back here, before the
    // members are destroyed, so that later tests do not reach a dead adjuster.
    ~ScriptTextSpanTest() override { OVReplacedSelectionAdjuster::Install(nullptr); }

    // Selects the range and types one letter over it.
    std::string TypeOver(int start, int end)
    {
        // The selection is set first because KeyDown replaces whatever is selected. Sending a real
        // key event tests the whole typing path, not just the span.
        mText.SetSelectionRange(OVRangeSpec(start, end), false);
        OVKeyEvent key(OVKey(std::string("z")));
        mText.KeyDown(key);
        return Text(mText);
    }

    static int TypeOf(const OVElement* element) { return OVElement::GetTypeCode(element); }

    OVUndoMgr mUndo;
    OVScript mScript;
    OVSPText& mText;
    OVScriptTextSpanAdjuster mAdjuster;
};

// Typing over a selection that runs from a cue into its speech, or over part
// of a parenthetical, keeps the cue, the parentheses and the paragraphs.
TEST_F(ScriptTextSpanTest, TypingOverASpeechKeepsTheCueAndTheParentheses)
{
    struct SpanTypingCase
    {
        const char* mName;
        std::vector<std::pair<int, std::string>> mParagraphs;
        int mStart;
        int mEnd;
        std::string mAfter;
    };
    const std::vector<std::pair<int, std::string>> speech{
        {OVElement::kCharacterType, "BOB"}, {OVElement::kDialogueType, "Hello there."}};
    // The offsets in this text are: "BOB" 0 to 3, its return at 3, "(aside)" 4 to 11, its return
    // at 11, "Hi." from 12. The speech above has "Hello" at 4 to 9.
    const std::vector<std::pair<int, std::string>> aside{{OVElement::kCharacterType, "BOB"},
                                                         {OVElement::kParentheticalType, "(aside)"},
                                                         {OVElement::kDialogueType, "Hi."}};
    // The ends move according to what they would destroy. For 5..11 the end steps back to 10 and
    // saves the closing parenthesis; for 4..7 the start steps on to 5 and saves the opening one;
    // 4..11 covers both, so both go. For 11..13 the start passes the return. For 1..9 "Hello" and
    // the blank after it are removed from the dialogue, then "z" replaces "OB".
    const SpanTypingCase cases[] = {
        {"from the cue's start into the dialogue", speech, 0, 9, "BOB\rz there.\r"},
        {"from a parenthetical's return into the dialogue", aside, 11, 13, "BOB\r(aside)\rzi.\r"},
        {"from mid-cue: the dialogue part goes first", speech, 1, 9, "Bz\rthere.\r"},
        {"a parenthetical's whole text", aside, 4, 11, "BOB\rz\rHi.\r"},
        {"after the opening parenthesis to the end", aside, 5, 11, "BOB\r(z)\rHi.\r"},
        {"from the opening parenthesis into the word", aside, 4, 7, "BOB\r(zide)\rHi.\r"},
        {"inside the parenthetical", aside, 6, 8, "BOB\r(azde)\rHi.\r"},
        {"within the dialogue alone", speech, 4, 9, "BOB\rz there.\r"},
    };
    for (const SpanTypingCase& c : cases) {
        SCOPED_TRACE(c.mName);
        SetParagraphs(mScript, c.mParagraphs);
        EXPECT_EQ(TypeOver(c.mStart, c.mEnd), c.mAfter);
        // The text alone would not show a cue that had turned into another element, so its type is
        // checked as well.
        EXPECT_EQ(mScript.GetElementTypeAt(0), OVElement::kCharacterType);
    }
}

// The text removed after the cue is an undoable edit of the typing step.
TEST_F(ScriptTextSpanTest, TheRemovedDialogueComesBackWithUndo)
{
    SetParagraphs(mScript,
                  {{OVElement::kCharacterType, "BOB"}, {OVElement::kDialogueType, "Hello there."}});
    const std::string before = Text(mText);
    ASSERT_EQ(TypeOver(1, 9), "Bz\rthere.\r");
    // Typing may have left more than one step to undo. The loop stops as soon as the old text is
    // back, so as not to undo the setup, and CanUndo ends it if that text never returns.
    while (mUndo.CanUndo() && Text(mText) != before)
        mUndo.Undo();
    EXPECT_EQ(Text(mText), before);
}

// A span ending with a return, or not reaching a speech, is left alone.
TEST_F(ScriptTextSpanTest, SpansEndingWithAReturnOrOutsideASpeechStay)
{
    SetParagraphs(mScript, {{OVElement::kCharacterType, "BOB"},
                            {OVElement::kParentheticalType, "(aside)"},
                            {OVElement::kDialogueType, "Hi."},
                            {OVElement::kActionType, "Rain."}});
    struct SpanStayCase
    {
        int mStart;
        int mEnd;
    };
    // In order: the parenthetical with its return, the cue with its return, letters inside the
    // action, and a range from the dialogue into the action, which starts at 16.
    for (const SpanStayCase& c :
         {SpanStayCase{4, 12}, SpanStayCase{0, 4}, SpanStayCase{17, 20}, SpanStayCase{13, 19}}) {
        OVScriptTextSpan span(&mScript, OVRangeSpec(c.mStart, c.mEnd));
        span.AdjustForReplace();
        EXPECT_EQ(span.GetStart(), c.mStart) << c.mStart << ".." << c.mEnd;
        EXPECT_EQ(span.GetEnd(), c.mEnd) << c.mStart << ".." << c.mEnd;
    }
    // AdjustForReplace can also remove text, so unchanged ends are not enough: the text must be
    // untouched too.
    EXPECT_EQ(Text(mText), "BOB\r(aside)\rHi.\rRain.\r");
}

// What the script scrap asks of a copied range.
TEST_F(ScriptTextSpanTest, ElementsAndScenesOfASpan)
{
    SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. BARN - DAY"},
                            {OVElement::kCharacterType, "BOB"},
                            {OVElement::kDialogueType, "Hi."},
                            {OVElement::kActionType, "Rain."}});
    // 0 heading (0..15), 16 cue (16..19), 20 dialogue (20..23), 24 action.
    struct SpanQueryCase
    {
        int mStart;
        int mEnd;
        int mStartType;
        int mEndType;
        int mFollowingType;
        bool mHeading;
    };
    // The following type is that of the paragraph after the one holding the end offset, and 0
    // means there is none. An end of 22 lies in the dialogue, so the action follows; an end of 24
    // already lies in the action, which is last. In 2..18 the heading counts although its first
    // two letters are not covered.
    const SpanQueryCase cases[] = {
        {16, 22, OVElement::kCharacterType, OVElement::kDialogueType, OVElement::kActionType,
         false},
        // Ending with the dialogue's return: the end element is the
        // dialogue, and the last paragraph the text's last.
        {16, 24, OVElement::kCharacterType, OVElement::kDialogueType, 0, false},
        {2, 18, OVElement::kSceneHeadingType, OVElement::kCharacterType, OVElement::kDialogueType,
         true},
        {24, 29, OVElement::kActionType, OVElement::kActionType, 0, false},
    };
    for (const SpanQueryCase& c : cases) {
        const OVScriptTextSpan span(&mScript, OVRangeSpec(c.mStart, c.mEnd));
        SCOPED_TRACE(std::to_string(c.mStart) + ".." + std::to_string(c.mEnd));
        EXPECT_EQ(span.GetScript(), &mScript);
        EXPECT_EQ(TypeOf(span.GetStartElement()), c.mStartType);
        EXPECT_EQ(TypeOf(span.GetEndElement()), c.mEndType);
        EXPECT_EQ(TypeOf(span.GetFollowingElement()), c.mFollowingType);
        EXPECT_EQ(span.ContainsSceneHeading(), c.mHeading);
    }
}
