/*
 * Pages down like the base HandleKey(), but its MoveTo() extends the selection instead of placing
 * a caret.
 */
#include "OVNextPageSelectionExtender.h"

OVNextPageSelectionExtender::~OVNextPageSelectionExtender() = default;

bool OVNextPageSelectionExtender::HandleKey()
{
    // At the bottom no scroll is possible, so only the moving end moves.
    if (!IsScrolledToBottom())
        return OVPageUpDownNavigator::HandleKey();
    MoveTo(GetDocumentEnd());
    return true;
}

void OVNextPageSelectionExtender::ScrollOnePage()
{
    ScrollView(3);
}

void OVNextPageSelectionExtender::MoveTo(int offset)
{
    ExtendSelectionTo(offset);
}
