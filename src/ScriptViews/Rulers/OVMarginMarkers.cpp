/*
 * Creates the three indent markers at 0 inches, where they stay until the ruler places them.
 */
#include "OVMarginMarkers.h"

OVMarginMarkers::OVMarginMarkers(OVRulerEnvironment* environment)
    : OVRulerMarginMarker(environment, kFirstLineIndent, this),
      mLeft(environment, kLeftIndent, this), mRight(environment, kRightIndent, this)
{
    SetPosition(0.0);
    mLeft.SetPosition(0.0);
    mRight.SetPosition(0.0);
}
