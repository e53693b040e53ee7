#include "OVNextPageSelectionExtender.h"

#include "OVTextPane.h"

OVNextPageSelectionExtender::~OVNextPageSelectionExtender() = default;

bool OVNextPageSelectionExtender::HandleKey()
{
    if (!IsScrolledToBottom())
        return OVPageUpDownNavigator::HandleKey();
    MoveTo(GetDocumentEnd());
    return true;
}

void OVNextPageSelectionExtender::ScrollOnePage()
{
    if (GetPane())
        GetPane()->ScrollByUnits(0, 3);
}

void OVNextPageSelectionExtender::MoveTo(int offset)
{
    ExtendSelectionTo(offset);
}
