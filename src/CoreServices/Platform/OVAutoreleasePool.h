#pragma once

// A scope inside which the platform may collect objects it releases at the
// scope's end. The base holds nothing and does nothing.
class OVAutoreleasePool
{
public:
    OVAutoreleasePool() = default;
    virtual ~OVAutoreleasePool();

    OVAutoreleasePool(const OVAutoreleasePool&) = delete;
    OVAutoreleasePool& operator=(const OVAutoreleasePool&) = delete;
};
