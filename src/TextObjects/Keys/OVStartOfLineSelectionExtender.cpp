/*
 * Finds the display line around the moving end and extends the selection to its start; false when
 * the pane yields no text.
 */
#include "OVStartOfLineSelectionExtender.h"

#include "OVLineRangeSpec.h"
#include "OVRangeSpec.h"
#include "OVTextInterface.h"

OVStartOfLineSelectionExtender::OVStartOfLineSelectionExtender(OVTextPane* pane,
                                                               const OVKeyEvent& event)
    : OVTextNavigatorImp(pane), mEvent(event)
{}

OVStartOfLineSelectionExtender::~OVStartOfLineSelectionExtender() = default;

bool OVStartOfLineSelectionExtender::HandleKey()
{
    OVTextInterface* text = GetText();
    if (!text)
        return false;
    const int at = GetMovingEnd();
    // An empty range at the moving end is enough to name its line.
    ExtendSelectionTo(text->GetRange(OVLineRangeSpec(OVRangeSpec(at, at))).mStart);
    return true;
}
