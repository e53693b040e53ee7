/*
 * Tests how the note manager ties notes to paragraphs and keeps their numbers, scenes and page
 * labels current. A note is anchored at the selection, its id is kept in the paragraph's run, and
 * the anchored notes are numbered from 1 in text order. Unanchoring keeps the note without a
 * number, while deleting removes it from the map. The last tests take notes embedded as anchors in
 * the text and turn them into managed ones.
 */
#include "OVScriptNoteMgr.h"

#include "OVQuireText.h"
#include "OVSPParagraphDataMgr.h"
#include "OVScriptNote.h"
#include "OVScriptNoteEmbeddedRef.h"
#include "OVTextPosition.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class OVScriptNoteMgrAnchorTest : public ScriptTest
{
protected:
    OVScriptNoteMgrAnchorTest() : mText(*mScript.GetText()), mNotes(*mText.GetScriptNoteMgr())
    {
        // The paragraphs start at 0, 8, 18, 26 and 36, each being its text and one separator:
        // "Before." takes 7 + 1, so the first heading is at 8. The offsets in the tests rest on
        // these lengths.
        AddStandardElements(mScript);
        // Headings at 8 and 26, numbered 1 and 2.
        SetParagraphs(mScript, {{OVElement::kActionType, "Before."},
                                {OVElement::kSceneHeadingType, "INT. HALL"},
                                {OVElement::kActionType, "A door."},
                                {OVElement::kSceneHeadingType, "EXT. YARD"},
                                {OVElement::kActionType, "Rain."}});
        mText.GetTextData().mSceneNumberMgr.SetNumberString(0, "1", 8);
        mText.GetTextData().mSceneNumberMgr.SetNumberString(0, "2", 26);
    }

    // Notes with the ids, none anchored.
    std::vector<std::shared_ptr<OVScriptNote>> Notes(const std::vector<int>& ids)
    {
        std::vector<std::shared_ptr<OVScriptNote>> notes;
        OVScriptNoteMgr::NoteMap map;
        for (const int id : ids) {
            notes.push_back(std::make_shared<OVScriptNote>(id));
            map[id] = notes.back();
        }
        // Replaces the whole map. The returned vector follows the order of the ids and shares the
        // notes with the manager, so tests see its changes through their own pointers.
        mNotes.SetNoteMap(map);
        return notes;
    }

    void AnchorAt(const std::shared_ptr<OVScriptNote>& note, std::int32_t offset)
    {
        // Anchoring works on the current selection, so it has to be set first. The note goes to
        // the whole paragraph: offset 2 ends up in the run at 0, offset 12 in the run at 8.
        mText.SetSelectionRange(OVRangeSpec(offset, offset + 1), false);
        mNotes.AnchorScriptNote(note);
    }

    std::vector<int> IdsAt(std::int32_t offset)
    {
        const OVSPParagraphRun* run = mText.GetTextData().mParagraphDataMgr.FindRunAt(offset);
        // An offset without a run gives the same empty result as a run without notes.
        return run ? run->GetScriptNoteIDs() : std::vector<int>();
    }

    // Declared first because the two references below are bound to parts of the script.
    OVScript mScript;
    OVSPText& mText;
    OVScriptNoteMgr& mNotes;
};

namespace {

TEST_F(OVScriptNoteMgrAnchorTest, AnchoredNotesAreNumberedInParagraphOrderWithTheirScenes)
{
    const auto notes = Notes({5, 6, 7, 8});
    AnchorAt(notes[0], 36);
    AnchorAt(notes[1], 2);
    AnchorAt(notes[2], 36);
    AnchorAt(notes[3], 12);

    EXPECT_EQ(IdsAt(0), std::vector<int>{6});
    EXPECT_EQ(IdsAt(8), std::vector<int>{8});
    EXPECT_EQ(IdsAt(36), (std::vector<int>{5, 7}));
    struct Expected
    {
        int index;
        std::string scene;
        std::int32_t paragraph;
    };
    // Numbers follow the position, not the order of anchoring: note 6 at 0 is 1, note 8 at 8 is 2,
    // and notes 5 and 7, both at 36, are 3 and 4. Note 6 stands before the first heading and so
    // has no scene number.
    const std::vector<Expected> expected{{3, "2", 36}, {1, "", 0}, {4, "2", 36}, {2, "1", 8}};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(notes[i]->GetIndex(), expected[i].index);
        EXPECT_EQ(notes[i]->GetSceneNumber(), expected[i].scene);
        EXPECT_EQ(notes[i]->GetPageLabel(), mText.GetPageLabel(expected[i].paragraph, true));
    }
    EXPECT_FALSE(mNotes.IsDirty());
}

TEST_F(OVScriptNoteMgrAnchorTest, ANoteWithoutAnIdGetsANewOneWhenAnchored)
{
    // An id of 0 counts as having none, and so does the -1 used further down.
    const auto notes = Notes({0});
    AnchorAt(notes[0], 2);
    EXPECT_GT(notes[0]->GetId(), 0);
    EXPECT_EQ(notes[0]->GetId(), mNotes.GetLastId());
    EXPECT_EQ(IdsAt(0), std::vector<int>{notes[0]->GetId()});

    // The counter is shared: the next manager's id follows.
    OVScript other;
    auto next = std::make_shared<OVScriptNote>(-1);
    // This note was not put into the manager's map beforehand; anchoring still gives it an id.
    other.GetText()->GetScriptNoteMgr()->AnchorScriptNote(next);
    EXPECT_EQ(next->GetId(), notes[0]->GetId() + 1);
}

