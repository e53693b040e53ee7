/*
 * Carries a notification's name and sender under an event type of its own.
 */
#include "OMNotificationEvent.h"

OMNotificationEvent::OMNotificationEvent(const QString& name, const void* sender)
    : QEvent(GetEventType()), mName(name), mSender(sender)
{}

OMNotificationEvent::~OMNotificationEvent() = default;

QEvent::Type OMNotificationEvent::GetEventType()
{
    // The static registers once, so all these events share one type that filters can compare with.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}
