/*
 * Drives a script note manager through a small three-paragraph script to check how notes are added
 * and how its lists behave. Some tests insert a template note with explicit values, look the
 * result up by the returned id and compare its fields, its body and, when anchoring is forced, the
 * ids held by the paragraph's run. The others fill the note map, the marker list or the type list
 * directly and check order and lookup. The selection is a hidden input of a forced insertion, so
 * it has to be set before the call.
 */
#include "OVScriptNoteMgr.h"

#include "OVNoteMarker.h"
#include "OVQuireText.h"
#include "OVSPParagraphDataMgr.h"
#include "OVScriptNote.h"
#include "OVTextPosition.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const OVColor kRed(0xFFFF, 0, 0);

class OVScriptNoteMgrInsertTest : public ScriptTest
{
protected:
    OVScriptNoteMgrInsertTest() : mText(*mScript.GetText()), mNotes(*mText.GetScriptNoteMgr())
    {
        AddStandardElements(mScript);
        // Paragraphs at 0, 10 and 18.
        SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. HALL"},
                                {OVElement::kActionType, "A door."},
                                {OVElement::kActionType, "Rain."}});
    }

    // An empty result can mean that no run was found for the offset or that the run lists no
    // notes; callers cannot tell the two apart.
    std::vector<int> IdsAt(std::int32_t offset)
    {
        const OVSPParagraphRun* run = mText.GetTextData().mParagraphDataMgr.FindRunAt(offset);
        return run ? run->GetScriptNoteIDs() : std::vector<int>();
    }

    static std::string BodyOf(const OVScriptNote& note)
    {
        const OVQuireText& body = *note.GetText();
        return body.GetText(OVRangeSpec(0, body.GetTextLength()), false, false);
    }

    // Must stay declared first: members are built in declaration order, and both references below
    // are bound to objects reached through the script.
    OVScript mScript;
    OVSPText& mText;
    OVScriptNoteMgr& mNotes;
};

TEST_F(OVScriptNoteMgrInsertTest, AnInsertedNoteTakesTheGivenValuesAndABodyOfItsOwn)
{
    OVScriptNote note;
    note.GetText()->InsertTextAt("Check\rthe door.", OVTextPosition(0));
    note.SetFlag(3);
    note.SetNoteMarkerId(2);
    // The template was built without an id, so the manager must hand out one above the last and
    // then report it as the last.
    const std::int32_t last = mNotes.GetLastId();

    const std::int32_t id = mNotes.InsertScriptNote(note, kRed, "Door", "Props", 1000, 2000, false);

    EXPECT_GT(id, last);
    EXPECT_EQ(mNotes.GetLastId(), id);
    const std::shared_ptr<OVScriptNote> inserted = mNotes.FindScriptNote(id);
    ASSERT_TRUE(inserted);
    EXPECT_EQ(inserted->GetId(), id);
    EXPECT_EQ(inserted->GetColor(), kRed);
    EXPECT_EQ(inserted->GetName(), "Door");
    EXPECT_EQ(inserted->GetType(), "Props");
    EXPECT_EQ(inserted->GetDateTime(), 1000);
    EXPECT_EQ(inserted->GetDateModified(), 2000);
    EXPECT_EQ(inserted->GetFlag(), 3);
    EXPECT_EQ(inserted->GetNoteMarkerId(), 2);
    EXPECT_EQ(BodyOf(*inserted), "Check\rthe door.");
    // Pointers are compared, not text: with a shared body, a later edit of the template would
    // change the inserted note too.
    EXPECT_NE(inserted->GetText(), note.GetText());
    EXPECT_FALSE(inserted->IsAnchored());
    // Inserting also lists the note's type, without a call to AddNoteType.
    EXPECT_EQ(mNotes.GetNoteTypes(), (std::vector<std::string>{"None", "Props"}));
}

TEST_F(OVScriptNoteMgrInsertTest, OnlyPaletteColoursAreGivenAndATemplateIdOfZeroIsKept)
{
    OVScriptNote zero(0);
    const std::int32_t id = mNotes.InsertScriptNote(zero, OVColor(1, 2, 3), "", "", 0, 0, false);
    EXPECT_EQ(id, 0);
    EXPECT_EQ(mNotes.FindScriptNote(0)->GetColor(), kColorBlack);
    // The empty type is never listed.
    EXPECT_EQ(mNotes.GetNoteTypes(), std::vector<std::string>{"None"});
}

