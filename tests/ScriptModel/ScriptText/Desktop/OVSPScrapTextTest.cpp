/*
 * Exercises the clipboard scrap of a script from copy to paste: what it picks up from the source,
 * how it is stored and read back, and how it makes room in the target. The fixture holds a source
 * and a target script. A copy takes text, copy state and script data for one range; a paste first
 * lets the scrap adjust the target and itself, then inserts the text, then restores the scene
 * runs. Stored forms with bad counts or offsets are assembled field by field and must be reported
 * as corrupt. Tables of cases cover carried speaker names and insertion points.
 */
#include "OVSPScrapText.h"

#include "OVAbstractParagraphDataMgr.h"
#include "OVException.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVMoreContinued.h"
#include "OVOStream.h"
#include "OVSPParagraphRun.h"
#include "OVSmartCopyPasteState.h"
#include "OVStreamObjectVector.h"
#include "ScriptTestSupport.h"
#include "StreamTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Paragraphs = std::vector<std::pair<int, std::string>>;

// Two separate scripts with the same standard elements, so a paste can be checked apart from its
// source. Each script is declared before the reference to its text, because members are built in
// that order and the reference is bound from the finished script.
class OVSPScrapTextTest : public ScriptTest
{
protected:
    OVSPScrapTextTest() : mText(*mScript.GetText()), mTargetText(*mTarget.GetText())
    {
        AddStandardElements(mScript);
        AddStandardElements(mTarget);
    }

    // What a copy of the range makes: the styled scrap of the range with
    // the script's data.
    std::unique_ptr<OVSPScrapText> Copy(std::int32_t start, std::int32_t end)
    {
        auto scrap = std::make_unique<OVSPScrapText>();
        // release() gives up the copied text, which passes to the scrap. All three calls take the
        // same range, so text, copy state and script data describe the same characters.
        scrap->SetText(mText.CopyRange(OVRangeSpec(start, end)).release());
        scrap->SetSmartCopyPasteState(OVSmartCopyPasteState(mText, OVRangeSpec(start, end)));
        scrap->CopyScriptData(OVRangeSpec(start, end), mScript);
        return scrap;
    }

    // The scrap placed into the target at the offset the way a paste does.
    void Paste(OVSPScrapText& scrap, std::int32_t at)
    {
        // Must run before the insertion: it may add a break or a cue to the target and drop the
        // scrap's last return. The offset it returns, not the one asked for, is where the text
        // goes and where the scrap's relative run offsets are counted from.
        const std::int32_t offset = scrap.AdjustInsertOffset(mTargetText, at);
        mTargetText.InsertQuireText(dynamic_cast<OVQuireText*>(scrap.GetText()),
                                    OVRangeSpec(offset));
        scrap.RestoreParagraphData(offset, mTargetText.GetParagraphDataMgr());
    }

    static void Write(OVStreamObject& object, OVMemObject& memory)
    {
        OVOStream out(memory);
        out.WriteObject(object);
        // Rewinds to the start, so that a reader opened on the same memory finds the object just
        // written.
        memory.SetPosition(0);
    }

    // A run on the paragraph at the offset carrying the title.
    static void PutRun(OVSPText& text, std::int32_t offset, const std::string& title)
    {
        OVSPParagraphRun run;
        run.SetTitle(title);
        text.GetParagraphDataMgr()->SetRunData(run, offset);
    }

    static const OVSPParagraphRun* RunAt(OVSPText& text, std::int32_t offset)
    {
        // Gives null when no run is found and also when the run is of another type, since a
        // dynamic cast of a null pointer is null.
        return dynamic_cast<const OVSPParagraphRun*>(text.GetParagraphDataMgr()->FindRunAt(offset));
    }

    OVScript mScript;
    OVSPText& mText;
    OVScript mTarget;
    OVSPText& mTargetText;
};

// ---- The stored form ----

TEST_F(OVSPScrapTextTest, EveryScriptFieldReadsBackAsItWasWritten)
{
    // 0            14           28    34
    // INT. HOUSE\r  JOHN (V.O.)\r  Hello\r
    SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. HOUSE"},
                            {OVElement::kCharacterType, "JOHN (V.O.)"},
                            {OVElement::kDialogueType, "Hello"}});
    PutRun(mText, 0, "Opening");
    // Covers the whole text, 11 + 12 + 6 = 29 characters with the returns, so the scene is
    // complete and its run is copied.
    std::unique_ptr<OVSPScrapText> scrap = Copy(0, 29);
    OVScriptNote note(12);
    note.SetName("Fix this");
    scrap->AddNoteItem(OVSPScrapNoteScrapItem(note, 3, 0, 11));

    OVMemObject memory(256, 256);
    Write(*scrap, memory);
    OVSPScrapText back;
    OVIStream in(memory);
    in.ReadObject(back);

    EXPECT_EQ(back.GetKind(), 2);
    EXPECT_EQ(Text(dynamic_cast<const OVQuireText&>(*back.GetText())),
              Text(dynamic_cast<const OVQuireText&>(*scrap->GetText())));
    EXPECT_EQ(back.GetElementList().GetElements().size(),
              mScript.GetElementList().GetElements().size());
    EXPECT_EQ(back.GetElementList().GetElements()[3].GetName(), "Character");
    ASSERT_EQ(back.GetNoteItems().size(), 1u);
    EXPECT_EQ(back.GetNoteItems()[0].GetNote().GetName(), "Fix this");
    EXPECT_EQ(back.GetNoteItems()[0].GetRelativeOffset(), 3);
    EXPECT_EQ(back.GetNoteItems()[0].GetRunEnd(), 11);
    ASSERT_EQ(back.GetSceneRuns().size(), 1u);
    EXPECT_EQ(back.GetSceneRuns()[0].GetTitle(), "Opening");
    // Reading has to use up exactly the bytes written. A field left unread would show here even if
    // the values above matched.
    EXPECT_TRUE(in.IsAtEnd());
}

