/*
 * A guard that opens a null group for its lifetime; it closes only a group it opened itself, so a
 * nested guard leaves the outer one's group standing.
 */
#include "StSuspendUndoGroups.h"

#include "OVNullUndoObject.h"
#include "OVUndoMgr.h"

#include <memory>

StSuspendUndoGroups::StSuspendUndoGroups(OVUndoMgr* manager)
{
    if (!manager || manager->HasOpenGroup())
        return;
    mManager = manager;
    mManager->SetOpenGroup(std::make_unique<OVNullUndoObject>());
}

StSuspendUndoGroups::~StSuspendUndoGroups()
{
    if (mManager)
        mManager->SetOpenGroup(nullptr);
}
