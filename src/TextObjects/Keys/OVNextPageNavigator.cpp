#include "OVNextPageNavigator.h"

#include "OVTextPane.h"

OVNextPageNavigator::~OVNextPageNavigator() = default;

bool OVNextPageNavigator::HandleKey()
{
    if (!IsScrolledToBottom())
        return OVPageUpDownNavigator::HandleKey();
    MoveTo(GetDocumentEnd());
    return true;
}

void OVNextPageNavigator::ScrollOnePage()
{
    if (GetPane())
        GetPane()->ScrollByUnits(0, 3);
}

void OVNextPageNavigator::MoveTo(int offset)
{
    PlaceCaret(offset);
}
