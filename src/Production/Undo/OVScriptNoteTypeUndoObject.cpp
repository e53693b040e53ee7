/*
 * Swaps a note's type with the saved one through UndoProperty, while its recording also keeps a
 * full copy of the note.
 */
#include "OVScriptNoteTypeUndoObject.h"

#include "OVOrvaneStrings.h"
#include "OVScriptNote.h"
#include "OVStringResourceMgr.h"

OVScriptNoteTypeUndoObject::OVScriptNoteTypeUndoObject(OVScript& script)
    : OVScriptNoteUndoObject(kCommandId, script)
{}

OVScriptNoteTypeUndoObject::~OVScriptNoteTypeUndoObject() = default;

std::unique_ptr<OVUndoObject> OVScriptNoteTypeUndoObject::Undo()
{
    return UndoProperty(std::make_unique<OVScriptNoteTypeUndoObject>(GetScript()),
                        [this](OVScriptNote& note) { note.SetType(mSaved); });
}

std::string OVScriptNoteTypeUndoObject::GetName() const
{
    return GetResourceString(kOrvaneScriptNoteTypeUndoStr);
}

void OVScriptNoteTypeUndoObject::RecordNote(const OVScriptNote& note)
{
    // The base call makes the whole copy; without it GetSavedNote would stay null for this step.
    OVScriptNoteUndoObject::RecordNote(note);
    mSaved = note.GetType();
}
