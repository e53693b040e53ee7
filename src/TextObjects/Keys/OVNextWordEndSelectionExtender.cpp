/*
 * Extends the selection to the same target the caret version uses; false without a pane.
 */
#include "OVNextWordEndSelectionExtender.h"

OVNextWordEndSelectionExtender::~OVNextWordEndSelectionExtender() = default;

bool OVNextWordEndSelectionExtender::HandleKey()
{
    if (!GetPane())
        return false;
    ExtendSelectionTo(NextWordEndTarget());
    return true;
}
