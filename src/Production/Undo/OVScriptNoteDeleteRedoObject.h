#pragma once

#include "OVScriptNoteUndoObject.h"

// The opposite of undoing a note's deletion: deletes the note again and
// answers the step that puts it back.
class OVScriptNoteDeleteRedoObject : public OVScriptNoteUndoObject
{
public:
    explicit OVScriptNoteDeleteRedoObject(OVScript& script);
    ~OVScriptNoteDeleteRedoObject() override;

    // Null when the note is gone.
    std::unique_ptr<OVUndoObject> Undo() override;
    std::string GetName() const override;
};
