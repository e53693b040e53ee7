/*
 * Moves the caret to a display line's end; without a text the key still counts as handled.
 */
#include "OVLineEndNavigator.h"

#include "OVLineRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVSelectionRangeSpec.h"
#include "OVTextInterface.h"

OVLineEndNavigator::~OVLineEndNavigator() = default;

bool OVLineEndNavigator::HandleKey()
{
    OVTextInterface* text = GetText();
    if (!text)
        return true;
    // The selection's end picks the line when several are selected.
    const int at = text->GetRange(OVSelectionRangeSpec()).mEnd;
    SelectRange(text->GetRange(OVLineRangeSpec(OVRangeSpec(at, at))).mEnd);
    return true;
}
