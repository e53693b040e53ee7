/*
 * Ties PrepareToDraw to construction and FinishDrawing to destruction, so leaving the scope early
 * still releases the view.
 */
#include "OVDrawPrepper.h"

#include "OVDrawPrepMgr.h"

OVDrawPrepper::OVDrawPrepper(OVDrawPrepMgr* manager, bool active)
    : mManager(manager), mActive(active)
{
    if (mManager != nullptr && mActive)
        mManager->PrepareToDraw();
}

OVDrawPrepper::~OVDrawPrepper()
{
    if (mManager != nullptr && mActive)
        mManager->FinishDrawing();
}
