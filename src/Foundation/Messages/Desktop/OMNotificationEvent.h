#pragma once

#include <QEvent>
#include <QString>

// A notification of the program's notification centre as Qt objects see it:
// its name and its sender, which stands for itself (compare it with the
// sender you expect).
class OMNotificationEvent : public QEvent
{
public:
    OMNotificationEvent(const QString& name, const void* sender);
    ~OMNotificationEvent() override;

    // The event type, registered with Qt on first use.
    static QEvent::Type GetEventType();

    const QString& GetName() const { return mName; }
    const void* GetSender() const { return mSender; }

private:
    QString mName;
    const void* mSender;
};
