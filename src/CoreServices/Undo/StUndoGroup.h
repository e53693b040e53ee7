#pragma once

class OVUndoable;

// Holds an undo group open on the undoable's manager for its lifetime, so
// that everything a command changes becomes one undo step. Nested guards
// only count. Does nothing for an undoable without an undo manager.
class StUndoGroup
{
public:
    StUndoGroup(OVUndoable* undoable, int commandId, bool reuseTop = false);
    ~StUndoGroup();

    StUndoGroup(const StUndoGroup&) = delete;
    StUndoGroup& operator=(const StUndoGroup&) = delete;

private:
    OVUndoable* mUndoable;
};
