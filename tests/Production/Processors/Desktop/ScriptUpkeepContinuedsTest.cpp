/*
 * Checks the automatic CONT'D on character cues: a pass compares each cue with the previous
 * speaker of its scene and adds the dialogue-top text to a repeated speaker or takes it from a cue
 * that should not have it. Tests set the paragraphs, run a pass and read the cues back. The caret
 * matters, since the cue holding it is not edited. Tests of undo retype a heading first, because
 * automatic edits join the newest undo step instead of making their own. Replacing the settings
 * through SetMoreContinued can also edit the cues at once, whereas changing them in place waits
 * for the next pass.
 */
#include "OVDeletionMgr.h"
#include "OVEmbeddedDualDialogue.h"
#include "OVEmbeddedRef.h"
#include "OVFontDesc.h"
#include "OVFontSpec.h"
#include "OVNotificationCenter.h"
#include "OVParagraphRangeSpec.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVRevisionMgr.h"
#include "OVRevisionObject.h"
#include "OVScriptNotifications.h"
#include "OVTextPosition.h"
#include "ScriptUpkeepSupport.h"
#include "StPauseRevisionMode.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kHeading = OVElement::kSceneHeadingType;
constexpr int kCue = OVElement::kCharacterType;
constexpr int kLine = OVElement::kDialogueType;
constexpr int kAction = OVElement::kActionType;

// A scene (or scenes) and the cues a pass leaves; the caret stands at the
// start of the paragraph with index caret.
struct ContinuedsCase
{
    const char* mWhat;
    UpkeepParagraphs mParagraphs;
    std::size_t mCaret;
    std::vector<std::string> mCues;
};

