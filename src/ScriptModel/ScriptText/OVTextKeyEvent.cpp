/*
 * Builds the event from a plain key event; text and element are borrowed and must outlive it.
 */
#include "OVTextKeyEvent.h"

OVTextKeyEvent::OVTextKeyEvent(const OVKeyEvent& event, OVSPText& text, OVElement* element)
    : OVKeyEvent(event), mText(&text), mElement(element)
{}
