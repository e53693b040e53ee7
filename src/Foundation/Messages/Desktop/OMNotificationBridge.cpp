/*
 * Repackages a notification as a Qt event and sends it to the bridge itself, where installed event
 * filters meet it.
 */
#include "OMNotificationBridge.h"

#include "OMNotificationEvent.h"
#include "OMStringConversion.h"
#include "OVNotification.h"

#include <QCoreApplication>

OMNotificationBridge::OMNotificationBridge() = default;

OMNotificationBridge::~OMNotificationBridge() = default;

void OMNotificationBridge::Post(const OVNotification& notification)
{
    // The event can live on the stack because sendEvent is synchronous and does not take
    // ownership, unlike postEvent.
    OMNotificationEvent event(StdStringToQString(notification.GetName()), notification.mSender);
    QCoreApplication::sendEvent(this, &event);
}
