/*
 * Runs one drag step in a fixed order around the destination's own hooks: track, decide, set the
 * cursor, give feedback.
 */
#include "OVDragDestination.h"

#include "OVDragAndDropSingleton.h"

OVDragDestination::~OVDragDestination() = default;

int OVDragDestination::DragOver(OVDragAndDropSingleton& drag)
{
    // Tracking comes first, so CanAccept can judge by whatever it updated.
    TrackDrag(drag);
    if (CanAccept(drag)) {
        const int cursor = drag.IsCopyDrag() ? kCopyCursor : kMoveCursor;
        drag.SetDragCursor(cursor);
        AcceptFeedback(drag);
        return cursor;
    }
    drag.SetDragCursor(kNotAllowedCursor);
    RejectFeedback(drag);
    return kNotAllowedCursor;
}
