/*
 * Reports usage events as notifications and drops them when no notification centre is found.
 */
#include "OVUsageEvent.h"

#include "OVNotificationCenter.h"

void PostUsageEvent(const std::string& eventName)
{
    if (OVNotificationCenter* center = OVNotificationCenter::FindInstance())
        center->Post(kUsageEventNotification, eventName, nullptr);
}