// Stores a scrap of the plain kind, which ends after its own fields, and reads it into a script
// scrap. The reader has to notice that the object's bytes are used up and leave the script fields
// empty instead of failing.
TEST_F(OVSPScrapTextTest, AScrapWithoutScriptFieldsReadsThemEmpty)
{
    OVQuireScrapText plain;
    auto* text = new OVQuireText(nullptr, nullptr);
    plain.SetText(text);
    SetText(*text, "Just text");
    OVMemObject memory(128, 128);
    Write(plain, memory);

    OVSPScrapText back;
    OVIStream in(memory);
    in.ReadObject(back);
    EXPECT_EQ(Text(dynamic_cast<const OVQuireText&>(*back.GetText())), "Just text");
    EXPECT_TRUE(back.GetElementList().GetElements().empty());
    EXPECT_TRUE(back.GetCharacterName().empty());
    EXPECT_TRUE(back.GetNoteItems().empty());
    EXPECT_TRUE(back.GetSceneRuns().empty());
}

// The opposite direction: a plain text reads a scrap that has script fields behind the ones it
// knows, and those extra bytes must not disturb it. The range 5..10 is "Hello" without its return,
// and offset 5 is the end of "Say: ".
TEST_F(OVSPScrapTextTest, APlainTextPastesAScriptScrapAsPlainText)
{
    SetParagraphs(mScript,
                  {{OVElement::kCharacterType, "JOHN"}, {OVElement::kDialogueType, "Hello"}});
    std::unique_ptr<OVSPScrapText> scrap = Copy(5, 10);
    OVMemObject memory(256, 256);
    Write(*scrap, memory);

    OVQuireText plain(nullptr, nullptr);
    SetText(plain, "Say: ");
    plain.PasteMemory(memory, OVRangeSpec(5, 5));
    EXPECT_EQ(Text(plain), "Say: Hello");
}

TEST_F(OVSPScrapTextTest, ASceneRunCountBeyondTheBytesLeftIsCorrupt)
{
    SetParagraphs(mScript, {{OVElement::kActionType, "Walks."}});
    std::unique_ptr<OVSPScrapText> scrap = Copy(0, 6);
    OVMemObject memory(256, 256);
    {
        // The scrap's own fields, then a count no bytes follow.
        OVOStream out(memory);
        // The body is built in a memory of its own because its byte length has to be written ahead
        // of it. Its fields go in the stored order: base fields, element list, speaker name, note
        // items, then the count of scene runs.
        OVMemObject body(256, 256);
        {
            OVOStream inner(body);
            // The qualified call skips the override and writes only the base part, which leaves
            // the script fields to be written by hand.
            scrap->OVQuireScrapText::Write(inner);
            std::vector<OVElement> none;
            OVStreamObjectVector<OVElement> elements(&none);
            inner.WriteObject(elements);
            inner.WriteStdString("");
            std::vector<OVSPScrapNoteScrapItem> noNotes;
            OVStreamObjectVector<OVSPScrapNoteScrapItem> notes(&noNotes);
            inner.WriteObject(notes);
            // The largest positive 32-bit value, 2147483647, with no run behind it. A reader that
            // reserved room for that many runs would ask for a huge block before it met the end of
            // the data.
            inner.WriteLong(0x7FFFFFFF);
        }
        const Bytes bytes = BytesOf(body);
        out.WriteLong(static_cast<std::int32_t>(bytes.size()));
        out.WriteBytes(bytes.data(), static_cast<std::int32_t>(bytes.size()));
    }
    memory.SetPosition(0);
    OVSPScrapText back;
    OVIStream in(memory);
    ExpectCorrupted([&] { in.ReadObject(back); });
}

// A scrap of "Walks.\r" (7 characters) carrying the given scene runs and
// note items as stored, whatever their offsets.
struct StoredOffsetsCase
{
    const char* name;
    int runStart;
    int runEnd;
    // Counted from the scrap's start. A note may sit at the very end, so in a scrap of 7
    // characters 7 is still in range and 8 is the first offset past it.
    int noteOffset;
};

