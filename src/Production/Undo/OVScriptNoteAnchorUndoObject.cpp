/*
 * Undoes anchoring or unanchoring of a script note by flipping its present state, so one class
 * serves both directions. The note is looked up at undo time, and without it there is no opposite
 * step.
 */
#include "OVScriptNoteAnchorUndoObject.h"

#include "OVOrvaneStrings.h"
#include "OVScriptNote.h"
#include "OVScriptNoteMgr.h"
#include "OVStringResourceMgr.h"

OVScriptNoteAnchorUndoObject::OVScriptNoteAnchorUndoObject(OVScript& script)
    : OVScriptNotePropertiesUndoObject(kCommandId, script)
{}

OVScriptNoteAnchorUndoObject::~OVScriptNoteAnchorUndoObject() = default;

std::unique_ptr<OVUndoObject> OVScriptNoteAnchorUndoObject::Undo()
{
    OVScriptNoteMgr* notes = GetNoteMgr();
    const std::shared_ptr<OVScriptNote> note = FindNote();
    if (!notes || !note)
        return nullptr;
    auto opposite = std::make_unique<OVScriptNoteAnchorUndoObject>(GetScript());
    // Recorded before the flip, with the same note id and position.
    opposite->TrackEdit(kCommandId, IdAsKey(GetNoteId()), PositionAsText(GetPosition()));
    if (note->IsAnchored())
        notes->UnanchorScriptNote(note);
    else
        AtPosition(GetPosition(), [notes, &note] { notes->AnchorScriptNote(note); });
    // Follows the flip, so that the note ends with the restored time.
    RestoreModificationTime(*note);
    notes->UpdateNoteIndexes();
    PostNoteChanged();
    return opposite;
}

std::string OVScriptNoteAnchorUndoObject::GetName() const
{
    return GetResourceString(kOrvaneScriptNoteAnchorUndoStr);
}
