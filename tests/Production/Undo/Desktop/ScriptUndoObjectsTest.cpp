/*
 * Checks the script undo steps for scene properties, note properties and dual dialogue, both as
 * bare objects from the factory and through a real document's undo manager. Most tests take the
 * same path: read a value, open an undo group, track the edit, make the change, then undo and redo
 * while comparing the value, the posted notifications and the two histories. Tracking has to come
 * before the change, because the step records the old value at that moment. The fixture's document
 * owns the script, text, notes and history that the helpers reach, and the histories are emptied
 * after setup so that step counts start from zero.
 */
#include "ScriptUndoObjects.h"
#include "OVArcBeatUndoObject.h"
#include "OVCastList.h"
#include "OVDualDialogueScriptNoteUndoObject.h"
#include "OVDualDialogueUndoObject.h"
#include "OVElement.h"
#include "OVEmbeddedDualDialogue.h"
#include "OVEmbeddedRef.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVSPDocument.h"
#include "OVSPParagraphRun.h"
#include "OVSPText.h"
#include "OVScene.h"
#include "OVSceneCastListUndoObject.h"
#include "OVSceneColorUndoObject.h"
#include "OVScenePropertyUndoObject.h"
#include "OVSceneSummaryUndoObject.h"
#include "OVSceneTitleUndoObject.h"
#include "OVScript.h"
#include "OVScriptNote.h"
#include "OVScriptNoteColorUndoObject.h"
#include "OVScriptNoteEditUndoObject.h"
#include "OVScriptNoteMgr.h"
#include "OVScriptNoteNameUndoObject.h"
#include "OVScriptNotePropertiesUndoObject.h"
#include "OVScriptNoteTypeUndoObject.h"
#include "OVTextInterface.h"
#include "OVTextPosition.h"
#include "OVToggleDualDialogueCommand.h"
#include "OVUndoMgr.h"
#include "OVUndoable.h"
#include "ScriptXMLTestSupport.h"
#include "SenderRecorder.h"
#include "StUndoGroup.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

// Three scenes and a speech pair in a script document with its real undo
// manager, the script's undo objects installed as the program installs them.
class ScriptUndoObjectsTest : public ScriptXMLTest
{
protected:
    // Paragraphs count from 0: headings stand at 0, 2 and 7, which become scenes 0, 1 and 2, and
    // the speech pair runs from 3 (ODA) to 6 (BEN's line). Tests use these indices directly, so a
    // paragraph added here shifts them all.
    ScriptUndoObjectsTest() : mDocument(NewScript())
    {
        OVScript::SetUndoObjectFactory(CreateScriptUndoObject);
        OVScript& script = Script();
        AddStandardElements(script);
        SetParagraphs(script, {{OVElement::kSceneHeadingType, "INT. BARN - NIGHT"},
                               {OVElement::kActionType, "Wind in the rafters."},
                               {OVElement::kSceneHeadingType, "EXT. YARD - NIGHT"},
                               {OVElement::kCharacterType, "ODA"},
                               {OVElement::kDialogueType, "Who's there?"},
                               {OVElement::kCharacterType, "BEN"},
                               {OVElement::kDialogueType, "Only me."},
                               {OVElement::kSceneHeadingType, "INT. KITCHEN - DAY"},
                               {OVElement::kActionType, "Bread."}});
        // Scene(index) reads the scene list, so the list has to be built from the new paragraphs
        // before a test asks for a scene.
        script.RebuildScenes();
        // Drops whatever the setup recorded; later checks such as an undo count of exactly 1
        // depend on an empty start.
        mDocument->ClearUndo();
    }
    // The factory is set on the class, not on one script, so it would outlast this fixture if it
    // were not taken away here. The body runs before mDocument is destroyed.
    ~ScriptUndoObjectsTest() override { OVScript::SetUndoObjectFactory(nullptr); }

    OVScript& Script() { return *mDocument->GetScript(); }
    OVSPText& Text() { return *Script().GetText(); }
    OVScriptNoteMgr& Notes() { return *Text().GetScriptNoteMgr(); }
    OVUndoMgr& Manager() { return *Script().GetUndoMgr(); }
    // Returns the scene by value. Changes made through such a copy still reach the script, which
    // the tests rely on when they change one copy and read the result from a newly fetched one.
    OVScene Scene(int index) { return Script().GetScene(index); }

