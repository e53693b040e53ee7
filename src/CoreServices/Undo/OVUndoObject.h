#pragma once

#include <memory>
#include <string>

class OVKey;

// One step of a document's undo or redo history. Undoing a step answers the
// step that takes it back again, so the same object kind serves both
// histories.
class OVUndoObject
{
public:
    OVUndoObject() = default;
    virtual ~OVUndoObject();

    OVUndoObject(const OVUndoObject&) = delete;
    OVUndoObject& operator=(const OVUndoObject&) = delete;

    // Puts the saved state back into the document and answers a new object
    // that reverses what was just done, or null when there is nothing to
    // reverse.
    virtual std::unique_ptr<OVUndoObject> Undo() = 0;
    // The name of the kind of change, shown after "Undo" and "Redo" in the
    // menu titles; empty when the change has no name.
    virtual std::string GetName() const;
    // Records one change of the open group. Some kinds carry integers in
    // place of the key and the text.
    virtual void TrackEdit(int kind, const OVKey* key, const std::string* text);
    // True while nothing was recorded: an empty group is dropped.
    virtual bool IsEmpty() const;
    // Whether a new group of the command may add its changes to this
    // object instead of making a step of its own (successive typing).
    virtual bool CanMerge(int commandId, OVUndoObject* candidate);
    // Whether the text edits tracked into this object are recorded, so that
    // upkeep following the step (a group reusing the top step) may join it.
    virtual bool RecordsTextEdits() const;
    // The group that recorded into this object has closed: the document
    // stands as its changes left it.
    virtual void GroupClosed();
};
