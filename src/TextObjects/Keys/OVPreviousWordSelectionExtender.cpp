/*
 * Stretches the selection to the caret move's own word target; false without a pane.
 */
#include "OVPreviousWordSelectionExtender.h"

OVPreviousWordSelectionExtender::~OVPreviousWordSelectionExtender() = default;

bool OVPreviousWordSelectionExtender::HandleKey()
{
    if (!GetPane())
        return false;
    ExtendSelectionTo(PreviousWordTarget());
    return true;
}
