#pragma once

#include "OVOffscreenGraphicsFactory.h"

// The desktop's offscreen-graphics factory: a context handle is a QPainter*.
class OMOffscreenGraphicsFactory : public OVOffscreenGraphicsFactory
{
public:
    OMOffscreenGraphicsFactory();
    ~OMOffscreenGraphicsFactory() override;

    OVOffscreenGraphicsImp* NewOffscreenGraphics(OVNativeContext context) override;
};
