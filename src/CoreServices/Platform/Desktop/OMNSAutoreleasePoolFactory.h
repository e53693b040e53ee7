/*
 * Declares the factory that answers with the desktop's pool type instead of the base's plain one.
 */
#pragma once

#include "OVAutoreleasePoolFactory.h"

// Makes the platform's pools.
class OMNSAutoreleasePoolFactory : public OVAutoreleasePoolFactory
{
public:
    ~OMNSAutoreleasePoolFactory() override;

    std::unique_ptr<OVAutoreleasePool> NewAutoreleasePool() override;
};
