/*
 * Recording makes a private copy of the whole note, and recording again replaces and frees the
 * earlier copy.
 */
#include "OVScriptNoteUndoObject.h"

#include "OVScriptNote.h"

OVScriptNoteUndoObject::OVScriptNoteUndoObject(int commandId, OVScript& script)
    : OVScriptNotePropertiesUndoObject(commandId, script)
{}

OVScriptNoteUndoObject::~OVScriptNoteUndoObject() = default;

void OVScriptNoteUndoObject::RecordNote(const OVScriptNote& note)
{
    mSaved = std::make_unique<OVScriptNote>(note);
}