TEST_F(ScriptUpkeepTest, APassGivesEveryRepeatedSpeakerItsContinuedAndNoOtherCue)
{
    // Joined from pieces because a hex escape takes in every hex digit that follows: written as
    // one literal, the D after \xD5 would become part of the character code.
    const std::string curly = std::string("JOHN (CONT") + '\xD5' + "D)";
    // In the first case the third cue, JOHN, follows MARY and stays bare, while the fourth follows
    // JOHN and gets the text. A caret index of 0 puts the caret in the opening heading, so that no
    // cue is exempt. Index 3 puts it in the second JOHN, which stays as typed but still makes the
    // third JOHN a repeat. When the text is added, a blank already ending the cue serves as the
    // separator; when it is removed, the blank before it goes too, so "JOHN (CONT'D) (O.S.)"
    // becomes "JOHN (O.S.)".
    const std::vector<ContinuedsCase> cases{
        {"a run of one speaker, broken by another",
         {{kHeading, "INT. HALL"},
          {kCue, "JOHN"},
          {kLine, "One."},
          {kCue, "MARY"},
          {kLine, "Two."},
          {kCue, "JOHN"},
          {kLine, "Three."},
          {kCue, "JOHN"},
          {kLine, "Four."}},
         0,
         {"JOHN", "MARY", "JOHN", "JOHN (CONT'D)"}},
        {"the first cue of a scene loses a typed one",
         {{kHeading, "INT. HALL"}, {kCue, "JOHN (CONT'D)"}, {kLine, "One."}},
         0,
         {"JOHN"}},
        {"a scene heading ends a run",
         {{kHeading, "INT. HALL"},
          {kCue, "JOHN"},
          {kLine, "One."},
          {kHeading, "EXT. YARD"},
          {kCue, "JOHN (CONT'D)"},
          {kLine, "Two."}},
         0,
         {"JOHN", "JOHN"}},
        {"names compare without case or extension",
         {{kHeading, "INT. HALL"},
          {kCue, "JOHN"},
          {kLine, "One."},
          {kCue, "John (O.S.)"},
          {kLine, "Two."}},
         0,
         {"JOHN", "John (O.S.) (CONT'D)"}},
        {"a voice-over cue is left alone and forgets the speaker",
         {{kHeading, "INT. HALL"},
          {kCue, "JOHN"},
          {kLine, "One."},
          {kCue, "JOHN (v.o.)"},
          {kLine, "Two."},
          {kCue, "JOHN (CONT'D)"},
          {kLine, "Three."}},
         0,
         {"JOHN", "JOHN (v.o.)", "JOHN"}},
        {"a voice-over among other extensions keeps what the writer typed",
         {{kHeading, "INT. HALL"},
          {kCue, "WILL (V.O.) (CONT'D)"},
          {kLine, "One."},
          {kCue, "WILL (CONT'D) (v.o.)"},
          {kLine, "Two."},
          {kCue, "SANDRA (O.S.) (CONT'D)"},
          {kLine, "Three."}},
         0,
         {"WILL (V.O.) (CONT'D)", "WILL (CONT'D) (v.o.)", "SANDRA (O.S.)"}},
        {"the cue holding the caret is left alone but counts",
         {{kHeading, "INT. HALL"},
          {kCue, "JOHN"},
          {kLine, "One."},
          {kCue, "JOHN"},
          {kLine, "Two."},
          {kCue, "JOHN"},
          {kLine, "Three."}},
         3,
         {"JOHN", "JOHN", "JOHN (CONT'D)"}},
        {"a curly apostrophe counts as present",
         {{kHeading, "INT. HALL"}, {kCue, "JOHN"}, {kLine, "One."}, {kCue, curly}, {kLine, "Two."}},
         0,
         {"JOHN", curly}},
        {"a lower-case one does not",
         {{kHeading, "INT. HALL"},
          {kCue, "JOHN"},
          {kLine, "One."},
          {kCue, "JOHN (cont'd)"},
          {kLine, "Two."}},
         0,
         {"JOHN", "JOHN (cont'd) (CONT'D)"}},
        {"a cue ending in a blank gets no second one",
         {{kHeading, "INT. HALL"},
          {kCue, "JOHN"},
          {kLine, "One."},
          {kCue, "JOHN "},
          {kLine, "Two."}},
         0,
         {"JOHN", "JOHN (CONT'D)"}},
        {"what follows the text stays when it goes",
         {{kHeading, "INT. HALL"}, {kCue, "JOHN (CONT'D) (O.S.)"}, {kLine, "One."}},
         0,
         {"JOHN (O.S.)"}},
        {"a cue of nothing but the text, ending the text",
         {{kHeading, "INT. HALL"}, {kAction, "Rain."}, {kCue, "(CONT'D)"}},
         0,
         {""}},
        {"cues before the first heading are in no scene",
         {{kCue, "JOHN"}, {kCue, "JOHN"}, {kHeading, "INT. HALL"}, {kCue, "JOHN"}},
         2,
         {"JOHN", "JOHN", "JOHN"}},
    };
    for (const ContinuedsCase& scene : cases) {
        SCOPED_TRACE(scene.mWhat);
        Set(scene.mParagraphs);
        Text().SetSelection(OVRangeSpec(StartOf(scene.mCaret)), false);
        PassContinueds();
        EXPECT_EQ(Cues(), scene.mCues);
        // Nothing but the cues changed.
        const UpkeepParagraphs after = Paragraphs();
        // Must stop the test on a mismatch, because the loop indexes both lists with one counter.
        // An edit that swallowed a return would leave one paragraph fewer.
        ASSERT_EQ(after.size(), scene.mParagraphs.size());
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (after[i].first != kCue) {
                EXPECT_EQ(after[i], scene.mParagraphs[i]);
            }
        }
    }
}

