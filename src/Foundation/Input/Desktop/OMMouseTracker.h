#pragma once

#include "OVGenericPoint.h"

// The mouse's state read outside the normal flow of events.
class OMMouseTracker
{
public:
    OMMouseTracker() = default;
    virtual ~OMMouseTracker() = default;

    OMMouseTracker(const OMMouseTracker&) = delete;
    OMMouseTracker& operator=(const OMMouseTracker&) = delete;

    // The pointer's position in screen coordinates.
    virtual OVGenericPoint<int> GetMouseLocation() const;
    // Whether any mouse button is pressed.
    virtual bool IsButtonDown() const;
    // Moves the pointer to a point in screen coordinates.
    virtual void WarpMouse(const OVGenericPoint<int>& location);
};
