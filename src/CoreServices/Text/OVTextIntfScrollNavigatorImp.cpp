/*
 * Forwards selection moves to the text's MoveSelection when the unit is one of the five listed,
 * and ignores scroll requests.
 */
#include "OVTextIntfScrollNavigatorImp.h"

#include "OVTextInterface.h"

OVTextIntfScrollNavigatorImp::OVTextIntfScrollNavigatorImp(OVTextInterface* text) : mText(text) {}

bool OVTextIntfScrollNavigatorImp::MoveSelection(int unit, bool forward, bool extend)
{
    if (mText == nullptr)
        return false;
    switch (unit) {
    case kCharacterUnit:
    case kLineUnit:
    case kWordUnit:
    case kLineBoundaryUnit:
    case kTextBoundaryUnit:
        // The unit is passed on unconverted, which relies on the navigator's unit values matching
        // the text's kMove... constants.
        return mText->MoveSelection(unit, forward, extend);
    default:
        return false;
    }
}

void OVTextIntfScrollNavigatorImp::Scroll(int /*horizontalVerb*/, int /*verticalVerb*/) {}
