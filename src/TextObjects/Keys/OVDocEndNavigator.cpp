/*
 * Moves the caret to the document end and always returns true.
 */
#include "OVDocEndNavigator.h"

OVDocEndNavigator::~OVDocEndNavigator() = default;

bool OVDocEndNavigator::HandleKey()
{
    SelectRange(GetDocumentEnd());
    return true;
}
