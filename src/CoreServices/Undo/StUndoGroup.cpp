#include "StUndoGroup.h"

#include "OVUndoMgr.h"
#include "OVUndoable.h"

StUndoGroup::StUndoGroup(OVUndoable* undoable, int commandId, bool reuseTop) : mUndoable(undoable)
{
    if (mUndoable == nullptr)
        return;
    if (OVUndoMgr* manager = mUndoable->GetUndoMgr())
        manager->BeginUndoGroup(commandId, reuseTop, mUndoable);
}

StUndoGroup::~StUndoGroup()
{
    if (mUndoable == nullptr)
        return;
    // Asked again: the manager may have gone while the command ran.
    if (OVUndoMgr* manager = mUndoable->GetUndoMgr())
        manager->EndUndoGroup(mUndoable);
}
