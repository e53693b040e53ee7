/*
 * Refuses each drag: CanAccept answers false, so the inherited DragOver takes its reject path and
 * returns the not-allowed cursor, while the empty hooks show nothing more.
 */
#include "OVUndroppableDragDestination.h"

void OVUndroppableDragDestination::DestinationHook() {}

bool OVUndroppableDragDestination::CanAccept(OVDragAndDropSingleton&)
{
    return false;
}

void OVUndroppableDragDestination::AcceptFeedback(OVDragAndDropSingleton&) {}

void OVUndroppableDragDestination::RejectFeedback(OVDragAndDropSingleton&) {}

void OVUndroppableDragDestination::TrackDrag(OVDragAndDropSingleton&) {}

OVUndroppableDragDestination& OVUndroppableDragDestination::GetInstance()
{
    static OVUndroppableDragDestination sInstance;
    return sInstance;
}
