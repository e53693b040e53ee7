/*
 * Builds key events around a copy of the key; each constructor, copying included, marks a key
 * event as the last one.
 */
#include "OVKeyEvent.h"

OVKeyEvent::OVKeyEvent(const OVKey& key) : mKey(key)
{
    SetLastEventKind(kKindKey);
}

OVKeyEvent::OVKeyEvent(bool command, bool option, bool shift, OVTicks time, const OVKey& key)
    : OVEvent(command, option, shift, time), mKey(key)
{
    SetLastEventKind(kKindKey);
}

OVKeyEvent::OVKeyEvent(const OVKeyEvent& other) : OVEvent(other), mKey(other.mKey)
{
    SetLastEventKind(kKindKey);
}
