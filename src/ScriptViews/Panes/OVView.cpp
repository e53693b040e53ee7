/*
 * Passes a view's display mode to and from its display pane, which is looked up at each call.
 */
#include "OVView.h"

#include "OVDisplayPane.h"

OVView::~OVView() = default;

std::int32_t OVView::GetDisplayMode()
{
    OVDisplayPane* pane = GetDisplayPane();
    return pane ? pane->GetDisplayMode() : 0;
}

void OVView::SetDisplayMode(std::int32_t mode)
{
    if (OVDisplayPane* pane = GetDisplayPane())
        pane->SetDisplayMode(mode);
}
