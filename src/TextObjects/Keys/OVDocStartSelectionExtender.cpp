/*
 * Extends the selection to the document start, or returns false when there is no pane.
 */
#include "OVDocStartSelectionExtender.h"

OVDocStartSelectionExtender::~OVDocStartSelectionExtender() = default;

bool OVDocStartSelectionExtender::HandleKey()
{
    if (!GetPane())
        return false;
    ExtendSelectionTo(GetDocumentStart());
    return true;
}
