#pragma once

class OVMouseEvent;

// Work that a click on an object leaves for the mouse listener to do once
// the click has been tracked: the object itself cannot act while the engine
// is still tracking the mouse over it.
class OVMouseAction
{
public:
    OVMouseAction() = default;
    OVMouseAction(const OVMouseAction&) = delete;
    OVMouseAction& operator=(const OVMouseAction&) = delete;
    virtual ~OVMouseAction();

    virtual void Run(const OVMouseEvent& event) = 0;
};