    // Walks from the top, taking the end of each paragraph's range as the start of the next. Index
    // 0 gives 0 without a lookup, and index 2 takes two steps, ending at the YARD heading. The
    // index must not exceed the number of paragraphs.
    std::int32_t ParagraphStart(int index)
    {
        std::int32_t start = 0;
        for (int each = 0; each < index; ++each)
            start = Text().GetParagraphRange(start).mEnd;
        return start;
    }
    std::string AllText() { return Text().GetText(kDocumentRangeSpec, false, false); }

    // One scene-property step, as the scene views make it.
    void SceneStep(int commandId, const std::vector<OVScene>& scenes,
                   const std::function<void()>& change)
    {
        // The group lives until the function returns, so the tracking and the change both fall
        // inside it and the step is complete when the helper comes back.
        StUndoGroup group(&Script(), commandId);
        OVUndoable::TrackEdit(&Script(), commandId, OVScenePropertyUndoObject::ScenesAsKey(scenes),
                              nullptr);
        change();
    }

    // One note step, as the note commands make it.
    void NoteStep(int commandId, std::int32_t id, const std::function<void()>& change)
    {
        StUndoGroup group(&Script(), commandId);
        // The anchor paragraph is looked up here, before the change runs, so the step gets the
        // position the note had beforehand.
        OVUndoable::TrackEdit(
            &Script(), commandId, OVScriptNotePropertiesUndoObject::IdAsKey(id),
            OVScriptNotePropertiesUndoObject::PositionAsText(Notes().FindAnchorParagraph(id)));
        change();
    }

    std::shared_ptr<OVScriptNote> MakeNote()
    {
        // The new note is anchored at the selection, so the caret goes inside paragraph 1 first.
        Text().SetSelection(OVRangeSpec(ParagraphStart(1) + 1, ParagraphStart(1) + 1), false);
        const std::int32_t id = Notes().NewScriptNote(true, -1);
        std::shared_ptr<OVScriptNote> note = Notes().FindScriptNote(id);
        note->GetText()->ReplaceText("Check the lantern.", kDocumentRangeSpec, false, false);
        note->SetName("Lantern");
        note->SetType("Props");
        note->SetColor(OVScriptNoteMgr::GetNoteColorForIndex(2));
        // Set after the body text, because editing the text moves the modification time. 4242 is a
        // marker: a note still showing it has not been touched since, or has had its old time put
        // back.
        note->SetDateModified(4242);
        mDocument->ClearUndo();
        return note;
    }

    // The qualified name calls OVUndoCmdHandler's own version directly, without virtual dispatch
    // to an override in the document class.
    void Undo() { mDocument->OVUndoCmdHandler::Undo(); }
    void Redo() { mDocument->OVUndoCmdHandler::Redo(); }

    std::unique_ptr<OVSPDocument> mDocument;
};

namespace {

// Flattens a cast list to text so that lists can be compared as strings. ODA and BEN without beats
// read "[ODA:][BEN:]", and an empty list gives an empty string. Member order counts in the
// comparison.
std::string CastListText(const OVCastList& list)
{
    std::string text;
    for (auto member = list.Begin(); member != list.End(); ++member)
        text += "[" + member->GetName() + ":" + member->GetArcBeat() + "]";
    return text;
}

OVCastList CastListOf(const std::vector<std::pair<std::string, std::string>>& members)
{
    OVCastList list;
    for (const auto& [name, beat] : members)
        list.AddMember(name, beat, true);
    return list;
}

// Whether the name was posted by the sender (the scene list's rebuild posts
// its own "Script Changed" too).
bool HeardFrom(const SenderRecorder& heard, const std::string& name, const void* sender)
{
    // Senders are compared by address, so the caller must pass the pointer to the same base
    // subobject that posted.
    for (const auto& [posted, from] : heard.mPosts)
        if (posted == name && from == sender)
            return true;
    return false;
}

} // namespace

