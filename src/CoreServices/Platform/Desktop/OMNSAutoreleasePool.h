#pragma once

#include "OVAutoreleasePool.h"

#include <memory>

// The platform's autorelease pool. Qt objects have owners or are deleted by
// the event loop, so there is nothing for a pool to collect: it is empty.
class OMNSAutoreleasePool : public OVAutoreleasePool
{
public:
    OMNSAutoreleasePool() = default;
    ~OMNSAutoreleasePool() override;
};

// A bare platform pool, for code that runs before the pool factory exists.
std::unique_ptr<OVAutoreleasePool> NewPlatformAutoreleasePool();
