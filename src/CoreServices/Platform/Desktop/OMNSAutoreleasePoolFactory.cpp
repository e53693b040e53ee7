/*
 * Forwards to the free function, so pools from the factory and bare ones are alike.
 */
#include "OMNSAutoreleasePoolFactory.h"

#include "OMNSAutoreleasePool.h"

OMNSAutoreleasePoolFactory::~OMNSAutoreleasePoolFactory() = default;

std::unique_ptr<OVAutoreleasePool> OMNSAutoreleasePoolFactory::NewAutoreleasePool()
{
    return NewPlatformAutoreleasePool();
}