TEST_F(ScriptUndoObjectsTest, TheFactoryMakesEachStepByItsIdAndNothingElse)
{
    const std::vector<std::pair<int, const std::type_info*>> made{
        {1006, &typeid(OVDualDialogueUndoObject)},
        {1013, &typeid(OVSceneTitleUndoObject)},
        {1014, &typeid(OVSceneSummaryUndoObject)},
        {1015, &typeid(OVSceneColorUndoObject)},
        {1016, &typeid(OVSceneCastListUndoObject)},
        {1018, &typeid(OVScriptNoteEditUndoObject)},
        {1019, &typeid(OVScriptNoteNameUndoObject)},
        {1020, &typeid(OVScriptNoteColorUndoObject)},
        {1021, &typeid(OVScriptNoteTypeUndoObject)},
        {1024, &typeid(OVArcBeatUndoObject)},
        {1025, &typeid(OVDualDialogueScriptNoteUndoObject)},
    };
    std::vector<std::string> names;
    for (const auto& [id, type] : made) {
        const std::unique_ptr<OVUndoObject> object = CreateScriptUndoObject(id, Script());
        ASSERT_NE(object, nullptr) << id;
        // typeid on the dereferenced object gives its dynamic type, so the match is exact: a
        // subclass of the expected step would fail too.
        EXPECT_EQ(typeid(*object), *type) << id;
        // Only a colour step that recorded no scene is empty.
        EXPECT_EQ(object->IsEmpty(), id == 1015) << id;
        EXPECT_FALSE(object->CanMerge(id, object.get())) << id;
        EXPECT_FALSE(object->GetName().empty()) << id;
        // Names are gathered in table order, so names[i] belongs to made[i] in the pairwise
        // comparison further down.
        names.push_back(object->GetName());
    }
    // The block step carries the plain title "Delete". It is checked here by itself and left out
    // of the uniqueness check that follows.
    EXPECT_EQ(CreateScriptUndoObject(1025, Script())->GetName(), "Delete");
    // Each kind of step has a name of its own in the Undo item.
    for (std::size_t i = 0; i < names.size(); ++i)
        for (std::size_t j = i + 1; j < names.size(); ++j)
            if (made[i].first != 1025 && made[j].first != 1025) {
                // With 1025 skipped, ten kinds remain, which makes 45 pairs to compare.
                EXPECT_NE(names[i], names[j]) << made[i].first << " " << made[j].first;
            }
    // The omitted scene's step stays the script text's.
    for (const int other : {0, 1005, 1012, 1017, 1027, 2000})
        EXPECT_EQ(CreateScriptUndoObject(other, Script()), nullptr) << other;
}

