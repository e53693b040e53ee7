/*
 * Deletes a note once more after its deletion was undone, and hands back the step that can restore
 * it. The note is found by its recorded id, copied into the opposite step, removed from the
 * manager and then announced.
 */
#include "OVScriptNoteDeleteRedoObject.h"

#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVOrvaneStrings.h"
#include "OVScript.h"
#include "OVScriptNote.h"
#include "OVScriptNoteDeleteUndoObject.h"
#include "OVScriptNoteMgr.h"
#include "OVScriptNotifications.h"
#include "OVSelectScriptNoteMessage.h"
#include "OVStringResourceMgr.h"

// It borrows the delete step's command id because TrackEdit ignores any kind other than the step's
// own.
OVScriptNoteDeleteRedoObject::OVScriptNoteDeleteRedoObject(OVScript& script)
    : OVScriptNoteUndoObject(OVScriptNoteDeleteUndoObject::kCommandId, script)
{}

OVScriptNoteDeleteRedoObject::~OVScriptNoteDeleteRedoObject() = default;

std::unique_ptr<OVUndoObject> OVScriptNoteDeleteRedoObject::Undo()
{
    OVScriptNoteMgr* notes = GetNoteMgr();
    const std::shared_ptr<OVScriptNote> note = FindNote();
    if (!notes || !note)
        return nullptr;
    // The opposite has to record first: TrackEdit looks the note up by id, and its anchor
    // paragraph can only be found while the note still exists.
    auto opposite = std::make_unique<OVScriptNoteDeleteUndoObject>(GetScript());
    opposite->TrackEdit(OVScriptNoteDeleteUndoObject::kCommandId, IdAsKey(GetNoteId()),
                        PositionAsText(notes->FindAnchorParagraph(GetNoteId())));
    notes->DeleteScriptNote(note);
    if (OVNotificationCenter* centre = OVNotificationCenter::Instance()) {
        const OVSelectScriptNoteMessage select(-1);
        centre->Post(OVNotification(&select, nullptr));
        centre->Post(kScriptChangedNotification, GetScript().GetSender());
    }
    return opposite;
}

std::string OVScriptNoteDeleteRedoObject::GetName() const
{
    return GetResourceString(kOrvaneScriptNoteDeleteUndoStr);
}