TEST_F(OVScriptNoteMgrAnchorTest, UnanchoringLeavesTheNoteInTheMapWithoutANumber)
{
    const auto notes = Notes({5, 6});
    AnchorAt(notes[0], 12);
    AnchorAt(notes[1], 2);
    mNotes.UnanchorScriptNote(notes[1]);

    EXPECT_EQ(IdsAt(0), std::vector<int>());
    EXPECT_EQ(mNotes.FindScriptNote(6), notes[1]);
    EXPECT_EQ(notes[1]->GetIndex(), -1);
    EXPECT_EQ(notes[1]->GetPageLabel(), "");
    EXPECT_EQ(notes[1]->GetSceneNumber(), "");
    // Note 5 was second behind note 6 and moves up to 1.
    EXPECT_EQ(notes[0]->GetIndex(), 1);
    EXPECT_TRUE(mNotes.IsDirty());

    // Unanchoring the only anchored note leaves none numbered.
    mNotes.UnanchorScriptNote(notes[0]);
    EXPECT_EQ(notes[0]->GetIndex(), -1);
    EXPECT_EQ(notes[0]->GetSceneNumber(), "");
}

TEST_F(OVScriptNoteMgrAnchorTest, DeletingANoteRenumbersTheOthers)
{
    const auto notes = Notes({5, 6, 7});
    AnchorAt(notes[0], 2);
    AnchorAt(notes[1], 12);
    AnchorAt(notes[2], 36);
    // Deleting an anchored note must also take its id out of the paragraph, as IdsAt checks below.
    mNotes.DeleteScriptNote(notes[0]);

    EXPECT_EQ(mNotes.FindScriptNote(5), nullptr);
    EXPECT_EQ(mNotes.GetScriptNoteCount(), 2);
    EXPECT_EQ(IdsAt(0), std::vector<int>());
    EXPECT_EQ(notes[1]->GetIndex(), 1);
    EXPECT_EQ(notes[2]->GetIndex(), 2);
}

TEST_F(OVScriptNoteMgrAnchorTest, TheNotesAreAnnouncedOnceWithTheScriptAsSender)
{
    // Created before the notes are set, so it hears every change.
    NotificationRecorder recorder({OVScriptNoteMgr::kAllNoteDataUpdatedNotification},
                                  mScript.GetSender());
    const auto notes = Notes({5, 6});
    AnchorAt(notes[0], 2);
    AnchorAt(notes[1], 12);
    mNotes.UnanchorScriptNote(notes[0]);
    // Setting the map, two anchorings and one unanchoring together lead to a single announcement.
    EXPECT_EQ(recorder.mNames.size(), 1u);
}

} // namespace

// ---- note anchors of older files ----

class OVScriptNoteMgrAdoptTest : public OVScriptNoteMgrAnchorTest
{
protected:
    // Puts an anchor with its own body text at the offset, the form that AdoptEmbeddedNotes looks
    // for. The kind is the anchor's marker id.
    void InsertAnchor(std::int32_t offset, std::int32_t kind, const std::string& body)
    {
        OVScriptNoteEmbeddedRef anchor(kind, 0, &mText);
        OVQuireText text(nullptr, nullptr);
        SetText(text, body);
        anchor.SetText(text);
        mText.SetSelection(OVRangeSpec(offset, offset), false);
        mText.InsertEmbeddedRef(anchor, OVTextPosition(offset), false);
    }
};

TEST_F(OVScriptNoteMgrAdoptTest, AParagraphOfNothingButAnchorsKeepsEveryNote)
{
    const std::string plain = Text(mText);
    const std::int32_t end = mText.GetTextLength();
    // Both anchors go in at the same offset, so the one inserted later ends up in front: "First."
    // comes before "Second.".
    InsertAnchor(end, 1, "Second.");
    InsertAnchor(end, 1, "First.");
    // Adopting edits the text, so revision mode and a selection are set here to check that both
    // are unchanged afterwards.
    mText.GetTextData().mRevisionMgr.SetRevisionMode(true);
    mText.SetSelection(OVRangeSpec(2, 5), false);

    mNotes.AdoptEmbeddedNotes();

    // The anchors are gone from the text and nothing else has changed.
    EXPECT_EQ(Text(mText), plain);
    ASSERT_EQ(mNotes.GetScriptNoteCount(), 2);
    std::vector<std::string> bodies;
    for (const auto& [id, note] : mNotes.GetNoteMap()) {
        // A note without an anchor has index -1, so 1 or more shows that the adopted note is tied
        // to a paragraph.
        EXPECT_GE(note->GetIndex(), 1) << id;
        bodies.push_back(Text(*note->GetText()));
    }
    // The bodies are gathered in the map's order, which must match the order of the anchors in the
    // text.
    EXPECT_EQ(bodies, (std::vector<std::string>{"First.", "Second."}));
    EXPECT_EQ(mText.GetSelection(), (OVGenericRange<int>{2, 5}));
    EXPECT_TRUE(mText.GetTextData().mRevisionMgr.GetRevisionMode());
    // Only the older kind's type list entry "None": no kinds defined.
    EXPECT_EQ(mNotes.GetNoteTypes(), (std::vector<std::string>{"None"}));
}

TEST_F(OVScriptNoteMgrAdoptTest, ATextWithoutAnchorsIsLeftAlone)
{
    const std::string plain = Text(mText);
    // With nothing to adopt, the call must neither change the text nor create a note.
    mNotes.AdoptEmbeddedNotes();
    EXPECT_EQ(Text(mText), plain);
    EXPECT_EQ(mNotes.GetScriptNoteCount(), 0);
}
