#pragma once

// A critical section made for one access to data shared between threads.
// Every such object excludes every other between its Enter and its Leave,
// so each access may make its own. Destroying an object that was entered
// leaves it, so an access that ends by an exception frees the others.
class OVScopedCriticalImp
{
public:
    OVScopedCriticalImp() = default;
    virtual ~OVScopedCriticalImp() = default;

    OVScopedCriticalImp(const OVScopedCriticalImp&) = delete;
    OVScopedCriticalImp& operator=(const OVScopedCriticalImp&) = delete;

    // The same thread may enter again; it leaves as often as it entered.
    virtual void Enter() = 0;
    // Does nothing when this object is not entered.
    virtual void Leave() = 0;
};
