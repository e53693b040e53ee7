#pragma once

#include "OVNativeHandles.h"

// Holds a platform drawing context that is not a window's (a bitmap or a
// print page).
class OVOffscreenGraphicsImp
{
public:
    virtual ~OVOffscreenGraphicsImp();

    virtual OVNativeContext GetContext() const = 0;
};
