#pragma once

#include "OVAbstractSingleton.h"
#include "OVGenericRect.h"

class OVGraphicsImp;
class OVPaintSurfaceImp;

// Makes the platform's graphics implementations and paint surfaces and
// answers questions about the screens. Screens are counted from 0 in the
// platform's order; frames are in screen coordinates.
class OVGraphicsFactory : public OVAbstractSingleton<OVGraphicsFactory>
{
public:
    OVGraphicsFactory() = default;
    OVGraphicsFactory(const OVGraphicsFactory&) = delete;
    OVGraphicsFactory& operator=(const OVGraphicsFactory&) = delete;
    ~OVGraphicsFactory() override;

    // A new implementation with no drawing context; the caller owns it.
    virtual OVGraphicsImp* CreateGraphicsImp() = 0;

    virtual int GetScreenCount() = 0;
    // The whole frame of a screen; the empty rect for an index that names
    // none.
    virtual OVGenericRect<int> GetScreenFrame(int index) = 0;
    // The part of a screen that windows may use (without panels, docks and
    // menu bars); the empty rect for an index that names none.
    virtual OVGenericRect<int> GetScreenVisibleFrame(int index) = 0;
    // The union of the screens' whole frames and {0, 0, 10, 10}; with the
    // flag, 22 points shorter for the menu bar.
    virtual OVGenericRect<int> GetDesktopBounds(bool withoutMenuBar);

    // A new detached paint surface; the caller owns it.
    virtual OVPaintSurfaceImp* CreatePaintSurfaceImp() = 0;
};
