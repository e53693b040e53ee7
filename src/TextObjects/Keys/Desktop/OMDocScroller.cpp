#include "OMDocScroller.h"

#include "OVTextPane.h"

OMDocScroller::~OMDocScroller() = default;

bool OMDocScroller::HandleKey()
{
    if (GetPane())
        GetPane()->ScrollByUnits(0, mCode);
    return true;
}