class OVSPScrapTextStoredOffsetsTest : public OVSPScrapTextTest,
                                       public testing::WithParamInterface<StoredOffsetsCase>
{
protected:
    // Writes the stored form by hand with one note item and one run whose offsets come from the
    // case. The fields around them are well formed, so a rejected read points to the offsets under
    // test.
    void WriteDamaged(OVMemObject& memory)
    {
        const StoredOffsetsCase& c = GetParam();
        SetParagraphs(mScript, {{OVElement::kActionType, "Walks."}});
        std::unique_ptr<OVSPScrapText> scrap = Copy(0, 7);
        OVOStream out(memory);
        OVMemObject body(256, 256);
        {
            OVOStream inner(body);
            scrap->OVQuireScrapText::Write(inner);
            std::vector<OVElement> none;
            OVStreamObjectVector<OVElement> elements(&none);
            inner.WriteObject(elements);
            inner.WriteStdString("");
            OVScriptNote note(12);
            std::vector<OVSPScrapNoteScrapItem> items{
                OVSPScrapNoteScrapItem(note, c.noteOffset, 0, 7)};
            OVStreamObjectVector<OVSPScrapNoteScrapItem> notes(&items);
            inner.WriteObject(notes);
            // The count matches the single run that follows, so the count itself gives no ground
            // for rejection.
            inner.WriteLong(1);
            OVSPParagraphRun run;
            run.SetTitle("Stored");
            run.SetRange({c.runStart, c.runEnd});
            inner.WriteObject(run);
        }
        const Bytes bytes = BytesOf(body);
        out.WriteLong(static_cast<std::int32_t>(bytes.size()));
        out.WriteBytes(bytes.data(), static_cast<std::int32_t>(bytes.size()));
        memory.SetPosition(0);
    }
};

TEST_P(OVSPScrapTextStoredOffsetsTest, OffsetsOutsideTheScrapAreCorruptAndPasteNothing)
{
    OVMemObject memory(512, 512);
    WriteDamaged(memory);
    OVSPScrapText back;
    {
        OVIStream in(memory);
        ExpectCorrupted([&] { in.ReadObject(back); });
    }

    // The script the clipboard is pasted into stays as it was.
    SetParagraphs(mTarget, {{OVElement::kActionType, "Before."}});
    PutRun(mTargetText, 0, "Untouched");
    // The failed read may have left the position inside the data, so the paste needs a rewind to
    // meet the same damage from the start. Here no error is expected to come out of the call; the
    // target only has to stay unchanged.
    memory.SetPosition(0);
    mTargetText.PasteMemory(memory, OVRangeSpec(8));
    EXPECT_EQ(Text(mTargetText), "Before.\r");
    ASSERT_NE(RunAt(mTargetText, 0), nullptr);
    EXPECT_EQ(RunAt(mTargetText, 0)->GetTitle(), "Untouched");
    // Offset 7 is the paragraph's return, its last character. Finding the same run there shows
    // that its range was neither cut nor shifted.
    EXPECT_EQ(mTargetText.GetParagraphDataMgr()->FindRunAt(7), RunAt(mTargetText, 0));
}

INSTANTIATE_TEST_SUITE_P(
    Damage, OVSPScrapTextStoredOffsetsTest,
    testing::Values(StoredOffsetsCase{"RunAtTheLowestOffset", INT32_MIN, 0, 0},
                    StoredOffsetsCase{"RunAtTheHighestOffset", INT32_MAX, INT32_MAX, 0},
                    StoredOffsetsCase{"RunPastTheTextsEnd", 0, 8, 0},
                    StoredOffsetsCase{"RunEndingBeforeItStarts", 4, 2, 0},
                    StoredOffsetsCase{"NoteAtTheHighestOffset", 0, 7, INT32_MAX},
                    StoredOffsetsCase{"NotePastTheTextsEnd", 0, 7, 8}),
    [](const testing::TestParamInfo<StoredOffsetsCase>& info) {
        return std::string(info.param.name);
    });

// The counterpart to the damaged cases, guarding against a check that is too strict. Both
// paragraphs have 9 characters with their returns, so the scrap is 18 long and a note at 18 sits
// on the last allowed offset. The run covers the heading alone, 0..9.
TEST_F(OVSPScrapTextTest, RunsAndNotesWithinTheScrapStillRead)
{
    SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. ONE"},
                            {OVElement::kActionType, "He sits."}});
    PutRun(mText, 0, "One");
    std::unique_ptr<OVSPScrapText> scrap = Copy(0, 18);
    OVScriptNote note(12);
    scrap->AddNoteItem(OVSPScrapNoteScrapItem(note, 18, 0, 18));
    ASSERT_EQ(scrap->GetSceneRuns().size(), 1u);
    OVMemObject memory(512, 512);
    Write(*scrap, memory);
    OVSPScrapText back;
    OVIStream in(memory);
    in.ReadObject(back);
    // The heading's run, and a note at the scrap's very end.
    ASSERT_EQ(back.GetSceneRuns().size(), 1u);
    EXPECT_EQ(back.GetSceneRuns()[0].GetRange().mStart, 0);
    EXPECT_EQ(back.GetSceneRuns()[0].GetRange().mEnd, 9);
    ASSERT_EQ(back.GetNoteItems().size(), 1u);
    EXPECT_EQ(back.GetNoteItems()[0].GetRelativeOffset(), 18);
}

