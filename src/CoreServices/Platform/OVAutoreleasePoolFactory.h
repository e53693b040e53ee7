#pragma once

#include "OVAbstractSingleton.h"

#include <memory>

class OVAutoreleasePool;

// Makes the platform's autorelease pools; the platform layer installs its
// factory at start-up.
class OVAutoreleasePoolFactory : public OVAbstractSingleton<OVAutoreleasePoolFactory>
{
public:
    ~OVAutoreleasePoolFactory() override;

    // A new pool, owned by the caller, for the caller's scope. The base makes
    // a plain pool.
    virtual std::unique_ptr<OVAutoreleasePool> NewAutoreleasePool();
};
