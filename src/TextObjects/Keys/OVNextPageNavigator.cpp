/*
 * Pages down through the base HandleKey(), which calls back ScrollOnePage() and then MoveTo().
 */
#include "OVNextPageNavigator.h"

OVNextPageNavigator::~OVNextPageNavigator() = default;

bool OVNextPageNavigator::HandleKey()
{
    // A pane without a scrollable counts as at the bottom, so the caret goes straight to the
    // document end.
    if (!IsScrolledToBottom())
        return OVPageUpDownNavigator::HandleKey();
    MoveTo(GetDocumentEnd());
    return true;
}

void OVNextPageNavigator::ScrollOnePage()
{
    ScrollView(3);
}

void OVNextPageNavigator::MoveTo(int offset)
{
    PlaceCaret(offset);
}
