/*
 * Makes the desktop's empty pool, for callers with or without a factory.
 */
#include "OMNSAutoreleasePool.h"

OMNSAutoreleasePool::~OMNSAutoreleasePool() = default;

std::unique_ptr<OVAutoreleasePool> NewPlatformAutoreleasePool()
{
    return std::make_unique<OMNSAutoreleasePool>();
}