// The two edits called directly: each stays inside the cue's paragraph.
TEST_F(ScriptUpkeepTest, TheEditsOfOneCueStayInsideItsParagraph)
{
    struct EditCase
    {
        const char* mWhat;
        UpkeepParagraphs mParagraphs;
        bool mAdd;
        // Characters added or taken out, 0 when nothing is edited: "(CONT'D)" alone is 8, and 9
        // with the blank put before it.
        std::int32_t mCount;
        UpkeepParagraphs mAfter;
    };
    // The first two cases have no blank before the text to remove with it. One cue starts at
    // offset 0; the other follows the return of "Rain.", which must stay or the two paragraphs
    // would merge. Both therefore count 8, and in the first the blank after the text remains.
    const std::vector<EditCase> cases{
        {"a cue at the very start of the text that begins with the text",
         {{kCue, "(CONT'D) JOHN"}, {kLine, "One."}},
         false,
         8,
         {{kCue, " JOHN"}, {kLine, "One."}}},
        {"a cue that is only the text",
         {{kAction, "Rain."}, {kCue, "(CONT'D)"}, {kLine, "One."}},
         false,
         8,
         {{kAction, "Rain."}, {kCue, ""}, {kLine, "One."}}},
        {"a cue without it",
         {{kCue, "JOHN"}, {kLine, "One."}},
         false,
         0,
         {{kCue, "JOHN"}, {kLine, "One."}}},
        {"added to a paragraph that ends the text",
         {{kAction, "Rain."}, {kCue, "JOHN"}},
         true,
         9,
         {{kAction, "Rain."}, {kCue, "JOHN (CONT'D)"}}},
        {"not added twice",
         {{kCue, "JOHN (CONT'D)"}, {kLine, "One."}},
         true,
         0,
         {{kCue, "JOHN (CONT'D)"}, {kLine, "One."}}},
    };
    for (const EditCase& edit : cases) {
        SCOPED_TRACE(edit.mWhat);
        Set(edit.mParagraphs);
        // The last paragraph without its return: the text ends with it.
        const std::int32_t length = Text().GetTextLength();
        // With the return gone, a cue in the last paragraph ends where the text ends, so an edit
        // there has no character after it to rely on.
        Text().RemoveText(OVRangeSpec(length - 1, length));
        // In each of these cases the cue is paragraph 0 or, failing that, paragraph 1.
        const std::int32_t cue = StartOf(edit.mParagraphs[0].first == kCue ? 0 : 1);
        const std::int32_t count = edit.mAdd ? Continueds().AddContinuedToCue(Text(), cue)
                                             : Continueds().RemoveContinuedFromCue(Text(), cue);
        EXPECT_EQ(count, edit.mCount);
        EXPECT_EQ(Paragraphs(), edit.mAfter);
    }
}

TEST_F(ScriptUpkeepTest, WithoutACharacterElementOrADialogueTopTextNothingChanges)
{
    const UpkeepParagraphs scene{
        {kHeading, "INT. HALL"}, {kCue, "JOHN"}, {kLine, "One."}, {kCue, "JOHN"}, {kLine, "Two."}};
    Set(scene);
    mScript->GetMoreContinued().SetDialogueTop("");
    PassContinueds();
    EXPECT_EQ(Paragraphs(), scene);

    // Puts the text back, so that the second pass can be stopped by the renamed element alone.
    mScript->GetMoreContinued().SetDialogueTop("(CONT'D)");
    std::vector<OVElement>& elements = mScript->GetElementList().GetElements();
    for (OVElement& element : elements)
        if (element.GetTypeCode() == kCue)
            element.SetName("Speaker");
    PassContinueds();
    // The renamed element is no longer known as a Character's; the texts
    // stay as they were.
    std::vector<std::string> texts;
    for (const auto& paragraph : Paragraphs())
        texts.push_back(paragraph.second);
    EXPECT_EQ(texts, (std::vector<std::string>{"INT. HALL", "JOHN", "One.", "JOHN", "Two."}));
}

