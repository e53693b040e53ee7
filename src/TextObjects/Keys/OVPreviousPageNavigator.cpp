/*
 * Pages up by scroll code 4; at the view's top it places the caret at offset 0 without scrolling
 * to it.
 */
#include "OVPreviousPageNavigator.h"

OVPreviousPageNavigator::~OVPreviousPageNavigator() = default;

bool OVPreviousPageNavigator::HandleKey()
{
    if (!IsScrolledToTop())
        return OVPageUpDownNavigator::HandleKey();
    MoveTo(GetDocumentStart());
    return true;
}

void OVPreviousPageNavigator::ScrollOnePage()
{
    ScrollView(4);
}

void OVPreviousPageNavigator::MoveTo(int offset)
{
    PlaceCaret(offset);
}
