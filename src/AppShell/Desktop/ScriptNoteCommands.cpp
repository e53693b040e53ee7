/*
 * Looks up the front pane's script, text, remembered note and note manager afresh on each call,
 * then reads or changes them; no state is kept here in between. The three edits share one shape:
 * leave early when a needed piece is missing, open an undo group, record the step, change the note
 * and post a notification with the text as sender. Removing and anchoring record before the
 * change, because the change alters what is recorded. Adding records afterwards, because the note
 * has no id until it is made.
 */
#include "ScriptNoteCommands.h"

#include "OMScriptNoteTabController.h"
#include "OVDisplayMgr.h"
#include "OVDisplayPane.h"
#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptNote.h"
#include "OVScriptNoteMgr.h"
#include "OVScriptPaneInterface.h"
#include "OVSelectScriptNoteMessage.h"
#include "OVTextDisplay.h"
#include "OVTextInterface.h"
#include "OVUndoable.h"
#include "OVUsageEvent.h"
#include "ScriptDocumentNotifications.h"
#include "StUndoGroup.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

// The script's note steps (the production features make their objects).
constexpr int kNoteDeleteUndoId = 1022;
constexpr int kNoteInsertUndoId = 1023;
constexpr int kNoteAnchorUndoId = 1026;
// Display modes from here on show scenes, not the script text.
constexpr int kFirstSceneDisplayMode = 3;

// What a note command acts on: the front script pane's script, its text,
// the remembered note (may be null) and its manager.
struct FrontScriptNoteTarget
{
    OVScript* mScript = nullptr;
    OVSPText* mText = nullptr;
    // Shared ownership keeps the note alive for the whole command, even if the manager lets go of
    // it on deletion.
    std::shared_ptr<OVScriptNote> mNote;
    OVScriptNoteMgr* mNotes = nullptr;
};

// The result may be partly filled: without a pane all four members are null, and a script without
// a text or a remembered note leaves just those null. Callers test the members they use.
FrontScriptNoteTarget FindFrontScriptNoteTarget()
{
    FrontScriptNoteTarget target;
    OVScriptPaneInterface* pane = GetFrontScriptPane();
    if (!pane)
        return target;
    target.mScript = pane->GetScript();
    target.mText = target.mScript ? target.mScript->GetText() : nullptr;
    const OVScriptNoteNavigatorTabValues values = pane->GetScriptNoteTabValues();
    target.mNotes = values.mgr;
    // The note is looked up again: a pane may remember a note deleted since,
    // so the remembered pointer is only compared, never followed.
    if (values.note && values.mgr)
        for (const auto& [id, note] : values.mgr->GetNoteMap())
            if (note.get() == values.note)
                target.mNote = note;
    return target;
}

const void* ScriptTextSender(OVSPText* text)
{
    // The step through OVTextInterface matters, since a cast to void* keeps the address of the
    // type it starts from. With several bases, a cast straight from OVSPText could give a
    // different address, and the sender would not match one taken from the interface.
    return static_cast<const void*>(static_cast<OVTextInterface*>(text));
}

// For id 7 at position 120 the key and string arguments hold the values 7 and 120, so code
// handling these command ids must cast them back and never dereference them. Widening through
// intptr_t keeps the sign, so a position of -1 survives.
void TrackNoteEdit(OVScript& script, int commandId, std::int32_t id, std::int32_t position)
{
    // The step's integers travel in the pointer arguments.
    OVUndoable::TrackEdit(
        &script, commandId, reinterpret_cast<const OVKey*>(static_cast<std::intptr_t>(id)),
        reinterpret_cast<const std::string*>(static_cast<std::intptr_t>(position)));
}

void UpdateFrontTextDisplay()
{
    if (OVDisplayMgr* manager = OVDisplayMgr::Instance())
        if (OVTextDisplay* display = manager->GetFrontTextPane())
            display->UpdateAll();
}

} // namespace

OVScriptPaneInterface* GetFrontScriptPane()
{
    OVDisplayMgr* manager = OVDisplayMgr::Instance();
    OVDisplayPane* pane = manager ? manager->GetFrontDisplayPane() : nullptr;
    // The cast gives null for a null pane as well as for a pane of another kind, so one test
    // covers both.
    return dynamic_cast<OVScriptPaneInterface*>(pane);
}

