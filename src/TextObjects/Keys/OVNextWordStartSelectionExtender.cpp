/*
 * Extends the selection to the next word's start, searching from the moving end; false without a
 * pane.
 */
#include "OVNextWordStartSelectionExtender.h"

OVNextWordStartSelectionExtender::~OVNextWordStartSelectionExtender() = default;

bool OVNextWordStartSelectionExtender::HandleKey()
{
    if (!GetPane())
        return false;
    ExtendSelectionTo(FindNextWordStart(GetMovingEnd()));
    return true;
}
