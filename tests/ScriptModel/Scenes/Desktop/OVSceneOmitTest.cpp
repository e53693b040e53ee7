/*
 * Folds script scenes into an omitted-scene marker and unfolds them again, comparing text, element
 * types, heading data, notes, deletion runs, undo steps and prompts before and after. The fixture
 * fills a script, rebuilds its scene list and empties the undo stack; the tests then act on scenes
 * by text offset and compare with literal strings in which the marker reads "<>". An omitted scene
 * with its return takes ten positions: "OMITTED" (7), the marker (2) and the return (1). Hence the
 * offsets 7, 10 and 17 used throughout. The scene list is separate from the text and can lag
 * behind it after an omission, until RebuildScenes runs.
 */
#include "OVScene.h"

#include "OVDeletionMgr.h"
#include "OVDialogFactory.h"
#include "OVEditOmittedSceneAction.h"
#include "OVEmbeddedOmittedScene.h"
#include "OVMouseEvent.h"
#include "OVOmitSceneUndoObject.h"
#include "OVOrvaneStrings.h"
#include "OVSPParagraphDataMgr.h"
#include "OVScriptNote.h"
#include "OVScriptNoteMgr.h"
#include "OVStringResourceMgr.h"
#include "OVUndoMgr.h"
#include "ScriptTestSupport.h"
#include "StFakeDialogFactory.h"
#include "StUndoGroup.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Paragraphs = std::vector<std::pair<int, std::string>>;

// Two scenes: the first 0..37 ("Bob waits." 17..28, "He sits." 28..37),
// the second from 37.
const Paragraphs kTwoScenes{{OVElement::kSceneHeadingType, "INT. HOUSE - DAY"},
                            {OVElement::kActionType, "Bob waits."},
                            {OVElement::kActionType, "He sits."},
                            {OVElement::kSceneHeadingType, "EXT. YARD - NIGHT"},
                            {OVElement::kActionType, "Rain."}};
// 17 + 11 + 9, each paragraph counting its return. Editing the texts above moves this and the
// literal offsets in the tests, such as 20 and 30 for the notes.
constexpr int kSecondScene = 37;

// Owns one script with its undo manager and gives the tests short ways to build text, reach a
// scene by offset and read back markers and note ids.
class OVSceneOmitTest : public ScriptTest
{
protected:
    // mText is taken from mScript and mNotes from mText, so this chain relies on the order in
    // which the members are declared.
    OVSceneOmitTest()
        : mScript(&mUndo), mText(*mScript.GetText()), mNotes(*mText.GetScriptNoteMgr())
    {
        AddStandardElements(mScript);
    }

    // Replaces the script's content, so a test can call it again for each case of a loop.
    void Build(const Paragraphs& paragraphs)
    {
        SetParagraphs(mScript, paragraphs);
        // Brings the scene list in line with the new paragraphs; tests that omit a scene
        // afterwards start from this list.
        mScript.RebuildScenes();
        // Drops whatever the setup recorded, so a later undo count covers just the steps of the
        // test itself.
        mUndo.Clear();
    }

    // Goes by the offset and not through the scene list, so it reaches a scene even when the list
    // is out of date. The offset has to be where the scene starts in the text as it stands now.
    OVScene SceneAt(int offset) { return OVScene(&mText, offset); }

    // The omitted text the marker in the scene holds.
    std::string MarkerText(int offset)
    {
        // A local copy, because the search moves the position it is given to the marker it finds.
        std::int32_t at = offset;
        const OVEmbeddedRef found =
            mText.FindEmbeddedRefOfType(false, at, OVEmbeddedRef::kOmittedScene);
        // A visible placeholder makes a failed comparison tell a missing marker from a marker that
        // holds no text.
        if (found.GetType() != OVEmbeddedRef::kOmittedScene)
            return "(none)";
        return Text(*OVEmbeddedOmittedScene(found.GetHandle()).GetQuireText());
    }

