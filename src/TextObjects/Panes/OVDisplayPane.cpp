/*
 * Gives a pane harmless defaults: actions do nothing, queries answer 0, false or an empty list,
 * and a display mode is accepted but not stored.
 */
#include "OVDisplayPane.h"

OVDisplayPane::~OVDisplayPane() = default;

void OVDisplayPane::Activate() {}

void OVDisplayPane::SetDisplayMode(int) {}

int OVDisplayPane::GetDisplayMode()
{
    return 0;
}

bool OVDisplayPane::CanSetDisplayMode(int)
{
    return true;
}

bool OVDisplayPane::IsFocused()
{
    return false;
}

void OVDisplayPane::Focus() {}

std::vector<OVGenericRange<int>> OVDisplayPane::GetSelectedRanges()
{
    return {};
}

void OVDisplayPane::SelectRanges(const std::vector<OVGenericRange<int>>&) {}