// Each property over one scene: undo puts the old value back, redo the new
// one; every undo posts "Script Changed" from the script, and the cast list
// and arc beats also "scene properties changed".
TEST_F(ScriptUndoObjectsTest, AScenePropertyChangeIsUndoneAndRedone)
{
    // One row for each property: mGet turns the property into a string and mChange alters it, so a
    // single loop body serves all the kinds. mPropertiesChanged tells whether undo must also post
    // the second notification.
    struct ScenePropertyCase
    {
        int mId;
        std::function<std::string(const OVScene&)> mGet;
        std::function<void(OVScene&)> mChange;
        bool mPropertiesChanged;
    };
    const std::vector<ScenePropertyCase> cases{
        {1013, [](const OVScene& s) { return s.GetTitle(); },
         [](OVScene& s) { s.SetTitle("The Barn"); }, false},
        {1014, [](const OVScene& s) { return s.GetSummary(); },
         [](OVScene& s) { s.SetSummary("Oda hears a noise."); }, false},
        {1016, [](const OVScene& s) { return CastListText(s.GetCastList()); },
         [](OVScene& s) {
             s.SetCastList(CastListOf({{"ODA", ""}, {"BEN", ""}}));
         },
         true},
        {1024,
         [](const OVScene& s) {
             // The arc beat case reads the cast list of the scene's paragraph run, while case 1016
             // reads the scene's own. A scene without a run gives a marker text instead of a null
             // dereference.
             const OVSPParagraphRun* run = s.GetParagraphRun();
             return run ? CastListText(run->GetCastList()) : std::string("(no run)");
         },
         [](OVScene& s) {
             s.GetParagraphRun()->SetCastList(CastListOf({{"ODA", "afraid"}}));
         },
         true},
    };
    for (const ScenePropertyCase& each : cases) {
        OVScene scene = Scene(1);
        // Gives the scene known, non-empty values, so undo has to restore real content and cannot
        // pass by merely clearing the property.
        scene.SetTitle("Yard");
        scene.SetSummary("Night falls.");
        scene.SetCastList(CastListOf({{"ODA", "calm"}}));
        const std::string before = each.mGet(scene);
        // Scene 0 serves as the control: its value is taken before the step and compared again at
        // the end.
        const std::string first = each.mGet(Scene(0));
        SceneStep(each.mId, {scene}, [&] { each.mChange(scene); });
        const std::string after = each.mGet(Scene(1));
        // If the change had no effect, the undo check below would pass without proving anything,
        // so the case stops here.
        ASSERT_NE(before, after) << each.mId;
        ASSERT_TRUE(Manager().CanUndo()) << each.mId;
        EXPECT_FALSE(Manager().GetUndoTitle().empty()) << each.mId;

        // Created after the step was made, so it hears only what undo and redo post, not what the
        // change itself posted.
        SenderRecorder heard({"Script Changed", "scene properties changed"});
        Undo();
        EXPECT_EQ(each.mGet(Scene(1)), before) << each.mId;
        EXPECT_TRUE(HeardFrom(heard, "Script Changed", Script().GetSender())) << each.mId;
        // Comparing with the flag tests both directions: the cast list and arc beat cases must
        // post it, and the title and summary cases must not.
        EXPECT_EQ(HeardFrom(heard, "scene properties changed", Script().GetSender()),
                  each.mPropertiesChanged)
            << each.mId;
        EXPECT_TRUE(Manager().CanRedo()) << each.mId;

        Redo();
        EXPECT_EQ(each.mGet(Scene(1)), after) << each.mId;
        Undo();
        EXPECT_EQ(each.mGet(Scene(1)), before) << each.mId;
        // The other scenes are untouched.
        EXPECT_EQ(each.mGet(Scene(0)), first) << each.mId;
        // The pass ends on an undo, which leaves a step to redo. Both histories are emptied so the
        // next case sees only its own step.
        mDocument->ClearUndo();
        Manager().ClearRedo();
    }
}

TEST_F(ScriptUndoObjectsTest, AColourChangeOverThreeScenesRestoresEachScenesOwnColour)
{
    // Three different colours, so a step that kept a single colour for the whole group would fail
    // on at least two scenes.
    const std::vector<int> before{1, 3, 5};
    for (int index = 0; index < 3; ++index)
        Scene(index).SetColorIndex(before[index]);
    const std::vector<OVScene> scenes{Scene(0), Scene(1), Scene(2)};
    SceneStep(1015, scenes, [&] {
        // The vector is const, so the loop takes each scene by value; setting the colour on the
        // copy still changes the script's scene.
        for (OVScene scene : scenes)
            scene.SetColorIndex(7);
    });
    Undo();
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(Scene(index).GetColorIndex(), before[index]) << index;
    Redo();
    for (int index = 0; index < 3; ++index)
        EXPECT_EQ(Scene(index).GetColorIndex(), 7) << index;
    // The second undo shows that redo kept the old colours as well, not only the new one.
    Undo();
    EXPECT_EQ(Scene(2).GetColorIndex(), 5);
}