// ---- What a copy carries ----

struct NameCase
{
    const char* name;
    Paragraphs paragraphs;
    int start;
    int end;
    // The name without its extension, so "JOHN (V.O.)" is expected as "JOHN". It is empty when no
    // speaker should be carried.
    const char* speaker;
};

// Takes over the two scripts and the helpers. The test framework builds a new fixture for each
// case, so no paragraphs are left from the case before.
class OVSPScrapTextNameTest : public OVSPScrapTextTest, public testing::WithParamInterface<NameCase>
{
};

TEST_P(OVSPScrapTextNameTest, DialogueWithoutItsCueCarriesTheSpeaker)
{
    const NameCase& c = GetParam();
    SetParagraphs(mScript, c.paragraphs);
    EXPECT_EQ(Copy(c.start, c.end)->GetCharacterName(), c.speaker);
}

// JOHN (V.O.)\r = 0..11, Hello\r = 12..17, (softly)\r = 18..26, Bye\r = 27..30
const Paragraphs kScrapSpeech{{OVElement::kCharacterType, "JOHN (V.O.)"},
                              {OVElement::kDialogueType, "Hello"},
                              {OVElement::kParentheticalType, "(softly)"},
                              {OVElement::kDialogueType, "Bye"}};
// JOHN\r = 0..4, Hi\r = 5..7, He goes.\r = 8..16, Back\r = 17..21
const Paragraphs kBroken{{OVElement::kCharacterType, "JOHN"},
                         {OVElement::kDialogueType, "Hi"},
                         {OVElement::kActionType, "He goes."},
                         {OVElement::kDialogueType, "Back"}};

// A name is carried when the speech is in the range and the cue's letters are not. Start 11 is the
// cue's return, so JOHN still travels; start 2 takes "HN (V.O.)" along and nothing is carried. In
// the second text, 5..12 runs from "Hi" into the action, and 17..21 is "Back", which the action
// separates from JOHN, so both give an empty name.
INSTANTIATE_TEST_SUITE_P(
    Ranges, OVSPScrapTextNameTest,
    testing::Values(NameCase{"AWholeDialogueParagraph", kScrapSpeech, 12, 18, "JOHN"},
                    NameCase{"PartOfADialogue", kScrapSpeech, 13, 16, "JOHN"},
                    NameCase{"DialogueAndParenthetical", kScrapSpeech, 12, 30, "JOHN"},
                    NameCase{"FromRightAfterTheCue", kScrapSpeech, 11, 17, "JOHN"},
                    NameCase{"InsideTheCue", kScrapSpeech, 2, 17, ""},
                    NameCase{"WithTheCue", kScrapSpeech, 0, 17, ""},
                    NameCase{"IntoAnAction", kBroken, 5, 12, ""},
                    NameCase{"AcrossAnAction", kBroken, 17, 21, ""}),
    [](const testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST_F(OVSPScrapTextTest, AWholeSceneBringsItsRunAndHalfASceneNone)
{
    // 0           11            23          34
    // INT. ONE\r  He sits.\r    EXT. TWO\r  Rain.\r
    SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. ONE"},
                            {OVElement::kActionType, "He sits."},
                            {OVElement::kSceneHeadingType, "EXT. TWO"},
                            {OVElement::kActionType, "Rain."}});
    PutRun(mText, 0, "One");
    PutRun(mText, 18, "Two");

    // The second scene starts at 9 + 9 = 18 and ends at 18 + 9 + 6 = 33. Its run is stored
    // relative to the scrap, so 18 in the source becomes 0.
    std::unique_ptr<OVSPScrapText> whole = Copy(18, 33);
    ASSERT_EQ(whole->GetSceneRuns().size(), 1u);
    EXPECT_EQ(whole->GetSceneRuns()[0].GetTitle(), "Two");
    EXPECT_EQ(whole->GetSceneRuns()[0].GetRange().mStart, 0);
    // The range holds the whole first heading, 0..9, but stops inside "He sits.", so the scene is
    // not complete and its run stays behind.
    EXPECT_TRUE(Copy(0, 12)->GetSceneRuns().empty());
    // Starting at 3 cuts into the first heading, so only the second scene, which lies wholly
    // inside the range, adds a run.
    EXPECT_TRUE(Copy(3, 33)->GetSceneRuns().size() == 1u);

    SetParagraphs(mTarget, {{OVElement::kActionType, "Before."}});
    PutRun(mTargetText, 0, "Untouched");
    Paste(*whole, 8);
    EXPECT_EQ(Text(mTargetText), "Before.\rEXT. TWO\rRain.\r");
    const OVSPParagraphRun* run = RunAt(mTargetText, 8);
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->GetTitle(), "Two");
    // The relative start 0 plus the paste offset 8, which is the length of "Before.\r".
    EXPECT_EQ(run->GetRange().mStart, 8);
    EXPECT_EQ(RunAt(mTargetText, 0)->GetTitle(), "Untouched");
}

