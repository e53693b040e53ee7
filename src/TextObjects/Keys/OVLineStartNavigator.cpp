/*
 * Moves the caret to a display line's start, picked by the selection's start; without a text the
 * key still counts as handled.
 */
#include "OVLineStartNavigator.h"

#include "OVLineRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVTextInterface.h"

OVLineStartNavigator::~OVLineStartNavigator() = default;

bool OVLineStartNavigator::HandleKey()
{
    OVTextInterface* text = GetText();
    if (!text)
        return true;
    const int at = GetSelectionStart();
    SelectRange(text->GetRange(OVLineRangeSpec(OVRangeSpec(at, at))).mStart);
    return true;
}
