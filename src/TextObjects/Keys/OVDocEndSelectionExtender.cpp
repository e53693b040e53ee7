/*
 * Extends the selection to the document end, or returns false when there is no pane.
 */
#include "OVDocEndSelectionExtender.h"

OVDocEndSelectionExtender::~OVDocEndSelectionExtender() = default;

bool OVDocEndSelectionExtender::HandleKey()
{
    if (!GetPane())
        return false;
    ExtendSelectionTo(GetDocumentEnd());
    return true;
}
