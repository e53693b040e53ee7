/*
 * Pages the view up while stretching the selection with it; with the view at its top the selection
 * is extended to offset 0 instead.
 */
#include "OVPreviousPageSelectionExtender.h"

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
    ScrollView(4);
}

void OVPreviousPageSelectionExtender::MoveTo(int offset)
{
    ExtendSelectionTo(offset);
}
