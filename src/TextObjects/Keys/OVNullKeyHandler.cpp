/*
 * Refuses its key by returning false, and needs no pane.
 */
#include "OVNullKeyHandler.h"

OVNullKeyHandler::~OVNullKeyHandler() = default;

bool OVNullKeyHandler::HandleKey()
{
    return false;
}
