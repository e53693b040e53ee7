/*
 * Observes the notification centre and passes the names of usage events on to the tracking client.
 * A flag pairs registration with removal, so a repeated start or stop does nothing, and
 * destruction unregisters.
 */
#include "OVUsageEventForwarder.h"

#include "OVNotification.h"
#include "OVNotificationCenter.h"
#include "OVUsageEvent.h"
#include "OVUsageTrackingClient.h"

OVUsageEventForwarder::~OVUsageEventForwarder()
{
    StopForwarding();
}

void OVUsageEventForwarder::StartForwarding()
{
    if (mForwarding)
        return;
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance()) {
        centre->AddObserver(this, kUsageEventNotification);
        // Set only after registering: without a centre it stays false, and a later start can try
        // again.
        mForwarding = true;
    }
}

void OVUsageEventForwarder::StopForwarding()
{
    if (!mForwarding)
        return;
    mForwarding = false;
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->RemoveObserver(this, std::string());
}

void OVUsageEventForwarder::Notify(const OVNotification& notification)
{
    if (notification.GetName() == kUsageEventNotification)
        OVUsageTrackingClient::TrackUsageEvent(notification.GetArgument());
}
