/*
 * Makes the plain pool that callers get when no platform factory overrides the method.
 */
#include "OVAutoreleasePoolFactory.h"

#include "OVAutoreleasePool.h"

OVAutoreleasePoolFactory::~OVAutoreleasePoolFactory() = default;

std::unique_ptr<OVAutoreleasePool> OVAutoreleasePoolFactory::NewAutoreleasePool()
{
    return std::make_unique<OVAutoreleasePool>();
}