    // Registers the note with the manager first, by changing a copy of the note map and setting it
    // back, and then anchors it at the selection. The selection is left at the offset afterwards.
    std::shared_ptr<OVScriptNote> AnchoredNote(int id, std::int32_t offset)
    {
        auto note = std::make_shared<OVScriptNote>(id);
        OVScriptNoteMgr::NoteMap map = mNotes.GetNoteMap();
        map[id] = note;
        mNotes.SetNoteMap(map);
        mText.SetSelectionRange(OVRangeSpec(offset, offset), false);
        mNotes.AnchorScriptNote(note);
        return note;
    }

    // Notes hang on paragraph runs, so any offset inside a paragraph gives the same ids. An empty
    // result means either no run at the offset or a run without notes.
    std::vector<int> IdsAt(std::int32_t offset)
    {
        const OVSPParagraphRun* run = mText.GetTextData().mParagraphDataMgr.FindRunAt(offset);
        return run ? run->GetScriptNoteIDs() : std::vector<int>();
    }

    // The text with the two characters of each omitted-scene marker shown
    // as "<>".
    std::string Shown()
    {
        std::string shown = Text(mText);
        // The search moves "at" from where it starts to the next marker, and the step of 2 then
        // passes over that marker. For two omitted scenes it goes 0 to 7, then 9 to 17, then 19,
        // where nothing more is found and the loop ends.
        for (std::int32_t at = 0; at < mText.GetTextLength(); at += 2) {
            if (mText.FindEmbeddedRefOfType(false, at, OVEmbeddedRef::kOmittedScene).GetType() !=
                OVEmbeddedRef::kOmittedScene)
                break;
            // Two characters replace two, so offsets in the copy keep matching offsets in the text
            // for the next round.
            shown.replace(static_cast<std::size_t>(at), 2, "<>");
        }
        return shown;
    }

    std::string Omitted() const { return GetResourceString(kOrvaneOmittedSceneHeadingStr); }

    // Declared before the script that holds its address, so it is destroyed after the script. The
    // two references below point into the script and must follow it.
    OVUndoMgr mUndo;
    OVScript mScript;
    OVSPText& mText;
    OVScriptNoteMgr& mNotes;
};

// Looks at everything an omission leaves behind: the marker and its saved text, the zero length,
// the remaining element types, the title and colour, and the untouched next scene.
TEST_F(OVSceneOmitTest, OmitFoldsTheSceneIntoAMarkerAfterTheOmittedHeading)
{
    Build(kTwoScenes);
    OVScene scene = SceneAt(0);
    scene.SetTitle("Arrival");
    scene.SetColorIndex(3);
    // Taken before the omission, since the same call afterwards would read the folded scene.
    const std::string sceneText = scene.GetText();
    ASSERT_FALSE(scene.IsOmitted());
    // Without a length other than "0" here, the check for "0" after the omission would prove
    // nothing.
    ASSERT_NE(scene.GetLength(), "0");

    scene.Omit();

    // The literal offsets 7 and 10 below hold only while this heading has seven characters, so a
    // different resource text stops the test here.
    ASSERT_EQ(Omitted(), "OMITTED");
    EXPECT_EQ(Shown(), "OMITTED<>\rEXT. YARD - NIGHT\rRain.\r");
    EXPECT_EQ(mText.GetEmbeddedRefAt(7).GetType(), OVEmbeddedRef::kOmittedScene);
    EXPECT_EQ(MarkerText(0), sceneText);
    EXPECT_TRUE(scene.IsOmitted());
    EXPECT_EQ(scene.GetLength(), "0");
    EXPECT_EQ(scene.GetLengthInPages(), 0.0f);
    EXPECT_EQ(Types(mScript),
              (std::vector<int>{OVElement::kSceneHeadingType, OVElement::kSceneHeadingType,
                                OVElement::kActionType}));
    // The heading's run stays, over the heading as it now stands.
    EXPECT_EQ(scene.GetTitle(), "Arrival");
    EXPECT_EQ(scene.GetColorIndex(), 3);
    const OVSPParagraphRun* run = mText.GetTextData().mParagraphDataMgr.FindRunAt(0);
    ASSERT_NE(run, nullptr);
    // 7 for the heading, 2 for the marker and 1 for the return: the run that covered 0..17 has
    // shrunk to the new heading paragraph.
    EXPECT_EQ(run->GetRange(), OVGenericRange<int>(0, 10));
    // The next scene is whole and not omitted.
    EXPECT_FALSE(SceneAt(10).IsOmitted());
    EXPECT_EQ(SceneAt(10).GetText(), "EXT. YARD - NIGHT\rRain.\r");
}