// ---- Where a paste goes ----

TEST_F(OVSPScrapTextTest, CarriedDialogueIntoAnActionFollowsANewCue)
{
    SetParagraphs(
        mScript, {{OVElement::kCharacterType, "JOHN (V.O.)"}, {OVElement::kDialogueType, "Hello"}});
    std::unique_ptr<OVSPScrapText> scrap = Copy(12, 18);
    ASSERT_TRUE(scrap->EndsWithReturn());

    SetParagraphs(mTarget, {{OVElement::kActionType, "He waits."}});
    // Offset 9 is the end of "He waits.", before its return. The new cue starts at 10 and "JOHN\r"
    // takes 5 characters, so the scrap goes to 15. The paragraph made for it already has a return,
    // so the scrap's own is dropped; keeping both would leave an empty paragraph after "Hello".
    const std::int32_t offset = scrap->AdjustInsertOffset(mTargetText, 9);
    // The cue in its own paragraph after the action, the scrap after it.
    EXPECT_EQ(offset, 15);
    EXPECT_FALSE(scrap->EndsWithReturn());
    EXPECT_EQ(Text(dynamic_cast<const OVQuireText&>(*scrap->GetText())), "Hello");
    mTargetText.InsertQuireText(dynamic_cast<OVQuireText*>(scrap->GetText()), OVRangeSpec(offset));
    EXPECT_EQ(Text(mTargetText), "He waits.\rJOHN\rHello\r");
    EXPECT_EQ(Types(mTarget)[1], OVElement::kCharacterType);
}

TEST_F(OVSPScrapTextTest, DialogueIntoTheMiddleOfADialogueGoesInline)
{
    SetParagraphs(mScript,
                  {{OVElement::kCharacterType, "JOHN"}, {OVElement::kDialogueType, "Hello there"}});
    // "JOHN\r" takes 5 characters and "Hello " another 6, so 11..16 is "there".
    std::unique_ptr<OVSPScrapText> scrap = Copy(11, 16);

    SetParagraphs(mTarget,
                  {{OVElement::kCharacterType, "MARY"}, {OVElement::kDialogueType, "Fine thanks"}});
    // Offset 9 is right after "Fine", inside a speech that already has a speaker. No cue is
    // written for JOHN and no break is made, so both the offset and the target's text stay as they
    // were.
    EXPECT_EQ(scrap->AdjustInsertOffset(mTargetText, 9), 9);
    EXPECT_EQ(Text(mTargetText), "MARY\rFine thanks\r");
}

TEST_F(OVSPScrapTextTest, AnElementFromAnotherListIsFoundByTheScrapsOwnElements)
{
    // The source's Dialogue style sheet numbers differ from the target's:
    // its list comes first with an extra element shifting every number.
    OVScript other;
    OVElement extra;
    extra.SetName("Lyrics");
    other.GetElementList().GetElements().push_back(extra);
    AddStandardElements(other);
    SetParagraphs(other,
                  {{OVElement::kCharacterType, "JOHN"}, {OVElement::kDialogueType, "Hello there"}});
    // Put together here because the Copy helper reads the fixture's source script, which has the
    // standard numbering.
    auto scrap = std::make_unique<OVSPScrapText>();
    scrap->SetText(other.GetText()->CopyRange(OVRangeSpec(11, 16)).release());
    scrap->SetSmartCopyPasteState(OVSmartCopyPasteState(*other.GetText(), OVRangeSpec(11, 16)));
    scrap->CopyScriptData(OVRangeSpec(11, 16), other);

    SetParagraphs(mTarget,
                  {{OVElement::kCharacterType, "MARY"}, {OVElement::kDialogueType, "Fine thanks"}});
    // The unchanged offset shows that the scrap was taken for dialogue. Its number looked up in
    // the target's list would name a different element, which could call for a paragraph of its
    // own.
    EXPECT_EQ(scrap->AdjustInsertOffset(mTargetText, 9), 9);
}

// ---- Room a paste makes by the element it lands in ----

// He runs off.\r = 0..12, Hello\r = 13..18
const Paragraphs kLost{{OVElement::kActionType, "He runs off."},
                       {OVElement::kDialogueType, "Hello"}};