void UpdateScriptNoteTab(OMScriptNoteTabController& tab)
{
    OVScriptPaneInterface* pane = GetFrontScriptPane();
    const FrontScriptNoteTarget target = FindFrontScriptNoteTarget();
    const bool selected = target.mNote != nullptr;
    // Stays false unless the script pane is also a display pane in a low enough mode: mode 2
    // enables the button, mode 3 does not.
    bool inScript = false;
    if (pane)
        if (auto* display = dynamic_cast<OVDisplayPane*>(pane))
            inScript = display->GetDisplayMode() < kFirstSceneDisplayMode;
    tab.SetAddGeneralNoteEnabled(pane != nullptr);
    tab.SetRemoveNoteEnabled(selected);
    tab.SetAnchorNoteEnabled(selected);
    // The test of selected comes first so that a null note is never followed.
    tab.SetAnchoredIndicator(selected && target.mNote->IsAnchored());
    tab.SetAddNoteInScriptEnabled(inScript);
}

void ChangeAnchoredState()
{
    const FrontScriptNoteTarget target = FindFrontScriptNoteTarget();
    if (!target.mScript || !target.mText || !target.mNote || !target.mNotes)
        return;
    const std::int32_t id = target.mNote->GetId();
    {
        // This block ends the group before the notification below goes out; the other two commands
        // post theirs while the group still stands.
        StUndoGroup group(target.mScript, kNoteAnchorUndoId);
        if (target.mNote->IsAnchored()) {
            // The paragraph is looked up while the note still has one; after UnanchorScriptNote
            // the place to restore would be lost.
            TrackNoteEdit(*target.mScript, kNoteAnchorUndoId, id,
                          target.mNotes->FindAnchorParagraph(id));
            target.mNotes->UnanchorScriptNote(target.mNote);
        } else {
            TrackNoteEdit(*target.mScript, kNoteAnchorUndoId, id,
                          target.mText->GetSelection().mStart);
            target.mNotes->AnchorScriptNote(target.mNote);
        }
    }
    if (OVNotificationCenter* centre = OVNotificationCenter::Instance())
        centre->Post(OVScriptNoteMgr::kAllNoteDataUpdatedNotification, std::to_string(id),
                     ScriptTextSender(target.mText));
}

void RemoveScriptNote()
{
    const FrontScriptNoteTarget target = FindFrontScriptNoteTarget();
    if (!target.mScript || !target.mText || !target.mNote || !target.mNotes)
        return;
    const std::int32_t id = target.mNote->GetId();
    {
        StUndoGroup group(target.mScript, kNoteDeleteUndoId);
        // Both the paragraph lookup and the record come before the deletion, while the manager
        // still knows the note.
        TrackNoteEdit(*target.mScript, kNoteDeleteUndoId, id,
                      target.mNotes->FindAnchorParagraph(id));
        target.mNotes->DeleteScriptNote(target.mNote);
        if (OVNotificationCenter* centre = OVNotificationCenter::Instance())
            centre->Post(kDocModifiedNotification, ScriptTextSender(target.mText));
    }
    UpdateFrontTextDisplay();
}

void AddScriptNote(bool inScript)
{
    const FrontScriptNoteTarget target = FindFrontScriptNoteTarget();
    if (!target.mScript || !target.mText)
        return;
    // The manager comes from the text, not from the pane's remembered values, and a null note does
    // not stop the command: it merely skips the selection message below.
    OVScriptNoteMgr* notes = target.mText->GetScriptNoteMgr();
    if (!notes)
        return;
    // Reported once the script, text and manager are known to exist, so a command that gives up
    // early is not counted.
    PostUsageEvent(inScript ? "Script Note" : "General Note");
    {
        StUndoGroup group(target.mScript, kNoteInsertUndoId);
        OVNotificationCenter* centre = OVNotificationCenter::Instance();
        if (target.mNote && centre) {
            // The message is a local passed by address, so it is valid only until this block ends.
            const OVSelectScriptNoteMessage select(target.mNote->GetId());
            centre->Post(OVNotification(&select, nullptr));
        }
        const std::int32_t id = notes->NewScriptNote(inScript, -1);
        TrackNoteEdit(*target.mScript, kNoteInsertUndoId, id, notes->FindAnchorParagraph(id));
        if (centre)
            centre->Post(kDocModifiedNotification, ScriptTextSender(target.mText));
    }
    UpdateFrontTextDisplay();
}
