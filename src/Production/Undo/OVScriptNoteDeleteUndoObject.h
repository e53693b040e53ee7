#pragma once

#include "OVScriptNoteUndoObject.h"

// The step of deleting a note: undoing puts a copy of the note back under
// its old id, anchored at the recorded position (unanchored for -1); its
// opposite deletes it again.
class OVScriptNoteDeleteUndoObject : public OVScriptNoteUndoObject
{
public:
    static constexpr int kCommandId = 1022;

    explicit OVScriptNoteDeleteUndoObject(OVScript& script);
    ~OVScriptNoteDeleteUndoObject() override;

    // Null when nothing was recorded or the id is taken again.
    std::unique_ptr<OVUndoObject> Undo() override;
    std::string GetName() const override;
};
