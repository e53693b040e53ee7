#pragma once

// Handle of the platform timer that runs a periodic action; destroying it
// stops the timer.
class OVPeriodicActionInvoker
{
public:
    OVPeriodicActionInvoker() = default;
    virtual ~OVPeriodicActionInvoker() = default;

    OVPeriodicActionInvoker(const OVPeriodicActionInvoker&) = delete;
    OVPeriodicActionInvoker& operator=(const OVPeriodicActionInvoker&) = delete;

    // A paused timer wakes nobody until it is resumed; resuming starts a
    // whole period from now, and wakes a timer that sleeps for lack of work.
    // Without a timer of its own, both do nothing.
    virtual void Pause() {}
    virtual void Resume() {}
};
