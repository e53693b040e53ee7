/*
 * Moves the caret to the next word's start, searching from the selection's start.
 */
#include "OVNextWordStartNavigator.h"

OVNextWordStartNavigator::~OVNextWordStartNavigator() = default;

bool OVNextWordStartNavigator::HandleKey()
{
    SelectRange(FindNextWordStart(GetSelectionStart()));
    return true;
}
