/*
 * Moves the caret to the document start and always returns true.
 */
#include "OVDocStartNavigator.h"

OVDocStartNavigator::~OVDocStartNavigator() = default;

bool OVDocStartNavigator::HandleKey()
{
    SelectRange(GetDocumentStart());
    return true;
}
