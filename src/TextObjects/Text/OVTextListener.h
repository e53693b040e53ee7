#pragma once

class OVTextEvent;

// The one party a text tells about its changes, as text events.
class OVTextListener
{
public:
    OVTextListener() = default;
    virtual ~OVTextListener();

    virtual void HandleTextEvent(const OVTextEvent& event) = 0;

protected:
    OVTextListener(const OVTextListener&) = default;
    OVTextListener& operator=(const OVTextListener&) = default;
};
