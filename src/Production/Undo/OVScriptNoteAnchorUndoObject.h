#pragma once

#include "OVScriptNotePropertiesUndoObject.h"

// The step of anchoring or unanchoring a note: undoing anchors an unanchored
// note at the recorded position and unanchors an anchored one, so undo and
// redo toggle the anchor.
class OVScriptNoteAnchorUndoObject : public OVScriptNotePropertiesUndoObject
{
public:
    static constexpr int kCommandId = 1026;

    explicit OVScriptNoteAnchorUndoObject(OVScript& script);
    ~OVScriptNoteAnchorUndoObject() override;

    // Null when the note is gone.
    std::unique_ptr<OVUndoObject> Undo() override;
    std::string GetName() const override;
};
