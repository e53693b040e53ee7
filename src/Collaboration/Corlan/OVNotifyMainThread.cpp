/*
 * Fire hands the observer an empty notification; a null observer makes it do nothing.
 */
#include "OVNotifyMainThread.h"

#include "OVNotification.h"
#include "OVObserver.h"

OVNotifyMainThread::~OVNotifyMainThread() = default;

void OVNotifyMainThread::Fire()
{
    if (mObserver)
        mObserver->Notify(OVNotification());
}
