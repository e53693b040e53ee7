#pragma once

#include "OVGenericRect.h"

// The platform window behind a floating palette.
class OVFloatingPaletteImp
{
public:
    virtual bool IsVisible() const = 0;
    virtual OVGenericRect<int> GetFrame() const = 0;
    virtual void SetFrame(const OVGenericRect<int>& frame) = 0;
    virtual OVGenericRect<int> GetNibFrame() const = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Makes the palette the key window.
    virtual void Activate() = 0;
    virtual bool IsActive() const = 0;
    virtual ~OVFloatingPaletteImp() = default;
};
