#pragma once

#include <memory>
#include <string>

class OVKey;
class OVUndoMgr;
class OVUndoObject;

// Something whose changes can be undone: it names the undo manager that
// keeps its history and makes the undo objects its commands need.
class OVUndoable
{
public:
    OVUndoable() = default;
    virtual ~OVUndoable();

    // Null when the object keeps no undo history (a scratch text).
    virtual OVUndoMgr* GetUndoMgr() = 0;
    // A new, empty undo object of the kind the command needs.
    virtual std::unique_ptr<OVUndoObject> CreateUndoObject(int commandId) = 0;

    // Reports one change into the open group of the undoable's manager;
    // nothing without a manager or outside a group.
    static void TrackEdit(OVUndoable* undoable, int kind, const OVKey* key,
                          const std::string* text);

protected:
    OVUndoable(const OVUndoable&) = default;
    OVUndoable& operator=(const OVUndoable&) = default;
};
