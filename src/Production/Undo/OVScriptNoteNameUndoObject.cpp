/*
 * Renaming is undone by a swap: a new step of the same class records the present name through
 * UndoProperty before the saved name is set, which lets redo run through this same code.
 */
#include "OVScriptNoteNameUndoObject.h"

#include "OVOrvaneStrings.h"
#include "OVScriptNote.h"
#include "OVStringResourceMgr.h"

OVScriptNoteNameUndoObject::OVScriptNoteNameUndoObject(OVScript& script)
    : OVScriptNotePropertiesUndoObject(kCommandId, script)
{}

OVScriptNoteNameUndoObject::~OVScriptNoteNameUndoObject() = default;

std::unique_ptr<OVUndoObject> OVScriptNoteNameUndoObject::Undo()
{
    return UndoProperty(std::make_unique<OVScriptNoteNameUndoObject>(GetScript()),
                        [this](OVScriptNote& note) { note.SetName(mSaved); });
}

std::string OVScriptNoteNameUndoObject::GetName() const
{
    return GetResourceString(kOrvaneScriptNoteNameUndoStr);
}

void OVScriptNoteNameUndoObject::RecordNote(const OVScriptNote& note)
{
    // Kept as a string of its own, so later renames leave it alone.
    mSaved = note.GetName();
}
