#pragma once

class OVUndoMgr;

// While an undo step replays a command, the groups the command opens must
// not become steps of their own (which would also clear the redo history):
// a group that records nothing stands open on the manager meanwhile, so
// that theirs only nest. Does nothing without a manager or while a group is
// already open.
class StSuspendUndoGroups
{
public:
    explicit StSuspendUndoGroups(OVUndoMgr* manager);
    ~StSuspendUndoGroups();

    StSuspendUndoGroups(const StSuspendUndoGroups&) = delete;
    StSuspendUndoGroups& operator=(const StSuspendUndoGroups&) = delete;

private:
    OVUndoMgr* mManager = nullptr;
};
