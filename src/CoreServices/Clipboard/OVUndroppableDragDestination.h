#pragma once

#include "OVDragDestination.h"

// A place that takes no drop.
class OVUndroppableDragDestination : public OVDragDestination
{
public:
    void DestinationHook() override;
    bool CanAccept(OVDragAndDropSingleton& drag) override;
    void AcceptFeedback(OVDragAndDropSingleton& drag) override;
    void RejectFeedback(OVDragAndDropSingleton& drag) override;
    void TrackDrag(OVDragAndDropSingleton& drag) override;

    // The one process-wide instance.
    static OVUndroppableDragDestination& GetInstance();
};
