/*
 * Builds the event from a plain mouse event; the text is borrowed and must outlive it.
 */
#include "OVTextMouseEvent.h"

OVTextMouseEvent::OVTextMouseEvent(const OVMouseEvent& event, OVSPText& text, int elementType)
    : OVMouseEvent(event), mText(&text), mElementType(elementType)
{}
