/*
 * Builds mouse events; both constructors pass through OVEvent first and then mark a mouse event as
 * the last one.
 */
#include "OVMouseEvent.h"

OVMouseEvent::OVMouseEvent() : mClickCount(0), mContextClick(false)
{
    SetLastEventKind(kKindMouse);
}

OVMouseEvent::OVMouseEvent(bool command, bool option, bool shift, OVTicks time, int clickCount,
                           const OVGenericPoint<int>& location, bool contextClick)
    : OVEvent(command, option, shift, time), mClickCount(clickCount), mLocation(location),
      mContextClick(contextClick)
{
    SetLastEventKind(kKindMouse);
}