// JOHN\r = 0..4, Hi\r = 5..7, He goes.\r = 8..16, Back there\r = 17..27
const Paragraphs kInterrupted{{OVElement::kCharacterType, "JOHN"},
                              {OVElement::kDialogueType, "Hi"},
                              {OVElement::kActionType, "He goes."},
                              {OVElement::kDialogueType, "Back there"}};

// MARY\r = 0..4, Fine thanks\r = 5..16, (aside)\r = 17..24, Go on\r = 25..30
const Paragraphs kMaryScrap{{OVElement::kCharacterType, "MARY"},
                            {OVElement::kDialogueType, "Fine thanks"},
                            {OVElement::kParentheticalType, "(aside)"},
                            {OVElement::kDialogueType, "Go on"}};
// MARY\r = 0..4, She goes.\r = 5..14
const Paragraphs kMaryLeaves{{OVElement::kCharacterType, "MARY"},
                             {OVElement::kActionType, "She goes."}};
// MARY\r = 0..4, Fine thanks\r = 5..16, She goes.\r = 17..26
const Paragraphs kMaryStops{{OVElement::kCharacterType, "MARY"},
                            {OVElement::kDialogueType, "Fine thanks"},
                            {OVElement::kActionType, "She goes."}};
// She waits.\r = 0..10
const Paragraphs kWaits{{OVElement::kActionType, "She waits."}};

struct Copied
{
    // Points to one of the paragraph lists above instead of holding a copy, so that list has to
    // outlive the cases, as a constant at this level does.
    const Paragraphs* paragraphs;
    int start;
    // Not included in the range: 12..18 in kScrapSpeech takes "Hello\r", return and all, and
    // 12..17 would leave the return out.
    int end;
};

// Whole dialogue copied without its cue: the speaker travels along.
const Copied kCarriedDialogue{&kScrapSpeech, 12, 18};
const Copied kCarriedParenthetical{&kScrapSpeech, 18, 27};
// From the cue's return: the speaker travels and the scrap starts with a return.
const Copied kCarriedFromTheCue{&kScrapSpeech, 11, 18};
// With the cue inside the range there is no speaker name to carry, so a paste has no cue to write
// for it.
const Copied kCueAndDialogue{&kScrapSpeech, 0, 18};
// Dialogue after an action: no speaker to carry.
const Copied kUncarriedDialogue{&kLost, 13, 19};
// Takes "He runs", a part without a return, so where it needs a paragraph of its own the target
// has to supply the break.
const Copied kPartOfAnAction{&kLost, 0, 7};
// From an action into the middle of a dialogue.
const Copied kIntoDialogue{&kInterrupted, 11, 21};
// Starts at 8, the first letter of "He goes.", where the range above starts at 11 and takes only
// "goes.". That start decides whether the scrap joins the text before it or begins a new
// paragraph.
const Copied kActionStartIntoDialogue{&kInterrupted, 8, 21};
const Copied kCueEndIntoDialogue{&kInterrupted, 2, 21};
// Stops just before the return at 27, so it has all of "Back there", while the ranges ending at 21
// stop after "Back".
const Copied kIntoADialoguesEnd{&kInterrupted, 11, 27};
// Walks.\r = 0..6, Runs.\r = 7..12
const Paragraphs kTwoActions{{OVElement::kActionType, "Walks."}, {OVElement::kActionType, "Runs."}};
const Copied kActionParagraphs{&kTwoActions, 0, 13};
// Takes "ks.\rRuns.\r": it begins inside a paragraph but ends with a return.
const Copied kActionEndAndParagraph{&kTwoActions, 3, 13};

struct AdjustCase
{
    const char* name;
    Copied copied;
    const Paragraphs* target;
    // The offset asked for, counted in the target before it is changed. The expected offset can be
    // larger because a break or a cue went in ahead of the scrap, or because the paste moved on to
    // the next paragraph.
    int at;
    // Where the scrap goes, the target's text after it went there, and
    // the offset of a cue written for it (-1: none).
    int offset;
    const char* text;
    // Counted in the final text, with the scrap in place. In "MARY\rHe runs\rMARY (CONT'D)" the
    // second cue is at 5 + 8 = 13.
    int cue;
};

class OVSPScrapTextAdjustTest : public OVSPScrapTextTest,
                                public testing::WithParamInterface<AdjustCase>
{
};

TEST_P(OVSPScrapTextAdjustTest, ThePasteMakesTheRoomItsElementsNeed)
{
    const AdjustCase& c = GetParam();
    SetParagraphs(mScript, *c.copied.paragraphs);
    std::unique_ptr<OVSPScrapText> scrap = Copy(c.copied.start, c.copied.end);
    SetParagraphs(mTarget, *c.target);
    // Sets the text that follows a name when a speech resumes after an interruption, so the cases
    // can expect the cue "MARY (CONT'D)".
    mTarget.GetMoreContinued().SetDialogueTop("(CONT'D)");

    const std::int32_t offset = scrap->AdjustInsertOffset(mTargetText, c.at);
    EXPECT_EQ(offset, c.offset);
    // Only text and elements are checked here, so the scene runs are not restored as the Paste
    // helper does.
    mTargetText.InsertQuireText(dynamic_cast<OVQuireText*>(scrap->GetText()), OVRangeSpec(offset));
    EXPECT_EQ(Text(mTargetText), c.text);
    // A cue and an action can read the same as plain text, so the element itself is asked for.
    // Cases that expect no written cue hold -1 and skip this.
    if (c.cue >= 0) {
        EXPECT_EQ(mTarget.GetElementTypeAt(c.cue), OVElement::kCharacterType);
    }
}

