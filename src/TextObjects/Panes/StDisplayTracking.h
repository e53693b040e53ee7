#pragma once

class OVTextDisplay;

// Marks a display as tracking for a scope, so that drawing during a bulk
// change only binds the pane's surface; the end puts back the mark it found,
// so that a scope inside a click leaves the click tracking.
class StDisplayTracking
{
public:
    explicit StDisplayTracking(OVTextDisplay& display);
    ~StDisplayTracking();

    StDisplayTracking(const StDisplayTracking&) = delete;
    StDisplayTracking& operator=(const StDisplayTracking&) = delete;

private:
    OVTextDisplay& mDisplay;
    bool mWasTracking;
};
