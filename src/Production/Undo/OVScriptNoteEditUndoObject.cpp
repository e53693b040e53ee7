/*
 * Undoes a text edit by swapping whole texts: the opposite step records the present text before
 * the saved one replaces it.
 */
#include "OVScriptNoteEditUndoObject.h"

#include "OVOrvaneStrings.h"
#include "OVQuireText.h"
#include "OVRangeSpec.h"
#include "OVScriptNote.h"
#include "OVStringResourceMgr.h"

OVScriptNoteEditUndoObject::OVScriptNoteEditUndoObject(OVScript& script)
    : OVScriptNotePropertiesUndoObject(kCommandId, script)
{}

OVScriptNoteEditUndoObject::~OVScriptNoteEditUndoObject() = default;

std::unique_ptr<OVUndoObject> OVScriptNoteEditUndoObject::Undo()
{
    return UndoProperty(
        std::make_unique<OVScriptNoteEditUndoObject>(GetScript()), [this](OVScriptNote& note) {
            // The range is measured at undo time, so a body now 12 long is replaced over 0 to 12
            // even if the saved text has 5 characters.
            if (OVQuireText* body = note.GetText().get())
                body->ReplaceText(mSaved, OVRangeSpec(0, body->GetTextLength()), false, true);
        });
}

std::string OVScriptNoteEditUndoObject::GetName() const
{
    return GetResourceString(kOrvaneScriptNoteEditUndoStr);
}

void OVScriptNoteEditUndoObject::RecordNote(const OVScriptNote& note)
{
    const OVQuireText* body = note.GetText().get();
    // A note without a body is recorded as an empty text.
    mSaved =
        body ? body->GetText(OVRangeSpec(0, body->GetTextLength()), false, false) : std::string();
}
