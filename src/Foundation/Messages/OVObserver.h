#pragma once

struct OVNotification;

// Anything that the notification centre delivers to. An observer must take
// its registrations back before it is destroyed: the centre keeps only
// pointers.
class OVObserver
{
public:
    OVObserver() = default;
    virtual ~OVObserver();

    virtual void Notify(const OVNotification& notification) = 0;

protected:
    OVObserver(const OVObserver&) = default;
    OVObserver& operator=(const OVObserver&) = default;
};