// Each edit joins the most recent undo step, leaves no deleted-text mark in
// revision mode, which is on again after it, and tells the script through
// the text.
TEST_F(ScriptUpkeepTest, TheEditsJoinTheTopUndoStepAndLeaveNoRevisionMark)
{
    const UpkeepParagraphs scene{{kHeading, "INT. HALL"},
                                 {kCue, "JOHN (CONT'D)"},
                                 {kLine, "One."},
                                 {kCue, "JOHN"},
                                 {kLine, "Two."}};
    Set(scene);
    // Gives the pass a newest step to join. The count is taken after it, so any step the pass made
    // of its own would show.
    RetypeHeading(0, "INT. BARN");
    const int steps = mUndo.GetUndoCount();
    OVRevisionMgr& revisions = Text().GetTextData().mRevisionMgr;
    OVRevisionObject set;
    set.SetID(1);
    revisions.GetRevisions().push_back(set);
    revisions.SetActiveRevision(0);
    revisions.SetRevisionMode(true);
    NotificationRecorder told({kCharacterContinuedChangedNotification},
                              static_cast<const OVTextInterface*>(&Text()));
    // Two edits follow: the first JOHN opens the scene and loses the text, the second repeats the
    // speaker and gains it. That is why two notifications are expected, and why the removal could
    // have left a deletion mark.
    PassContinueds();
    EXPECT_EQ(Cues(), (std::vector<std::string>{"JOHN", "JOHN (CONT'D)"}));
    EXPECT_EQ(mUndo.GetUndoCount(), steps);
    EXPECT_TRUE(revisions.GetRevisionMode());
    EXPECT_EQ(told.Count(kCharacterContinuedChangedNotification), 2u);
    EXPECT_TRUE(mScript->GetDeletionMgr().GetDeletionRuns().empty());

    // One Undo takes the heading and both automatic edits back.
    revisions.SetRevisionMode(false);
    mUndo.Undo();
    EXPECT_EQ(Paragraphs(), scene);

    // What a writer deletes in revision mode is marked.
    revisions.SetRevisionMode(true);
    // The counterpart of the empty check above: the same script does record a deletion made
    // through DeleteText, so the missing marks come from the pass and not from a revision setup
    // that records nothing.
    Text().DeleteText(OVRangeSpec(0, 4));
    EXPECT_FALSE(mScript->GetDeletionMgr().GetDeletionRuns().empty());
}

