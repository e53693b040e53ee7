/*
 * Supplies the desktop implementations of the thread synchronisation objects through the abstract
 * factory.
 */
#pragma once

#include "OVThreadSyncFactory.h"

class OMThreadSyncFactory : public OVThreadSyncFactory
{
public:
    std::unique_ptr<OVSemaphore> NewSemaphore() override;
    std::unique_ptr<OVScopedCriticalImp> NewScopedCritical() override;
};
