/*
 * Undoing a colour change swaps two values: UndoProperty has a fresh step of this same class
 * record the note's present colour, then the lambda writes the saved one back, so redo is just
 * another undo.
 */
#include "OVScriptNoteColorUndoObject.h"

#include "OVOrvaneStrings.h"
#include "OVScriptNote.h"
#include "OVStringResourceMgr.h"

OVScriptNoteColorUndoObject::OVScriptNoteColorUndoObject(OVScript& script)
    : OVScriptNotePropertiesUndoObject(kCommandId, script)
{}

OVScriptNoteColorUndoObject::~OVScriptNoteColorUndoObject() = default;

std::unique_ptr<OVUndoObject> OVScriptNoteColorUndoObject::Undo()
{
    return UndoProperty(std::make_unique<OVScriptNoteColorUndoObject>(GetScript()),
                        [this](OVScriptNote& note) { note.SetColor(mSaved); });
}

std::string OVScriptNoteColorUndoObject::GetName() const
{
    return GetResourceString(kOrvaneScriptNoteColorUndoStr);
}

void OVScriptNoteColorUndoObject::RecordNote(const OVScriptNote& note)
{
    // Taken before the change; Undo writes exactly this value back.
    mSaved = note.GetColor();
}
