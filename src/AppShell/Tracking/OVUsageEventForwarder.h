#pragma once

#include "OVObserver.h"

// Hands every "Usage Event" notification's event name to the usage-tracking
// client, which sends it while tracking is on and connected.
class OVUsageEventForwarder : public OVObserver
{
public:
    OVUsageEventForwarder() = default;
    ~OVUsageEventForwarder() override;

    OVUsageEventForwarder(const OVUsageEventForwarder&) = delete;
    OVUsageEventForwarder& operator=(const OVUsageEventForwarder&) = delete;

    // Registers with the notification centre, once; nothing without one.
    void StartForwarding();
    void StopForwarding();
    bool IsForwarding() const { return mForwarding; }

    void Notify(const OVNotification& notification) override;

private:
    bool mForwarding = false;
};
