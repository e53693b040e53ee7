/*
 * Holds what the note steps share: recording a note's id, position and modification time, finding
 * the note again, and swapping one property. TrackEdit fills a step and calls RecordNote for the
 * subclass's own value; UndoProperty later fills an opposite step the same way before restoring.
 * Notes are held by id and looked up afresh each time, so a note that has gone makes the undo
 * return null.
 */
#include "OVScriptNotePropertiesUndoObject.h"

#include "OVNotificationCenter.h"
#include "OVRangeSpec.h"
#include "OVSPText.h"
#include "OVScript.h"
#include "OVScriptNote.h"
#include "OVScriptNoteMgr.h"
#include "OVScriptNotifications.h"
#include "ScriptDocumentNotifications.h"

#include <cstdint>
#include <string>

OVScriptNotePropertiesUndoObject::OVScriptNotePropertiesUndoObject(int commandId, OVScript& script)
    : OVScriptUndo(commandId, script), mModified(OVScriptNote::kNotADateTime)
{}

OVScriptNotePropertiesUndoObject::~OVScriptNotePropertiesUndoObject() = default;

// The integer itself is the pointer value, so the result must never be dereferenced; TrackEdit
// casts it back. Widening through intptr_t keeps the sign, so -1 survives the round trip.
const OVKey* OVScriptNotePropertiesUndoObject::IdAsKey(std::int32_t id)
{
    return reinterpret_cast<const OVKey*>(static_cast<std::intptr_t>(id));
}

const std::string* OVScriptNotePropertiesUndoObject::PositionAsText(std::int32_t position)
{
    return reinterpret_cast<const std::string*>(static_cast<std::intptr_t>(position));
}

void OVScriptNotePropertiesUndoObject::TrackEdit(int kind, const OVKey* key,
                                                 const std::string* text)
{
    if (kind != GetCommandId())
        return;
    const auto id = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(key));
    const OVScriptNoteMgr* notes = GetNoteMgr();
    const std::shared_ptr<OVScriptNote> note = notes ? notes->FindScriptNote(id) : nullptr;
    // A failed lookup leaves the step as it was; in a new one the id stays -1.
    if (!note)
        return;
    mNoteId = id;
    mPosition = static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(text));
    // The time is read along with the value, so both belong to the same state of the note.
    mModified = note->GetDateModified();
    RecordNote(*note);
}

void OVScriptNotePropertiesUndoObject::RecordNote(const OVScriptNote& /*note*/) {}

std::shared_ptr<OVScriptNote> OVScriptNotePropertiesUndoObject::FindNote() const
{
    const OVScriptNoteMgr* notes = GetNoteMgr();
    return notes ? notes->FindScriptNote(mNoteId) : nullptr;
}

void OVScriptNotePropertiesUndoObject::RestoreModificationTime(OVScriptNote& note) const
{
    note.SetDateModified(mModified);
}

void OVScriptNotePropertiesUndoObject::PostNoteChanged() const
{
    OVNotificationCenter* centre = OVNotificationCenter::Instance();
    if (!centre)
        return;
    centre->Post(kDocModifiedNotification, GetScript().GetSender());
    centre->Post(kScriptNoteDataUpdatedNotification, std::to_string(mNoteId), GetTextSender());
    centre->Post(kGeneralRefreshNavigatorNotification, GetScript().GetSender());
}

void OVScriptNotePropertiesUndoObject::AtPosition(std::int32_t position,
                                                  const std::function<void()>& action) const
{
    // Without a text the action does not run at all.
    OVSPText* text = GetText();
    if (!text)
        return;
    // The selection is read before the caret moves, and put back by the same offsets after the
    // action.
    const OVGenericRange<int> selection = text->GetSelection();
    text->SetSelection(OVRangeSpec(position, position), false);
    action();
    text->SetSelection(OVRangeSpec(selection.mStart, selection.mEnd), false);
}

std::unique_ptr<OVUndoObject> OVScriptNotePropertiesUndoObject::UndoProperty(
    std::unique_ptr<OVScriptNotePropertiesUndoObject> opposite,
    const std::function<void(OVScriptNote&)>& restore)
{
    const std::shared_ptr<OVScriptNote> note = FindNote();
    if (!note)
        return nullptr;
    // Recording must precede the restore, or the opposite would hold the value being put back.
    // With red saved and the note now blue, the opposite keeps blue and the present modification
    // time, then the note turns red. The opposite needs this step's command id, or TrackEdit would
    // record nothing.
    opposite->TrackEdit(GetCommandId(), IdAsKey(mNoteId), PositionAsText(mPosition));
    restore(*note);
    // Set after the restore, so the saved time stands even if the setter touched it.
    RestoreModificationTime(*note);
    PostNoteChanged();
    return opposite;
}
