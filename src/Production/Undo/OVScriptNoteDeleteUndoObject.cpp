/*
 * Puts a deleted note back from the copy taken when the deletion was recorded, under its old id
 * and at its old anchor. The reinsertion comes first, because the redo step then recorded looks
 * the note up in the manager. Notifications go out last, when both are in place.
 */
#include "OVScriptNoteDeleteUndoObject.h"

#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVOrvaneStrings.h"
#include "OVScript.h"
#include "OVScriptNote.h"
#include "OVScriptNoteDeleteRedoObject.h"
#include "OVScriptNoteMgr.h"
#include "OVScriptNotifications.h"
#include "OVSelectScriptNoteMessage.h"
#include "OVStringResourceMgr.h"

OVScriptNoteDeleteUndoObject::OVScriptNoteDeleteUndoObject(OVScript& script)
    : OVScriptNoteUndoObject(kCommandId, script)
{}

OVScriptNoteDeleteUndoObject::~OVScriptNoteDeleteUndoObject() = default;

std::unique_ptr<OVUndoObject> OVScriptNoteDeleteUndoObject::Undo()
{
    OVScriptNoteMgr* notes = GetNoteMgr();
    // An id already in use ends the undo, so a second undo cannot insert the note twice.
    if (!notes || !GetSavedNote() || notes->FindScriptNote(GetNoteId()))
        return nullptr;
    // The manager gets its own copy, leaving the saved one untouched.
    auto note = std::make_shared<OVScriptNote>(*GetSavedNote());
    const bool anchored = GetPosition() >= 0;
    if (!anchored)
        note->SetIndex(-1);
    // An unanchored note (-1) still needs a valid caret, so 0 is passed and the false flag keeps
    // it unanchored.
    AtPosition(anchored ? GetPosition() : 0,
               [notes, &note, anchored, this] { notes->InsertNote(GetNoteId(), note, anchored); });
    RestoreModificationTime(*note);

    auto opposite = std::make_unique<OVScriptNoteDeleteRedoObject>(GetScript());
    opposite->TrackEdit(kCommandId, IdAsKey(GetNoteId()), PositionAsText(GetPosition()));
    if (OVNotificationCenter* centre = OVNotificationCenter::Instance()) {
        const OVSelectScriptNoteMessage select(GetNoteId());
        centre->Post(OVNotification(&select, nullptr));
        centre->Post(kScriptChangedNotification, GetScript().GetSender());
        centre->Post(OVScriptNoteMgr::kAllNoteDataUpdatedNotification, GetScript().GetSender());
    }
    return opposite;
}

std::string OVScriptNoteDeleteUndoObject::GetName() const
{
    return GetResourceString(kOrvaneScriptNoteDeleteUndoStr);
}
