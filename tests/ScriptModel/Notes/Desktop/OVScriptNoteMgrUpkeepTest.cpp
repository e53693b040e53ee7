/*
 * Tests when the note manager renumbers anchored notes and when it announces that it did. The
 * fixture anchors one note in each of two paragraphs. Tests then post notifications by name to
 * make the numbers stale, and run the idle action or UpdateIfDirty to bring them up to date.
 * Posting alone changes no number, so a test has to do both steps before it reads an index.
 */
#include "OVDocument.h"
#include "OVNotificationCenter.h"
#include "OVSPParagraphDataMgr.h"
#include "OVScriptNote.h"
#include "OVScriptNoteMgr.h"
#include "OVScriptNotifications.h"
#include "OVTextNotifications.h"
#include "ScriptTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

// A script of two paragraphs with a note anchored in each, numbered.
class OVScriptNoteMgrUpkeepTest : public ScriptTest
{
protected:
    OVScriptNoteMgrUpkeepTest() : mText(*mScript.GetText()), mNotes(*mText.GetScriptNoteMgr())
    {
        AddStandardElements(mScript);
        SetParagraphs(mScript, {{OVElement::kSceneHeadingType, "INT. HALL"},
                                {OVElement::kActionType, "A door."}});
        OVScriptNoteMgr::NoteMap map;
        for (const int id : {5, 6}) {
            mNoteObjects.push_back(std::make_shared<OVScriptNote>(id));
            map[id] = mNoteObjects.back();
        }
        mNotes.SetNoteMap(map);
        AnchorAt(mNoteObjects[0], 1);
        AnchorAt(mNoteObjects[1], 12);
    }

    void AnchorAt(const std::shared_ptr<OVScriptNote>& note, std::int32_t offset)
    {
        // The manager anchors at the selection, so offsets 1 and 12 put the notes in the
        // paragraphs at 0 and 10.
        mText.SetSelectionRange(OVRangeSpec(offset, offset + 1), false);
        mNotes.AnchorScriptNote(note);
    }

    void Post(const std::string& name)
    {
        // The sender is the script's text rather than the manager.
        OVNotificationCenter::Instance()->Post(name, static_cast<const void*>(&mText));
    }

    OVScript mScript;
    OVSPText& mText;
    OVScriptNoteMgr& mNotes;
    // The same objects as in the map, so an index can still be read after its note has been taken
    // out of its run.
    std::vector<std::shared_ptr<OVScriptNote>> mNoteObjects;
};

namespace {

TEST_F(OVScriptNoteMgrUpkeepTest, DocumentAndScriptChangesFromAnyoneMakeTheNumbersStale)
{
    // The last entry is the counterexample: a selection change must leave the numbers current and
    // no work pending.
    const std::vector<std::pair<std::string, bool>> cases{
        {kUndoOccurredNotification, true},
        {OVScriptNoteMgr::kActiveDocumentChangedNotification, true},
        {kActiveDocumentWasMarkedDirtyNotification, true},
        {kScriptChangedNotification, true},
        {"Selection Changed", false},
    };
    for (const auto& [name, stale] : cases) {
        SCOPED_TRACE(name);
        // Each case starts from current numbers; otherwise staleness left by the case before would
        // hide a notification that has no effect.
        mNotes.UpdateNoteIndexes();
        ASSERT_FALSE(mNotes.IsDirty());
        Post(name);
        EXPECT_EQ(mNotes.IsDirty(), stale);
        EXPECT_EQ(mNotes.HasPendingWork(), stale);
    }
    EXPECT_FALSE(mNotes.RunsWhileTyping());
}

// The idle action renumbers stale numbers and leaves current ones alone.
TEST_F(OVScriptNoteMgrUpkeepTest, TheIdleActionRenumbersOnlyWhenStale)
{
    ASSERT_EQ(mNoteObjects[0]->GetIndex(), 1);
    ASSERT_EQ(mNoteObjects[1]->GetIndex(), 2);
    // Taken out of its paragraph behind the manager's back: the numbers
    // stay until something makes them stale.
    ASSERT_TRUE(mNotes.DetachNoteFromRun(5));
    mNotes.DoPeriodicAction();
    EXPECT_EQ(mNoteObjects[0]->GetIndex(), 1);

    // Now the detached note 5 loses its number and becomes -1, and note 6 moves up from 2 to 1.
    Post(kScriptChangedNotification);
    mNotes.DoPeriodicAction();
    EXPECT_EQ(mNoteObjects[0]->GetIndex(), -1);
    EXPECT_EQ(mNoteObjects[1]->GetIndex(), 1);
    EXPECT_FALSE(mNotes.IsDirty());

    // UpdateIfDirty is the same rule.
    ASSERT_TRUE(mNotes.DetachNoteFromRun(6));
    mNotes.UpdateIfDirty();
    EXPECT_EQ(mNoteObjects[1]->GetIndex(), 1);
    Post(kUndoOccurredNotification);
    mNotes.UpdateIfDirty();
    EXPECT_EQ(mNoteObjects[1]->GetIndex(), -1);
}

// "All Script Note Data Updated" goes out once after each change of the
// active document, however often the notes are numbered.
TEST_F(OVScriptNoteMgrUpkeepTest, TheUpdateIsAnnouncedOnceAfterEachActiveDocumentChange)
{
    NotificationRecorder announced({OVScriptNoteMgr::kAllNoteDataUpdatedNotification},
                                   mScript.GetSender());
    Post(OVScriptNoteMgr::kActiveDocumentChangedNotification);
    mNotes.DoPeriodicAction();
    for (int round = 0; round < 3; ++round) {
        // An undo makes the numbers stale and so causes a renumbering, but does not call for
        // another announcement; four renumberings thus give one.
        Post(kUndoOccurredNotification);
        mNotes.DoPeriodicAction();
    }
    EXPECT_EQ(announced.mNames.size(), 1u);

    // A new change of the active document allows exactly one more, which brings the total to two.
    Post(OVScriptNoteMgr::kActiveDocumentChangedNotification);
    mNotes.DoPeriodicAction();
    EXPECT_EQ(announced.mNames.size(), 2u);
}

} // namespace
