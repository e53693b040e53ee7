/*
 * Makes a new shared Qt notifier for the observer on each call.
 */
#include "OMNotifyMainThreadFactory.h"

#include "OMNotifyMainThread.h"

std::shared_ptr<OVNotifyMainThread> OMNotifyMainThreadFactory::Create(OVObserver* observer)
{
    return std::make_shared<OMNotifyMainThread>(observer);
}
