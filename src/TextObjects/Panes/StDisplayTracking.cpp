/*
 * Saves a display's tracking mark and sets it, then restores the saved value on destruction.
 */
#include "StDisplayTracking.h"

#include "OVTextDisplay.h"

StDisplayTracking::StDisplayTracking(OVTextDisplay& display)
    : mDisplay(display), mWasTracking(display.IsTracking())
{
    mDisplay.SetTracking(true);
}

StDisplayTracking::~StDisplayTracking()
{
    mDisplay.SetTracking(mWasTracking);
}