TEST_F(OVScriptNoteMgrInsertTest, AForcedNoteIsAnchoredInTheSelectionsParagraphInOrder)
{
    mText.SetSelectionRange(OVRangeSpec(12, 12), false);
    const OVScriptNote note;
    const std::int32_t first = mNotes.InsertScriptNote(note, kRed, "", "", 0, 0, true);
    const std::int32_t second = mNotes.InsertScriptNote(note, kRed, "", "", 0, 0, true);
    mText.SetSelectionRange(OVRangeSpec(0, 0), false);
    const std::int32_t third = mNotes.InsertScriptNote(note, kRed, "", "", 0, 0, true);
    const std::int32_t loose = mNotes.InsertScriptNote(note, kRed, "", "", 0, 0, false);

    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(IdsAt(10), (std::vector<int>{first, second}));
    EXPECT_EQ(IdsAt(0), std::vector<int>{third});
    // Numbers follow paragraph order, not insertion order: the third note sits in the paragraph at
    // 0 and takes 1, which leaves 2 and 3 for the two in the paragraph at 10.
    EXPECT_EQ(mNotes.FindScriptNote(third)->GetIndex(), 1);
    EXPECT_EQ(mNotes.FindScriptNote(first)->GetIndex(), 2);
    EXPECT_EQ(mNotes.FindScriptNote(second)->GetIndex(), 3);
    EXPECT_FALSE(mNotes.FindScriptNote(loose)->IsAnchored());
}

TEST_F(OVScriptNoteMgrInsertTest, NotesAreCountedAndTakenInIdOrder)
{
    OVScriptNoteMgr::NoteMap map;
    // The ids go in unsorted, so places 0, 1 and 2 giving 4, 7 and 9 shows the order comes from
    // the ids.
    for (const int id : {9, 4, 7})
        map[id] = std::make_shared<OVScriptNote>(id);
    mNotes.SetNoteMap(map);

    ASSERT_EQ(mNotes.GetScriptNoteCount(), 3);
    EXPECT_EQ(mNotes.GetScriptNoteAt(0)->GetId(), 4);
    EXPECT_EQ(mNotes.GetScriptNoteAt(1)->GetId(), 7);
    EXPECT_EQ(mNotes.GetScriptNoteAt(2)->GetId(), 9);
    EXPECT_EQ(mNotes.GetScriptNoteAt(3), nullptr);
    EXPECT_EQ(mNotes.GetScriptNoteAt(-1), nullptr);
}

TEST_F(OVScriptNoteMgrInsertTest, KindsAreFoundByIdTheFirstOneWinning)
{
    // This is the manager's own list, held by reference, so filling it here sets up what
    // FindNoteMarker searches.
    std::vector<OVNoteMarker>& kinds = mNotes.GetNoteMarkers();
    kinds.clear();
    for (const auto& [id, name] :
         std::vector<std::pair<int, std::string>>{{1, "Idea"}, {3, "Question"}, {3, "Later"}}) {
        OVNoteMarker kind;
        kind.SetID(id);
        kind.SetName(name);
        kinds.push_back(kind);
    }
    ASSERT_TRUE(mNotes.FindNoteMarker(3));
    EXPECT_EQ(mNotes.FindNoteMarker(3)->GetName(), "Question");
    EXPECT_EQ(mNotes.FindNoteMarker(2), nullptr);
}

TEST_F(OVScriptNoteMgrInsertTest, NoteTypesAreListedOnceAndRemovedWhole)
{
    mNotes.AddNoteType("Props");
    mNotes.AddNoteType("Props");
    // An empty type is ignored when added and when removed, and a repeated one is not listed
    // twice.
    mNotes.AddNoteType("");
    EXPECT_EQ(mNotes.GetNoteTypes(), (std::vector<std::string>{"None", "Props"}));
    mNotes.RemoveNoteType("Props");
    mNotes.RemoveNoteType("");
    EXPECT_EQ(mNotes.GetNoteTypes(), std::vector<std::string>{"None"});
}

} // namespace
