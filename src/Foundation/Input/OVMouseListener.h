#pragma once

#include <memory>

class OVMouseAction;
class OVMouseEvent;

// Takes the mouse gestures a view routes to it. The listener that answers
// MouseDown follows the rest of the gesture; the base takes nothing.
class OVMouseListener
{
public:
    OVMouseListener() = default;
    virtual ~OVMouseListener() = default;

    OVMouseListener(const OVMouseListener&) = default;
    OVMouseListener& operator=(const OVMouseListener&) = default;

    // The listener that is to follow the gesture, or null when this object
    // does not take the click.
    virtual OVMouseListener* MouseDown(const OVMouseEvent& event);
    virtual void MouseUp(const OVMouseEvent& event);
    // The first movement of a drag.
    virtual void DragStart(const OVMouseEvent& event);
    // Every further movement with the button down.
    virtual void MouseDragged(const OVMouseEvent& event);
    // The button was released at the end of a drag.
    virtual void DragEnd(const OVMouseEvent& event);
    // An action for the listener to run once the click being tracked is
    // over; a listener that runs none drops it.
    virtual void SetAction(std::unique_ptr<OVMouseAction> action);
};