// A colour group that recorded no scene leaves no step; a recorded scene
// that no longer exists changes nothing while the others are restored.
TEST_F(ScriptUndoObjectsTest, AColourStepWithoutOrPastItsScenesChangesNothingElse)
{
    // The group closes around a step that recorded nothing. Such a colour step reports itself
    // empty, and the manager must not offer it for undo.
    SceneStep(1015, {}, [] {});
    EXPECT_FALSE(Manager().CanUndo());

    Scene(0).SetColorIndex(2);
    Scene(1).SetColorIndex(3);
    Scene(2).SetColorIndex(4);
    // This step is driven by hand, outside the manager, so the test can look at the recorded
    // indices and at what Undo returns.
    auto step = std::make_unique<OVSceneColorUndoObject>(Script());
    const std::vector<OVScene> recorded{Scene(0), Scene(2)};
    step->TrackEdit(1015, OVScenePropertyUndoObject::ScenesAsKey(recorded), nullptr);
    ASSERT_EQ(step->GetSceneIndices(), (std::vector<std::int32_t>{0, 2}));
    Scene(0).SetColorIndex(6);
    // The last scene goes: its index is past the list now.
    const std::int32_t lastHeading = ParagraphStart(7);
    // Starts one character before the heading, so the break that ends "Only me." goes too and no
    // empty paragraph is left behind. Scene 2 disappears with its heading and its action line.
    Text().ReplaceText("", OVRangeSpec(lastHeading - 1, Text().GetTextLength()), false, false);
    Script().RebuildScenes();
    ASSERT_EQ(Script().GetSceneCount(), 2);
    const std::string text = AllText();

    // The step holds indices 0 and 2, but only scenes 0 and 1 remain. Scene 0 goes from 6 back to
    // 2, index 2 is passed over, and scene 1 keeps its 3, so the stale colour does not land on a
    // neighbour. The answer is still non-null.
    EXPECT_NE(step->Undo(), nullptr);
    EXPECT_EQ(Scene(0).GetColorIndex(), 2);
    EXPECT_EQ(Scene(1).GetColorIndex(), 3);
    EXPECT_EQ(AllText(), text);

    // A title step past the list changes nothing either.
    OVSceneTitleUndoObject title(Script());
    // Index 5 lies past the two scenes left, yet it is recorded like any other. Undo therefore
    // answers non-null here, unlike the step below that recorded nothing and answers null.
    const std::vector<OVScene> gone{Scene(5)};
    title.TrackEdit(1013, OVScenePropertyUndoObject::ScenesAsKey(gone), nullptr);
    EXPECT_NE(title.Undo(), nullptr);
    EXPECT_EQ(AllText(), text);
    // No title was set in this test, so an empty one shows that the stale step did not fall back
    // to the first scene.
    EXPECT_EQ(Scene(0).GetTitle(), "");
    // A title step that recorded no scene cannot be undone.
    EXPECT_EQ(OVSceneTitleUndoObject(Script()).Undo(), nullptr);
}

// Text, name, colour and type: undo puts the old value back and the
// modification time with it, and tells the script's windows.
TEST_F(ScriptUndoObjectsTest, ANotePropertyChangeIsUndoneWithItsModificationTime)
{
    struct NotePropertyCase
    {
        int mId;
        std::function<std::string(const OVScriptNote&)> mGet;
        std::function<void(OVScriptNote&)> mChange;
    };
    const auto colorText = [](const OVScriptNote& note) {
        // Colours are compared as "red,green,blue" text so that this case fits the string getter
        // the other properties use.
        const OVColor color = note.GetColor();
        return std::to_string(color.GetRed()) + "," + std::to_string(color.GetGreen()) + "," +
               std::to_string(color.GetBlue());
    };
    const std::vector<NotePropertyCase> cases{
        {1018,
         [](const OVScriptNote& note) {
             return note.GetText()->GetText(kDocumentRangeSpec, false, false);
         },
         [](OVScriptNote& note) { note.InsertText("Mind the ", OVRangeSpec(0, 0), false, false); }},
        {1019, [](const OVScriptNote& note) { return note.GetName(); },
         [](OVScriptNote& note) {
             note.SetName("Lamp");
             note.Touch();
         }},
        {1020, colorText,
         [](OVScriptNote& note) {
             note.SetColor(OVScriptNoteMgr::GetNoteColorForIndex(4));
             note.Touch();
         }},
        {1021, [](const OVScriptNote& note) { return note.GetType(); },
         [](OVScriptNote& note) {
             note.SetType("Camera");
             note.Touch();
         }},
    };
    for (const NotePropertyCase& each : cases) {
        // Each case gets a fresh note, deleted at the end of the pass, and MakeNote empties the
        // undo history, so no case inherits another's step.
        const std::shared_ptr<OVScriptNote> note = MakeNote();
        const std::int32_t id = note->GetId();
        const std::string before = each.mGet(*note);
        NoteStep(each.mId, id, [&] { each.mChange(*note); });
        const std::string after = each.mGet(*note);
        ASSERT_NE(before, after) << each.mId;
        // Proves that the change moved the time; otherwise finding 4242 after undo would mean
        // nothing. The text case needs no Touch because inserting text moves the time itself.
        ASSERT_NE(note->GetDateModified(), 4242) << each.mId;
        // Redo must bring back this very time, not stamp the note with the moment of the redo.
        const std::int64_t changedAt = note->GetDateModified();

        SenderRecorder heard(
            {"Doc Modified", "Script Note Data Updated", "General Refresh Navigator"});
        Undo();
        EXPECT_EQ(each.mGet(*note), before) << each.mId;
        EXPECT_EQ(note->GetDateModified(), 4242) << each.mId;
        // The whole list is compared, so a missing, repeated or reordered post of these three
        // names fails.
        EXPECT_EQ(heard.Names(),
                  (std::vector<std::string>{"Doc Modified", "Script Note Data Updated",
                                            "General Refresh Navigator"}))
            << each.mId;
        // The check above does not stop the test when it fails, so the size is tested before
        // indexing. Entry 1 is "Script Note Data Updated", whose argument is the note's id as
        // text.
        if (heard.mPosts.size() == 3) {
            EXPECT_EQ(heard.mPosts[0].second, Script().GetSender()) << each.mId;
            EXPECT_EQ(heard.mArguments[1], std::to_string(id)) << each.mId;
        }

        Redo();
        EXPECT_EQ(each.mGet(*note), after) << each.mId;
        EXPECT_EQ(note->GetDateModified(), changedAt) << each.mId;
        Undo();
        EXPECT_EQ(each.mGet(*note), before) << each.mId;
        Notes().DeleteScriptNote(note);
    }
}

