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
};