// Runs a full round trip for scenes at different places in the text and checks that nothing but
// the caret may differ afterwards.
TEST_F(OVSceneOmitTest, UnomitPutsBackTheTextTheElementsAndTheHeadingRun)
{
    struct Case
    {
        const char* mName;
        Paragraphs mParagraphs;
        // Offset of the scene's heading. In the last case "Before." and its return take 0..8, so
        // the scene starts at 8.
        int mScene;
        const char* mOmitted; // with "<>" for the marker
    };
    const std::vector<Case> cases{
        {"a scene followed by another", kTwoScenes, 0, "OMITTED<>\rEXT. YARD - NIGHT\rRain.\r"},
        {"the last scene", kTwoScenes, kSecondScene,
         "INT. HOUSE - DAY\rBob waits.\rHe sits.\r"
         "OMITTED<>\r"},
        {"a scene of its heading alone",
         {{OVElement::kSceneHeadingType, "INT. A"},
          {OVElement::kSceneHeadingType, "INT. B"},
          {OVElement::kActionType, "Text."}},
         0,
         "OMITTED<>\rINT. B\rText.\r"},
        {"a scene ending in an empty paragraph",
         {{OVElement::kActionType, "Before."},
          {OVElement::kSceneHeadingType, "INT. A"},
          {OVElement::kActionType, "Text."},
          {OVElement::kActionType, ""},
          {OVElement::kSceneHeadingType, "INT. B"}},
         8,
         "Before.\rOMITTED<>\rINT. B\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        Build(c.mParagraphs);
        const std::string before = Text(mText);
        const std::vector<int> types = Types(mScript);
        OVScene scene = SceneAt(c.mScene);
        // The title and summary are not part of the text, so comparing the text alone would not
        // show their loss.
        scene.SetTitle("Title");
        scene.SetSummary("Summary");

        scene.Omit();
        EXPECT_EQ(Shown(), c.mOmitted);
        ASSERT_TRUE(scene.IsOmitted());

        scene.Unomit();
        EXPECT_EQ(Text(mText), before);
        EXPECT_EQ(Types(mScript), types);
        EXPECT_FALSE(scene.IsOmitted());
        EXPECT_EQ(scene.GetTitle(), "Title");
        EXPECT_EQ(scene.GetSummary(), "Summary");
        const OVSPParagraphRun* run = mText.GetTextData().mParagraphDataMgr.FindRunAt(c.mScene);
        ASSERT_NE(run, nullptr);
        // The heading run has to grow back to exactly its own paragraph; a run left at ten
        // positions or stretched over the whole scene would fail here.
        EXPECT_EQ(run->GetRange(), mText.GetParagraphRange(c.mScene));
        // Unomitting leaves an empty selection at the start of the restored scene.
        EXPECT_EQ(mText.GetSelection(), OVGenericRange<int>(c.mScene, c.mScene));
    }
}

// The text's last paragraph has no return of its own: an omitted scene's
// text still ends its last paragraph, as both file formats store it, and
// the scene comes back without a return the text never had, its heading
// keeping its element.
TEST_F(OVSceneOmitTest, TheLastSceneWithoutAReturnComesBackAsItWas)
{
    struct Case
    {
        const char* mName;
        Paragraphs mParagraphs;
        // In the first case 7 + 6 = 13, which is also the text's length once the last return is
        // gone: the empty heading sits at the very end of the text.
        int mScene;
        const char* mOmitted; // with "<>" for the marker
        const char* mSaved;
    };
    const std::vector<Case> cases{
        {"an empty heading",
         {{OVElement::kSceneHeadingType, "INT. A"},
          {OVElement::kActionType, "Text."},
          {OVElement::kSceneHeadingType, ""}},
         13,
         "INT. A\rText.\rOMITTED<>",
         "\r"},
        {"a heading and its action",
         {{OVElement::kSceneHeadingType, "INT. A"},
          {OVElement::kSceneHeadingType, "INT. B"},
          {OVElement::kActionType, "Rain."}},
         7,
         "INT. A\rOMITTED<>",
         "INT. B\rRain.\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        Build(c.mParagraphs);
        // The last paragraph's return taken away.
        mText.RemoveText(OVRangeSpec(mText.GetTextLength() - 1, mText.GetTextLength()));
        // The return was removed after Build had made the list, so the list is made again for the
        // shortened text.
        mScript.RebuildScenes();
        const std::string before = Text(mText);
        const std::vector<int> types = Types(mScript);
        ASSERT_EQ(mScript.GetElementTypeAt(c.mScene), OVElement::kSceneHeadingType);

        OVScene scene = SceneAt(c.mScene);
        scene.Omit();
        EXPECT_EQ(Shown(), c.mOmitted);
        // The saved text ends in a return although the script's own text does not. Unomit has to
        // drop that return again for the comparison with "before" to hold.
        EXPECT_EQ(MarkerText(c.mScene), c.mSaved);
        ASSERT_TRUE(scene.IsOmitted());

        scene.Unomit();
        EXPECT_EQ(Text(mText), before);
        EXPECT_EQ(Types(mScript), types);
        EXPECT_EQ(mScript.GetElementTypeAt(c.mScene), OVElement::kSceneHeadingType);
        EXPECT_FALSE(scene.IsOmitted());
    }
}

// Both operations do nothing when the scene is already in the state they lead to, and neither
// needs the caller to check first.
TEST_F(OVSceneOmitTest, AnOmittedSceneIsNotOmittedAgainNorAPlainOneUnomitted)
{
    Build(kTwoScenes);
    OVScene scene = SceneAt(0);
    scene.Unomit();
    EXPECT_EQ(Text(mText), "INT. HOUSE - DAY\rBob waits.\rHe sits.\rEXT. YARD - NIGHT\rRain.\r");

    scene.Omit();
    const std::string omitted = Text(mText);
    scene.Omit();
    // A second fold would wrap the marker inside another marker; the same text here and the
    // original scene text in the marker rule that out.
    EXPECT_EQ(Text(mText), omitted);
    EXPECT_EQ(MarkerText(0), "INT. HOUSE - DAY\rBob waits.\rHe sits.\r");

    // The empty scene has nothing to fold.
    OVScene().Omit();
    // A default-made scene refers to no text, so each of these calls has to return early with a
    // neutral answer.
    OVScene().Unomit();
    EXPECT_FALSE(OVScene().IsOmitted());
    EXPECT_TRUE(OVScene().DetachNotes().empty());
}

// Follows three notes through an omission and back: one on the heading, one deeper in the scene
// and one outside it.
TEST_F(OVSceneOmitTest, TheScenesNotesWaitOnTheHeadingAndComeBackAnchored)
{
    Build(kTwoScenes);
    // In the heading, in the scene's third paragraph and in the next scene.
    const auto heading = AnchoredNote(1, 3);
    const auto body = AnchoredNote(2, 30);
    const auto next = AnchoredNote(3, kSecondScene + 2);
    // Anchored at 30 but found at 28, the start of the third paragraph, because the whole
    // paragraph 28..37 shares one run.
    ASSERT_EQ(IdsAt(28), (std::vector<int>{2}));

    OVScene scene = SceneAt(0);
    scene.Omit();
    // The deleted paragraphs took no note with them.
    EXPECT_EQ(mNotes.GetScriptNoteCount(), 3);
    // The body's note has moved to the heading, behind the note that was already there, since its
    // own paragraph is gone from the text.
    EXPECT_EQ(IdsAt(0), (std::vector<int>{1, 2}));
    EXPECT_EQ(IdsAt(10), (std::vector<int>{3}));
    // A detached note has the index -1, so a positive index shows that the note is anchored again
    // and not merely listed.
    EXPECT_GT(body->GetIndex(), 0);

    scene.Unomit();
    EXPECT_EQ(mNotes.GetScriptNoteCount(), 3);
    EXPECT_EQ(IdsAt(0), (std::vector<int>{1, 2}));
    // Unomitting does not return the note to its old paragraph; it stays on the heading with note
    // 1.
    EXPECT_EQ(IdsAt(28), std::vector<int>());
    EXPECT_EQ(IdsAt(kSecondScene), (std::vector<int>{3}));
    for (const auto& note : {heading, body, next})
        EXPECT_GT(note->GetIndex(), 0) << note->GetId();
}

// Ids come paragraph by paragraph, and within a paragraph in the order they were anchored, not
// sorted by number: 1 from the heading, 4 and 2 from the second paragraph, 9 from the third.
TEST_F(OVSceneOmitTest, DetachNotesUnanchorsEveryParagraphsNotesInOrder)
{
    Build(kTwoScenes);
    AnchoredNote(4, 20);
    AnchoredNote(1, 0);
    AnchoredNote(2, 20);
    AnchoredNote(3, kSecondScene);
    // An id the manager no longer knows is still answered.
    AnchoredNote(9, 30);
    OVScriptNoteMgr::NoteMap map = mNotes.GetNoteMap();
    // Removes the note from the manager while the paragraph at 30 still carries its id.
    map.erase(9);
    mNotes.SetNoteMap(map);

    OVScene scene = SceneAt(0);
    EXPECT_EQ(scene.DetachNotes(), (std::vector<int>{1, 4, 2, 9}));
    EXPECT_EQ(IdsAt(0), std::vector<int>());
    EXPECT_EQ(IdsAt(20), std::vector<int>());
    // The next scene's note lies outside the detached range and keeps its anchor.
    EXPECT_EQ(IdsAt(kSecondScene), (std::vector<int>{3}));
    EXPECT_EQ(mNotes.FindScriptNote(4)->GetIndex(), -1);

    // Back at the selection, those the manager still knows.
    mText.SetSelectionRange(OVRangeSpec(20, 20), false);
    // The notes all land in the paragraph of the selection, not where they were before. Id 9 is
    // passed over because the manager has no such note.
    scene.ReattachNotes({1, 4, 2, 9});
    EXPECT_EQ(IdsAt(20), (std::vector<int>{1, 4, 2}));
}

TEST_F(OVSceneOmitTest, UnomitForgetsTheDeletionsOfTheRestoredTextOnly)
{
    Build(kTwoScenes);
    OVScene scene = SceneAt(0);
    scene.Omit();
    // One deletion inside the omitted heading, one in the next scene
    // ("EXT. YARD - NIGHT" now starts at 10).
    mScript.GetDeletionMgr().SetDeletionRuns({{3, 1}, {12, 2}});

    scene.Unomit();
    ASSERT_EQ(Text(mText), "INT. HOUSE - DAY\rBob waits.\rHe sits.\rEXT. YARD - NIGHT\rRain.\r");
    const std::vector<OVDeletionRun>& runs = mScript.GetDeletionMgr().GetDeletionRuns();
    ASSERT_EQ(runs.size(), 1u);
    // The run at 12 was 2 into the next scene, which moved from 10 to 37, so it is now at 39. The
    // revision id below confirms that this is the survivor and not the run from the heading.
    EXPECT_EQ(runs[0].GetOffset(), kSecondScene + 2);
    EXPECT_EQ(runs[0].GetRevisionID(), 2);
}

// An omission inside an undo group becomes one step of its own type, and undoing or redoing that
// step also refreshes the scene list.
TEST_F(OVSceneOmitTest, UndoingAnOmitBringsTheSceneBackAndRebuildsTheSceneList)
{
    Build(kTwoScenes);
    ASSERT_EQ(mScript.GetSceneCount(), 2);
    const std::string before = Text(mText);
    {
        // The inner block ends the group before the undo stack is looked at, so the step is
        // complete by then.
        StUndoGroup group(&mText, OVOmitSceneUndoObject::kKind);
        SceneAt(0).Omit();
    }
    // Omit itself leaves the list as it was, so it is rebuilt by hand here. After Undo and Redo
    // below there is no such call, which is what the test is about.
    mScript.RebuildScenes();
    ASSERT_EQ(mScript.GetSceneStart(1), 10);
    const std::string omitted = Text(mText);
    ASSERT_EQ(mUndo.GetUndoCount(), 1);
    const auto* step = dynamic_cast<OVOmitSceneUndoObject*>(mUndo.GetUndoTop());
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->GetName(), GetResourceString(kOrvaneOmitSceneUndoStr));
    EXPECT_FALSE(step->GetName().empty());

    // The list follows at once, not at the next idle pass.
    mUndo.Undo();
    EXPECT_EQ(Text(mText), before);
    EXPECT_EQ(mScript.GetSceneStart(1), kSecondScene);
    EXPECT_FALSE(mScript.GetScene(0).IsOmitted());

    mUndo.Redo();
    EXPECT_EQ(Text(mText), omitted);
    EXPECT_EQ(mScript.GetSceneStart(1), 10);
    EXPECT_TRUE(mScript.GetScene(0).IsOmitted());
}

// Checks the wording and button order of the question: open first, unomit second, cancel third.
TEST_F(OVSceneOmitTest, TheUnomitPromptOffersToOpenOrUnomitTheScene)
{
    Build(kTwoScenes);
    SceneAt(0).Omit();
    StFakeDialogFactory dialogs;
    // Answers with the third button, Cancel, so the prompt is recorded without the scene being
    // opened or restored.
    dialogs.Factory().mNextAnswer = OVDialogFactory::kExOtherButtonAnswer;

    mText.UnomitSceneAt(7);

    ASSERT_EQ(dialogs.Factory().mMessageBoxes.size(), 1u);
    const OVFakeMessageBox& box = dialogs.Factory().mMessageBoxes[0];
    EXPECT_TRUE(box.mExtended);
    EXPECT_EQ(box.mTitle, "Unomit");
    EXPECT_EQ(box.mMessage, GetResourceString(kOrvaneOmittedSceneQuestionStr));
    EXPECT_EQ(box.mInformative, "");
    EXPECT_EQ(box.mDefaultTitle, "&" + GetResourceString(kOrvaneOpenOmittedSceneChoiceStr));
    EXPECT_EQ(box.mAlternateTitle, "&" + GetResourceString(kOrvaneUnomitSceneChoiceStr));
    EXPECT_EQ(box.mOtherTitle, GetResourceString(kOrvaneCancelButtonStr));
    // The shipped texts name the two choices.
    EXPECT_EQ(box.mDefaultTitle, "&Open Scene");
    EXPECT_EQ(box.mAlternateTitle, "&Unomit Scene");
    EXPECT_EQ(box.mOtherTitle, "Cancel");
}

// Goes through two answers that leave the scene folded and the one that unfolds it, with both
// scenes omitted so that the right one has to be picked.
TEST_F(OVSceneOmitTest, UnomitAtTheMarkerIsOneUndoStepAndCancellingChangesNothing)
{
    struct Case
    {
        int mAnswer;
        bool mUnomits;
    };
    for (const Case& c : std::vector<Case>{{OVDialogFactory::kExOtherAnswer, false},
                                           {OVDialogFactory::kExOtherButtonAnswer, false},
                                           {OVDialogFactory::kExAlternateButtonAnswer, true}}) {
        SCOPED_TRACE(c.mAnswer);
        Build(kTwoScenes);
        const std::string before = Text(mText);
        // Both scenes omitted after the list was built: the list still has
        // the second scene where it stood before.
        SceneAt(0).Omit();
        SceneAt(10).Omit();
        const std::string omitted = Shown();
        ASSERT_EQ(omitted, "OMITTED<>\rOMITTED<>\r");
        StFakeDialogFactory dialogs;
        dialogs.Factory().mNextAnswer = c.mAnswer;

        // The second marker: its heading starts at 10 and the marker 7 further on. By the outdated
        // list, 17 would still belong to the first scene, 0..37, so the scene has to be found from
        // the text.
        mText.UnomitSceneAt(17);

        ASSERT_EQ(dialogs.Factory().mMessageBoxes.size(), 1u);
        if (!c.mUnomits) {
            EXPECT_EQ(Shown(), omitted);
            // The two omissions above ran outside an undo group and left no step, so a cancelled
            // prompt leaves the count at zero.
            EXPECT_EQ(mUndo.GetUndoCount(), 0);
            continue;
        }
        EXPECT_EQ(Shown(), "OMITTED<>\rEXT. YARD - NIGHT\rRain.\r");
        ASSERT_EQ(mUndo.GetUndoCount(), 1);
        const auto* step = dynamic_cast<OVQuireUndo*>(mUndo.GetUndoTop());
        ASSERT_NE(step, nullptr);
        EXPECT_EQ(step->GetKind(), OVSPText::kUndoUnomitScene);
        // Pins the number as well as the name, so a renumbered constant is noticed.
        EXPECT_EQ(step->GetKind(), 16);

        mUndo.Undo();
        EXPECT_EQ(Shown(), omitted);
        mUndo.Redo();
        EXPECT_EQ(Shown(), "OMITTED<>\rEXT. YARD - NIGHT\rRain.\r");
        // The first scene comes back as it was.
        mScript.RebuildScenes();
        // Fetched through the list, which is why the list is rebuilt first.
        mScript.GetScene(0).Unomit();
        EXPECT_EQ(Text(mText), before);
    }
}

// Offset 7 is the marker and 3 lies inside "OMITTED". The fake dialog would answer "unomit" both
// times, so an unchanged text at 3 shows that the question was never put.
TEST_F(OVSceneOmitTest, ADoubleClickOnTheMarkerAsksAboutItsSceneOnlyWhileTheMarkerIsThere)
{
    for (const auto& [offset, asked] : std::vector<std::pair<int, bool>>{{7, true}, {3, false}}) {
        SCOPED_TRACE(offset);
        Build(kTwoScenes);
        const std::string before = Text(mText);
        SceneAt(0).Omit();
        const std::string omitted = Text(mText);
        StFakeDialogFactory dialogs;
        dialogs.Factory().mNextAnswer = OVDialogFactory::kExAlternateButtonAnswer;

        OVEditOmittedSceneAction(&mText, offset).Run(OVMouseEvent());

        EXPECT_EQ(dialogs.Factory().mMessageBoxes.size(), asked ? 1u : 0u);
        EXPECT_EQ(Text(mText), asked ? before : omitted);
    }
}

// Puts hand-made markers into the text, whose saved text may lack the final return that Omit
// stores.
TEST_F(OVSceneOmitTest, AMarkerFromElsewhereNeverTakesTheNextScenesHeadingAlong)
{
    struct Case
    {
        // With or without its last return, the saved text has to give the same result: one return
        // between "Body." and "EXT. YARD", so that the two paragraphs are not joined.
        const char* mSaved;
        const char* mUnomitted;
    };
    const std::vector<Case> cases{
        {"INT. A\rBody.", "INT. A\rBody.\rEXT. YARD\r"},
        {"INT. A\rBody.\r", "INT. A\rBody.\rEXT. YARD\r"},
        // Nothing to put back: the marker stays.
        {"", "OMITTED<>\rEXT. YARD\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mSaved);
        // A heading typed as "OMITTED" gives the marker its place at 7, just before the return,
        // the same layout that Omit produces.
        Build({{OVElement::kSceneHeadingType, "OMITTED"},
               {OVElement::kSceneHeadingType, "EXT. YARD"}});
        OVQuireText saved(nullptr, nullptr);
        SetText(saved, c.mSaved);
        OVEmbeddedOmittedScene marker;
        marker.SetText(saved);
        mText.SetSelectionRange(OVRangeSpec(7, 7), false);
        mText.InsertEmbeddedRef(marker, 7, false);
        // The marker in the heading is enough to count as omitted; no earlier call to Omit is
        // needed, even when the saved text is empty.
        ASSERT_TRUE(SceneAt(0).IsOmitted());

        SceneAt(0).Unomit();
        EXPECT_EQ(Shown(), c.mUnomitted);
    }
}

} // namespace