// A note step whose note went meanwhile does nothing and leaves both
// histories consistent.
TEST_F(ScriptUndoObjectsTest, UndoingAStepOfARemovedNoteDoesNothing)
{
    const std::shared_ptr<OVScriptNote> note = MakeNote();
    NoteStep(1019, note->GetId(), [&] { note->SetName("Lamp"); });
    // The note is deleted outside a tracked step, so the history still holds the name step for a
    // note that is gone.
    Notes().DeleteScriptNote(note);
    const std::string text = AllText();
    ASSERT_TRUE(Manager().CanUndo());
    // The step is used up although it finds no note. Nothing was undone, so nothing goes to the
    // redo side and both histories end empty.
    Undo();
    EXPECT_FALSE(Manager().CanUndo());
    EXPECT_FALSE(Manager().CanRedo());
    EXPECT_EQ(AllText(), text);
    EXPECT_EQ(Notes().GetScriptNoteCount(), 0);
}

// Dual Dialogue through its command: undo expands the block, redo makes it
// again, and the text is byte-equal to before after every undo.
TEST_F(ScriptUndoObjectsTest, DualDialogueIsUndoneAndRedoneByTheToggle)
{
    // The text, each paragraph's element and the scene list.
    const auto state = [&] {
        // Joins three parts with bars: the text, one element type for each paragraph, and each
        // scene's offset with its heading. A difference in any part shows up in one string
        // comparison.
        std::string shown = AllText() + "|";
        for (std::int32_t at = 0; at < Text().GetTextLength();
             at = Text().GetParagraphRange(at).mEnd)
            shown += std::to_string(Text().GetElementTypeAt(at)) + ",";
        shown += "|";
        for (auto scene = Script().GetScenesBegin(); scene != Script().GetScenesEnd(); ++scene)
            shown += std::to_string(scene->GetOffset()) + ":" + scene->GetHeadingText() + ";";
        return shown;
    };
    const std::string before = state();
    const std::int32_t cue = ParagraphStart(3);
    // The caret goes inside ODA's cue, the first paragraph of the speech pair the toggle combines.
    Text().SetSelection(OVRangeSpec(cue + 1, cue + 1), false);
    OVToggleDualDialogueCommand toggle(&Text());
    ASSERT_TRUE(toggle.Execute());
    // The block takes the place of the speeches, so its reference is found at the offset where the
    // cue began.
    ASSERT_EQ(Text().GetEmbeddedRefAt(OVTextPosition(cue)).GetType(), OVEmbeddedRef::kDualDialogue);
    const std::string made = state();
    // However many edits the toggle makes, the history must hold them as one step.
    ASSERT_EQ(Manager().GetUndoCount(), 1);
    EXPECT_NE(dynamic_cast<OVDualDialogueUndoObject*>(Manager().GetUndoTop()), nullptr);

    SenderRecorder heard({"Script Changed"});
    Undo();
    EXPECT_EQ(state(), before);
    // The toggle's replay leaves no step of its own behind.
    EXPECT_EQ(Manager().GetUndoCount(), 0);
    EXPECT_EQ(Manager().GetRedoCount(), 1);
    // Here the text posts, not the script's sender. The cast to OVTextInterface comes first
    // because a base subobject's address can differ from that of the whole object, and a direct
    // cast to void* would lose that adjustment.
    EXPECT_TRUE(HeardFrom(heard, "Script Changed",
                          static_cast<const void*>(static_cast<OVTextInterface*>(&Text()))));

    Redo();
    EXPECT_EQ(state(), made);
    EXPECT_EQ(Text().GetEmbeddedRefAt(OVTextPosition(cue)).GetType(), OVEmbeddedRef::kDualDialogue);
    // Redo moves the step back: the counts go from 0 undo and 1 redo to 1 and 0, with no extra
    // step from the replay.
    EXPECT_EQ(Manager().GetUndoCount(), 1);
    EXPECT_EQ(Manager().GetRedoCount(), 0);
    Undo();
    EXPECT_EQ(state(), before);
}

