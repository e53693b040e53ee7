/*
 * Extends the selection to the end of a display line, or returns false when there is no text.
 */
#include "OVEndOfLineSelectionExtender.h"

#include "OVLineRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVTextInterface.h"

OVEndOfLineSelectionExtender::OVEndOfLineSelectionExtender(OVTextPane* pane,
                                                           const OVKeyEvent& event)
    : OVTextNavigatorImp(pane), mEvent(event)
{}

OVEndOfLineSelectionExtender::~OVEndOfLineSelectionExtender() = default;

bool OVEndOfLineSelectionExtender::HandleKey()
{
    OVTextInterface* text = GetText();
    if (!text)
        return false;
    // An empty range at the moving end asks for that line alone, not for all the lines selected.
    const int at = GetMovingEnd();
    ExtendSelectionTo(text->GetRange(OVLineRangeSpec(OVRangeSpec(at, at))).mEnd);
    return true;
}
