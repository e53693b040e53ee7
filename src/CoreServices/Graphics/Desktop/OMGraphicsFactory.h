#pragma once

#include "OVGraphicsFactory.h"

// The graphics factory of the desktop: QPainter implementations, detached
// paint surfaces, and the screens Qt knows (none without a Qt application).
class OMGraphicsFactory : public OVGraphicsFactory
{
public:
    OMGraphicsFactory() = default;
    ~OMGraphicsFactory() override;

    OVGraphicsImp* CreateGraphicsImp() override;
    int GetScreenCount() override;
    OVGenericRect<int> GetScreenFrame(int index) override;
    OVGenericRect<int> GetScreenVisibleFrame(int index) override;
    OVPaintSurfaceImp* CreatePaintSurfaceImp() override;
};
