#pragma once

#include "OVAbstractSingleton.h"
#include "OVNativeHandles.h"

class OVOffscreenGraphicsImp;

// Makes the platform's holders of offscreen drawing contexts.
class OVOffscreenGraphicsFactory : public OVAbstractSingleton<OVOffscreenGraphicsFactory>
{
public:
    ~OVOffscreenGraphicsFactory() override;

    // A new holder of the context; the caller owns it.
    virtual OVOffscreenGraphicsImp* NewOffscreenGraphics(OVNativeContext context) = 0;
};
