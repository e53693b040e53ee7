#pragma once

#include "OVScopedCriticalImp.h"

// Every object locks the same process-wide recursive mutex, so separate
// objects exclude each other and a thread that holds it may enter again.
// An object is used by one thread at a time.
class OMScopedCriticalImp : public OVScopedCriticalImp
{
public:
    ~OMScopedCriticalImp() override;

    void Enter() override;
    void Leave() override;

private:
    // How often this object entered and has not yet left.
    int mDepth = 0;
};