// A block step writes its saved copy back into the block at its position.
TEST_F(ScriptUndoObjectsTest, ABlockStepWritesTheSavedCopyBackIntoTheBlock)
{
    const std::int32_t cue = ParagraphStart(3);
    Text().SetSelection(OVRangeSpec(cue, cue), false);
    // Makes the block this test works on; a negative answer would mean there is none, so the test
    // stops. The history is then cleared to keep the toggle's own step out of the way.
    ASSERT_GE(OVToggleDualDialogueCommand(&Text()).Toggle(), 0);
    mDocument->ClearUndo();
    const auto leftText = [&] {
        // Builds a new block object from the handle on every call, so the text comes from what the
        // document holds now and not from an object made before an undo.
        OVEmbeddedDualDialogue block(Text().GetEmbeddedRefAt(OVTextPosition(cue)).GetHandle(),
                                     &Text());
        const OVQuireText& left = *block.GetLeftText();
        return left.GetText(OVRangeSpec(0, left.GetTextLength()), false, false);
    };
    const std::string before = leftText();
    ASSERT_NE(before.find("Who's there?"), std::string::npos) << before;

    {
        StUndoGroup group(&Script(), 1025);
        // The step is keyed by the block's position, and it has to save its copy here, before the
        // left text is replaced.
        OVUndoable::TrackEdit(&Script(), 1025,
                              OVDualDialogueScriptNoteUndoObject::PositionAsKey(cue), nullptr);
        OVEmbeddedDualDialogue block(Text().GetEmbeddedRefAt(OVTextPosition(cue)).GetHandle(),
                                     &Text());
        block.GetLeftText()->ReplaceText("ODA\rHello?", kDocumentRangeSpec, false, false);
        // Stores the edited text in the block before the group closes; the later reads go through
        // new block objects and depend on it.
        block.StoreEmbedData();
    }
    ASSERT_EQ(leftText(), "ODA\rHello?");
    Undo();
    EXPECT_EQ(leftText(), before);
    Redo();
    EXPECT_EQ(leftText(), "ODA\rHello?");

    // No block where the step looks: nothing is recorded or written.
    OVDualDialogueScriptNoteUndoObject elsewhere(Script());
    // Offset 0 is the plain BARN heading, so the step finds no block to save, and Undo answers
    // null because it has nothing to write back.
    elsewhere.TrackEdit(1025, OVDualDialogueScriptNoteUndoObject::PositionAsKey(0), nullptr);
    EXPECT_EQ(elsewhere.GetSavedBlock(), nullptr);
    EXPECT_EQ(elsewhere.Undo(), nullptr);
}
