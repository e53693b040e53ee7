/*
 * Brings Fire to the application's thread, whichever thread calls Post.
 */
#include "OMNotifyMainThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QThread>

OMNotifyMainThread::OMNotifyMainThread(OVObserver* observer)
    : OVNotifyMainThread(observer), mReceiver(std::make_unique<QObject>())
{
    // A QObject belongs to the thread that made it, and queued calls run on that thread.
    if (QCoreApplication* application = QCoreApplication::instance())
        mReceiver->moveToThread(application->thread());
}

OMNotifyMainThread::~OMNotifyMainThread() = default;

void OMNotifyMainThread::Post()
{
    QMetaObject::invokeMethod(
        mReceiver.get(), [this] { Fire(); }, Qt::QueuedConnection);
}