TEST_F(ScriptUpkeepTest, RevisionModeComesBackWhenTheGuardedEditThrows)
{
    OVRevisionMgr& revisions = Text().GetTextData().mRevisionMgr;
    revisions.SetRevisionMode(true);
    try {
        // The guard switches revision mode off for its lifetime. The throw destroys it during
        // unwinding, before the handler is entered, so the mode must be back on by the check after
        // the try block.
        StPauseRevisionMode pause(mScript.get());
        EXPECT_TRUE(pause.IsPaused());
        EXPECT_FALSE(revisions.GetRevisionMode());
        throw std::runtime_error("the edit failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(revisions.GetRevisionMode());

    revisions.SetRevisionMode(false);
    {
        // A guard made while the mode is already off has nothing to pause and must not switch the
        // mode on when it ends. The inner block ends it before the last check.
        StPauseRevisionMode pause(mScript.get());
        EXPECT_FALSE(pause.IsPaused());
    }
    EXPECT_FALSE(revisions.GetRevisionMode());
}

// A lower-case dialogue-top text keeps its case in a cue drawn in capitals.
TEST_F(ScriptUpkeepTest, ALowerCaseTextShowsAsWrittenInACapitalsCue)
{
    for (OVElement& element : mScript->GetElementList().GetElements())
        if (element.GetTypeCode() == kCue)
            element.GetFontSpec().SetStyle(kAllCapsStyle);
    mScript->ApplyElementStyles(true);
    mScript->GetMoreContinued().SetDialogueTop("(cont'd)");
    Set({{kHeading, "INT. HALL"},
         {kCue, "john"},
         {kLine, "One."},
         {kCue, "john"},
         {kLine, "Two."}});
    PassContinueds();
    const OVGenericRange<int> cue = Text().GetParagraphTextRange(StartOf(3));
    // The cue was typed as "john" but is read here as drawn, in capitals. The added text must come
    // out in lower case all the same, although it stands in the same paragraph.
    EXPECT_EQ(Text().GetText(OVRangeSpec(cue), true, false), "JOHN (cont'd)");
}

// Dual dialogue: each column's cue against the speaker before the block;
// after it, the right column's speaker is the previous one.
TEST_F(ScriptUpkeepTest, ADualDialogueBlocksColumnsCompareWithTheSpeakerBeforeIt)
{
    // Paragraphs 3 to 6 become the block. JOHN speaks before it, so the left JOHN gains the text,
    // and the right MARY, compared with JOHN and not with the left column, loses it. The MARY
    // after the block then repeats the right column's speaker and gains it. Cues() lists just the
    // two cues outside the block.
    Set({{kHeading, "INT. HALL"},
         {kCue, "JOHN"},
         {kLine, "One."},
         {kCue, "JOHN"},
         {kLine, "Left."},
         {kCue, "MARY (CONT'D)"},
         {kLine, "Right."},
         {kCue, "MARY"},
         {kLine, "After."}});
    const std::int32_t block = Text().InsertDualDialogue(OVTextPosition(StartOf(3)));
    ASSERT_GE(block, 0);
    // Moves the caret into the heading, wherever the insertion left it, since a cue holding the
    // caret would be passed over.
    Text().SetSelection(OVRangeSpec(0, 0), false);
    PassContinueds();

    const OVEmbeddedRef item = Text().GetEmbeddedRefAt(OVTextPosition(block));
    ASSERT_EQ(item.GetType(), OVEmbeddedRef::kDualDialogue);
    OVEmbeddedDualDialogue columns(item.GetHandle(), &Text());
    // Reads a column's first paragraph without its return; each column is a text of its own, with
    // offsets starting at 0.
    const auto cueOf = [](OVQuireText& column) {
        return column.GetText(OVRangeSpec(column.GetRange(OVParagraphRangeSpec(
                                  OVParagraphRangeSpec::kWithoutReturn, OVRangeSpec(0)))),
                              false, false);
    };
    EXPECT_EQ(cueOf(*columns.GetLeftText()), "JOHN (CONT'D)");
    EXPECT_EQ(cueOf(*columns.GetRightText()), "MARY");
    EXPECT_EQ(Cues(), (std::vector<std::string>{"JOHN", "MARY (CONT'D)"}));
}

// A voice-over cue in a column keeps the CONT'D the writer typed there.
TEST_F(ScriptUpkeepTest, AVoiceOverCueInADualDialogueColumnKeepsItsTypedContinued)
{
    // The left column is the telling one: MARY is not the speaker before the block, so without
    // (V.O.) the cue would lose its text. The right JOHN does match that speaker, and shows that
    // no second text is added.
    Set({{kHeading, "INT. HALL"},
         {kCue, "JOHN"},
         {kLine, "One."},
         {kCue, "MARY (V.O.) (CONT'D)"},
         {kLine, "Left."},
         {kCue, "JOHN (V.O.) (CONT'D)"},
         {kLine, "Right."}});
    const std::int32_t block = Text().InsertDualDialogue(OVTextPosition(StartOf(3)));
    ASSERT_GE(block, 0);
    Text().SetSelection(OVRangeSpec(0, 0), false);
    PassContinueds();

    const OVEmbeddedRef item = Text().GetEmbeddedRefAt(OVTextPosition(block));
    ASSERT_EQ(item.GetType(), OVEmbeddedRef::kDualDialogue);
    OVEmbeddedDualDialogue columns(item.GetHandle(), &Text());
    const auto cueOf = [](OVQuireText& column) {
        return column.GetText(OVRangeSpec(column.GetRange(OVParagraphRangeSpec(
                                  OVParagraphRangeSpec::kWithoutReturn, OVRangeSpec(0)))),
                              false, false);
    };
    EXPECT_EQ(cueOf(*columns.GetLeftText()), "MARY (V.O.) (CONT'D)");
    EXPECT_EQ(cueOf(*columns.GetRightText()), "JOHN (V.O.) (CONT'D)");
}

// Switching automatic CONT'D off, or changing its text while it is on,
// first takes the old text out of every cue, as one undo step.
TEST_F(ScriptUpkeepTest, NewSettingsTakeTheOldTextOutOfEveryCueAsOneStep)
{
    const UpkeepParagraphs scenes{
        {kHeading, "INT. HALL"}, {kCue, "JOHN"},          {kLine, "One."}, {kCue, "JOHN"},
        {kLine, "Two."},         {kHeading, "EXT. YARD"}, {kCue, "MARY"},  {kLine, "Three."},
        {kCue, "MARY"},          {kLine, "Four."}};
    Set(scenes);
    // The removals made by SetMoreContinued, like the edits of the passes, join this step, so one
    // Undo at the end restores the heading and the cues together.
    RetypeHeading(0, "INT. BARN");
    PassContinueds();
    ASSERT_EQ(Cues(), (std::vector<std::string>{"JOHN", "JOHN (CONT'D)", "MARY", "MARY (CONT'D)"}));

    // A copy, not a reference: the script must still hold the old dialogue-top text when
    // SetMoreContinued runs, because that is the text to be taken out of the cues.
    OVMoreContinued settings = mScript->GetMoreContinued();
    settings.SetDialogueTop("(MORE TO SAY)");
    const int steps = mUndo.GetUndoCount();
    // Takes the old text out at once, without a pass. The new text appears only after the next
    // pass, which is why the cues are bare in between.
    mScript->SetMoreContinued(settings);
    EXPECT_EQ(Cues(), (std::vector<std::string>{"JOHN", "JOHN", "MARY", "MARY"}));
    EXPECT_EQ(mUndo.GetUndoCount(), steps);
    PassContinueds();
    EXPECT_EQ(Cues(), (std::vector<std::string>{"JOHN", "JOHN (MORE TO SAY)", "MARY",
                                                "MARY (MORE TO SAY)"}));

    // Off: the text goes and stays gone.
    settings.mAutoCharacterContinued = false;
    mScript->SetMoreContinued(settings);
    EXPECT_EQ(Cues(), (std::vector<std::string>{"JOHN", "JOHN", "MARY", "MARY"}));
    // Neither the timer's pass nor the direct one may put the text back while the setting is off.
    Continueds().Process(0);
    PassContinueds();
    EXPECT_EQ(Cues(), (std::vector<std::string>{"JOHN", "JOHN", "MARY", "MARY"}));

    // Every removal was recorded in the one step: Undo gives the script as
    // it was before that step, not a text edited at moved offsets.
    mUndo.Undo();
    EXPECT_EQ(Paragraphs(), scenes);
}

// Unchanged settings, or automatic CONT'D already off, leave the cues.
TEST_F(ScriptUpkeepTest, SettingsThatKeepTheTextLeaveTheCues)
{
    Set({{kHeading, "INT. HALL"}, {kCue, "JOHN"}, {kLine, "One."}, {kCue, "JOHN (CONT'D)"}});
    OVMoreContinued settings = mScript->GetMoreContinued();
    // Only the bottom text differs here. The cues carry the top text, so there is nothing to take
    // out of them.
    settings.SetDialogueBottom("(MORE...)");
    mScript->SetMoreContinued(settings);
    EXPECT_EQ(Cues(), (std::vector<std::string>{"JOHN", "JOHN (CONT'D)"}));

    settings.mAutoCharacterContinued = false;
    // Switches the script's own setting off in place, which edits no cue. SetMoreContinued then
    // finds automatic CONT'D already off, so even a new top text leaves "JOHN (CONT'D)" as it is.
    mScript->GetMoreContinued().mAutoCharacterContinued = false;
    settings.SetDialogueTop("(AGAIN)");
    mScript->SetMoreContinued(settings);
    EXPECT_EQ(Cues(), (std::vector<std::string>{"JOHN", "JOHN (CONT'D)"}));
}

// The timer's pass works on the scenes on screen only; a setting switched
// on reaches them at the next pass.
TEST_F(ScriptUpkeepTest, ThePassChangesOnlyTheScenesOnScreen)
{
    // The first scene takes paragraphs 0 to 4 and the filler 5 to 124, so the second heading is
    // paragraph 125. Both scenes repeat their speaker, so a pass over the whole text would change
    // both.
    UpkeepParagraphs paragraphs{
        {kHeading, "INT. HALL"}, {kCue, "JOHN"}, {kLine, "One."}, {kCue, "JOHN"}, {kLine, "Two."}};
    for (int i = 0; i < 120; ++i)
        paragraphs.emplace_back(kAction, "Filler line " + std::to_string(i) + ".");
    paragraphs.insert(paragraphs.end(), {{kHeading, "EXT. YARD"},
                                         {kCue, "MARY"},
                                         {kLine, "Three."},
                                         {kCue, "MARY"},
                                         {kLine, "Four."}});
    Set(paragraphs);
    Text().SetVisRect(OVGenericRect<int>(0, 0, 600, 200));
    // Makes sure that the filler really pushes the second scene off the screen; with a smaller
    // font or a taller view the last check would otherwise fail for the wrong reason.
    ASSERT_LT(Text().GetRange(kVisibleRangeSpec).mEnd, StartOf(125));

    // Off: the pass notes it and changes nothing.
    mScript->GetMoreContinued().mAutoCharacterContinued = false;
    Continueds().Process(0);
    EXPECT_EQ(Cues(), (std::vector<std::string>{"JOHN", "JOHN", "MARY", "MARY"}));
    mScript->GetMoreContinued().mAutoCharacterContinued = true;
    Continueds().Process(0);
    // Only the second JOHN changes. MARY's repeated cue is due the text as well, but lies below
    // the visible range.
    EXPECT_EQ(Cues(), (std::vector<std::string>{"JOHN", "JOHN (CONT'D)", "MARY", "MARY"}));
}

} // namespace

// A script made while no maker is installed has neither processor, and its
// cues are left as typed.
TEST_F(ScriptUpkeepTest, WithoutInstalledMakersAScriptHasNoProcessors)
{
    // The makers are removed before the script is constructed, and both getters then give null, so
    // a caller has to allow for a script without processors.
    OVAutoContinuedsProcessor::Remove();
    OVAutoCastListProcessor::Remove();
    OVScript script;
    EXPECT_EQ(script.GetAutoContinuedsProcessor(), nullptr);
    EXPECT_EQ(script.GetText()->GetAutoCastListProcessor(), nullptr);

    OVAutoContinuedsProcessor::Install();
    OVAutoCastListProcessor::Install();
    OVScript made;
    // The cast checks the actual type behind the pointer returned by the getter: it gives null for
    // a missing processor and also for one of another class.
    EXPECT_NE(dynamic_cast<OVAutoContinuedsProcessor*>(made.GetAutoContinuedsProcessor()), nullptr);
    EXPECT_NE(dynamic_cast<OVAutoCastListProcessor*>(made.GetText()->GetAutoCastListProcessor()),
              nullptr);
    EXPECT_TRUE(made.GetAutoContinuedsProcessor()->IsEnabled());
    EXPECT_TRUE(made.GetText()->GetAutoCastListProcessor()->IsEnabled());
}
