/*
 * Makes a new desktop semaphore or critical section on each call, owned through the returned
 * pointer.
 */
#include "OMThreadSyncFactory.h"

#include "OMScopedCriticalImp.h"
#include "OMSemaphore.h"

std::unique_ptr<OVSemaphore> OMThreadSyncFactory::NewSemaphore()
{
    return std::make_unique<OMSemaphore>();
}

std::unique_ptr<OVScopedCriticalImp> OMThreadSyncFactory::NewScopedCritical()
{
    return std::make_unique<OMScopedCriticalImp>();
}