// Cases are grouped mainly by the element at the insertion point. Carried dialogue at 4 in "She
// waits." splits the action, writes "JOHN\r" at 5 and goes in at 10. When the scrap begins with a
// return, the cue is written without one: at a paragraph end it starts at 11, takes 4 characters,
// and the scrap's return at 15 ends it. An action at 10 in MARY's speech goes in at 11 and needs a
// continued cue at 11 + 8 = 19; with no speech after it, that cue is left out.
INSTANTIATE_TEST_SUITE_P(
    Rules, OVSPScrapTextAdjustTest,
    testing::Values(
        // Into a cue.
        AdjustCase{"DialogueAfterTheNameStartsTheNextDialogue", kCarriedDialogue, &kMaryScrap, 2, 5,
                   "MARY\rHelloFine thanks\r(aside)\rGo on\r", -1},
        AdjustCase{"DialogueAfterTheNameBeforeAnActionTakesAParagraph", kCarriedDialogue,
                   &kMaryLeaves, 2, 5, "MARY\rHello\rShe goes.\r", -1},
        AdjustCase{"ACueAfterTheNameFollowsTheCue", kCueAndDialogue, &kMaryScrap, 2, 5,
                   "MARY\rJOHN (V.O.)\rHello\rFine thanks\r(aside)\rGo on\r", -1},
        AdjustCase{"ACueAtTheNamesStartGoesBeforeIt", kCueAndDialogue, &kMaryScrap, 0, 0,
                   "JOHN (V.O.)\rHello\rMARY\rFine thanks\r(aside)\rGo on\r", -1},
        AdjustCase{"CarriedDialogueAtTheNamesStartGetsItsSpeaker", kCarriedDialogue, &kMaryScrap, 0,
                   5, "JOHN\rHello\rMARY\rFine thanks\r(aside)\rGo on\r", 0},
        AdjustCase{"UncarriedDialogueAtTheNamesStartGetsAnEmptyCue", kUncarriedDialogue,
                   &kMaryScrap, 0, 1, "\rHello\rMARY\rFine thanks\r(aside)\rGo on\r", 0},
        AdjustCase{"AnActionAfterTheNameInterruptsTheSpeech", kPartOfAnAction, &kMaryScrap, 2, 5,
                   "MARY\rHe runs\rMARY (CONT'D)\rFine thanks\r(aside)\rGo on\r", 13},
        AdjustCase{"AnActionAtTheNamesStartGoesBeforeIt", kPartOfAnAction, &kMaryScrap, 0, 0,
                   "He runs\rMARY\rFine thanks\r(aside)\rGo on\r", -1},
        AdjustCase{"AnActionAfterANameWithoutSpeechFollowsIt", kPartOfAnAction, &kMaryLeaves, 2, 5,
                   "MARY\rHe runs\rShe goes.\r", -1},
        // Into a parenthetical.
        AdjustCase{"AnActionInsideAParentheticalInterruptsTheSpeech", kPartOfAnAction, &kMaryScrap,
                   20, 25, "MARY\rFine thanks\r(aside)\rHe runs\rMARY (CONT'D)\rGo on\r", 33},
        AdjustCase{"DialogueInsideAParentheticalStartsTheNextDialogue", kCarriedDialogue,
                   &kMaryScrap, 20, 25, "MARY\rFine thanks\r(aside)\rHelloGo on\r", -1},
        AdjustCase{"AParentheticalInsideAParentheticalFollowsIt", kCarriedParenthetical,
                   &kMaryScrap, 20, 25, "MARY\rFine thanks\r(aside)\r(softly)\rGo on\r", -1},
        AdjustCase{"ACueInsideAParentheticalFollowsIt", kCueAndDialogue, &kMaryScrap, 20, 25,
                   "MARY\rFine thanks\r(aside)\rJOHN (V.O.)\rHello\rGo on\r", -1},
        AdjustCase{"DialogueAtAParentheticalsStartGoesBeforeIt", kCarriedDialogue, &kMaryScrap, 17,
                   17, "MARY\rFine thanks\rHello\r(aside)\rGo on\r", -1},
        AdjustCase{"AParentheticalAtAParentheticalsStartGoesBeforeIt", kCarriedParenthetical,
                   &kMaryScrap, 17, 17, "MARY\rFine thanks\r(softly)\r(aside)\rGo on\r", -1},
        AdjustCase{"AnActionAtAParentheticalsStartInterruptsTheSpeech", kPartOfAnAction,
                   &kMaryScrap, 17, 17,
                   "MARY\rFine thanks\rHe runs\rMARY (CONT'D)\r(aside)\rGo on\r", 25},
        AdjustCase{"ACueAtAParentheticalsStartGoesBeforeIt", kCueAndDialogue, &kMaryScrap, 17, 17,
                   "MARY\rFine thanks\rJOHN (V.O.)\rHello\r(aside)\rGo on\r", -1},
        // Into a dialogue, other than dialogue going inline.
        AdjustCase{"ACueInsideADialogueSplitsIt", kCueAndDialogue, &kMaryScrap, 10, 11,
                   "MARY\rFine \rJOHN (V.O.)\rHello\rthanks\r(aside)\rGo on\r", -1},
        AdjustCase{"AParentheticalInsideADialogueSplitsIt", kCarriedParenthetical, &kMaryScrap, 10,
                   11, "MARY\rFine \r(softly)\rthanks\r(aside)\rGo on\r", -1},
        AdjustCase{"AnActionAtADialoguesStartInterruptsTheSpeech", kPartOfAnAction, &kMaryScrap, 5,
                   5, "MARY\rHe runs\rMARY (CONT'D)\rFine thanks\r(aside)\rGo on\r", 13},
        AdjustCase{"AnActionInsideADialogueInterruptsTheSpeech", kPartOfAnAction, &kMaryScrap, 10,
                   11, "MARY\rFine \rHe runs\rMARY (CONT'D)\rthanks\r(aside)\rGo on\r", 19},
        AdjustCase{"AnActionAtADialoguesEndBeforeMoreSpeechInterruptsIt", kPartOfAnAction,
                   &kMaryScrap, 16, 17,
                   "MARY\rFine thanks\rHe runs\rMARY (CONT'D)\r(aside)\rGo on\r", 25},
        AdjustCase{"AnActionAtTheEndOfTheLastDialogueFollowsIt", kPartOfAnAction, &kMaryStops, 16,
                   17, "MARY\rFine thanks\rHe runs\rShe goes.\r", -1},
        // Into an action, with or without a speaker.
        AdjustCase{"CarriedDialogueInsideAnActionGetsItsSpeaker", kCarriedDialogue, &kWaits, 4, 10,
                   "She \rJOHN\rHello\rwaits.\r", 5},
        AdjustCase{"UncarriedDialogueAfterAnActionTakesAParagraph", kUncarriedDialogue, &kWaits, 10,
                   11, "She waits.\rHello\r", -1},
        AdjustCase{"ACarriedSpeakersLeadingReturnEndsItsCueAtAParagraphEnd", kCarriedFromTheCue,
                   &kWaits, 10, 15, "She waits.\rJOHN\rHello\r", 11},
        AdjustCase{"ACarriedSpeakersLeadingReturnEndsItsCueAtAParagraphStart", kCarriedFromTheCue,
                   &kWaits, 0, 4, "JOHN\rHello\rShe waits.\r", 0},
        AdjustCase{"ACarriedSpeakersLeadingReturnEndsItsCueInsideAParagraph", kCarriedFromTheCue,
                   &kWaits, 4, 9, "She \rJOHN\rHello\rwaits.\r", 5},
        // A scrap whose last paragraph is part of a dialogue.
        AdjustCase{"EndingInsideADialogueKeepsItsOwnParagraph", kIntoDialogue, &kWaits, 4, 4,
                   "She goes.\rBack\rwaits.\r", -1},
        AdjustCase{"EndingInsideADialogueFromAParagraphStartIsSplitOff", kActionStartIntoDialogue,
                   &kWaits, 4, 5, "She \rHe goes.\rBack\rwaits.\r", -1},
        AdjustCase{"EndingInsideADialogueFromACueIsSplitOff", kCueEndIntoDialogue, &kWaits, 4, 5,
                   "She \rHN\rHi\rHe goes.\rBack\rwaits.\r", -1},
        AdjustCase{"ActionParagraphsInsideAnActionKeepTheirLastBreak", kActionParagraphs, &kWaits,
                   4, 5, "She \rWalks.\rRuns.\rwaits.\r", -1},
        AdjustCase{"ActionParagraphsBeforeAnActionKeepTheirLastBreak", kActionParagraphs, &kWaits,
                   0, 0, "Walks.\rRuns.\rShe waits.\r", -1},
        AdjustCase{"AnActionsEndAndParagraphJoinTheActionAndKeepTheirLastBreak",
                   kActionEndAndParagraph, &kWaits, 4, 4, "She ks.\rRuns.\rwaits.\r", -1},
        AdjustCase{"EndingWithADialoguesTextGoesInlineFromAnAction", kIntoADialoguesEnd, &kWaits, 4,
                   4, "She goes.\rBack therewaits.\r", -1}),
    [](const testing::TestParamInfo<AdjustCase>& info) { return std::string(info.param.name); });

} // namespace
