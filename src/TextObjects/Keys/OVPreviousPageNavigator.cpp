#include "OVPreviousPageNavigator.h"

#include "OVTextPane.h"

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
    if (GetPane())
        GetPane()->ScrollByUnits(0, 4);
}

void OVPreviousPageNavigator::MoveTo(int offset)
{
    PlaceCaret(offset);
}
