/*
 * Supplies defaults that do nothing, so a subclass overrides only the gesture steps it needs.
 */
#include "OVMouseListener.h"

#include "OVMouseAction.h"

OVMouseListener* OVMouseListener::MouseDown(const OVMouseEvent&)
{
    return nullptr;
}

void OVMouseListener::MouseUp(const OVMouseEvent&) {}

void OVMouseListener::DragStart(const OVMouseEvent&) {}

void OVMouseListener::MouseDragged(const OVMouseEvent&) {}

void OVMouseListener::DragEnd(const OVMouseEvent&) {}

// The parameter owns the action, so ignoring it destroys the action with the call.
void OVMouseListener::SetAction(std::unique_ptr<OVMouseAction>) {}
