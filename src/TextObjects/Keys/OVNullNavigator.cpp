/*
 * Refuses its key by returning false, leaving the pane's selection alone.
 */
#include "OVNullNavigator.h"

OVNullNavigator::~OVNullNavigator() = default;

bool OVNullNavigator::HandleKey()
{
    return false;
}
