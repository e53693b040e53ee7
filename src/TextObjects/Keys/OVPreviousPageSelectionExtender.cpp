#include "OVPreviousPageSelectionExtender.h"

#include "OVTextPane.h"

OVPreviousPageSelectionExtender::~OVPreviousPageSelectionExtender() = default;

bool OVPreviousPageSelectionExtender::HandleKey()
{
    if (!IsScrolledToTop())
        return OVPageUpDownNavigator::HandleKey();
    MoveTo(GetDocumentStart());
    return true;
}

void OVPreviousPageSelectionExtender::ScrollOnePage()
{
    if (GetPane())
        GetPane()->ScrollByUnits(0, 4);
}

void OVPreviousPageSelectionExtender::MoveTo(int offset)
{
    ExtendSelectionTo(offset);
}
