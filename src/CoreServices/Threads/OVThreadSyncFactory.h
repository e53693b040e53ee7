#pragma once

#include "OVAbstractSingleton.h"

#include <memory>

class OVScopedCriticalImp;
class OVSemaphore;

// Makes the platform's thread synchronisation objects; the caller owns them.
class OVThreadSyncFactory : public OVAbstractSingleton<OVThreadSyncFactory>
{
public:
    // Starts with no signal.
    virtual std::unique_ptr<OVSemaphore> NewSemaphore() = 0;
    virtual std::unique_ptr<OVScopedCriticalImp> NewScopedCritical() = 0;
};
