#pragma once

class OVKeyEvent;

// Takes key strokes.
class OVKeyListener
{
public:
    OVKeyListener() = default;
    virtual ~OVKeyListener();

    // The listener may change the event's key and marks it handled.
    virtual void KeyDown(OVKeyEvent& event) = 0;

protected:
    OVKeyListener(const OVKeyListener&) = default;
    OVKeyListener& operator=(const OVKeyListener&) = default;
};
