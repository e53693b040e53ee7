/*
 * Passes its stored scroll code to ScrollView and reports the key handled.
 */
#include "OMDocScroller.h"

OMDocScroller::~OMDocScroller() = default;

bool OMDocScroller::HandleKey()
{
    ScrollView(mCode);
    return true;
}
