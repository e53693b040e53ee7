#pragma once

#include "OVRulerMarginMarker.h"

// The three indent markers of a ruler: itself the first-line marker, with
// the left and the right marker after it (made in that order, so that they
// are hit and drawn in that order).
class OVMarginMarkers : public OVRulerMarginMarker
{
public:
    explicit OVMarginMarkers(OVRulerEnvironment* environment);

    OVRulerMarginMarker& GetFirstLineMarker() { return *this; }
    OVRulerMarginMarker& GetLeftMarker() { return mLeft; }
    OVRulerMarginMarker& GetRightMarker() { return mRight; }

private:
    OVRulerMarginMarker mLeft;
    OVRulerMarginMarker mRight;
};
