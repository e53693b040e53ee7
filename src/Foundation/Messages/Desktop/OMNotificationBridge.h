#pragma once

#include "OVAbstractSingleton.h"

#include <QObject>

struct OVNotification;

// Passes every immediate post of the notification centre on to Qt: each
// post becomes an OMNotificationEvent sent, synchronously, to the bridge.
// Qt objects that need the program's notifications install an event filter
// on OMNotificationBridge::Instance().
class OMNotificationBridge : public QObject, public OVAbstractSingleton<OMNotificationBridge>
{
public:
    OMNotificationBridge();
    ~OMNotificationBridge() override;

    // Delivers the notification to the event filters before it returns.
    void Post(const OVNotification& notification);
};
