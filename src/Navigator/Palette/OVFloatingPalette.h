#pragma once

#include "OVGenericRect.h"

#include <string>

class OVFloatingPaletteImp;

// A utility window the writer shows and hides from the menu; it remembers
// under its own preference key whether it was visible.
class OVFloatingPalette
{
public:
    OVFloatingPalette() = default;
    virtual ~OVFloatingPalette() = default;
    OVFloatingPalette(const OVFloatingPalette&) = delete;
    OVFloatingPalette& operator=(const OVFloatingPalette&) = delete;

    virtual bool IsVisible() const;
    virtual OVGenericRect<int> GetFrame() const;
    virtual void SetFrame(const OVGenericRect<int>& frame);
    virtual OVGenericRect<int> GetNibFrame() const;
    // Keeps the window on screen, shows it and stores its visibility.
    virtual void Show();
    // Orders the window out, then saves the state.
    virtual void Hide();
    virtual void SaveState();
    virtual std::string GetVisiblePreferenceKey() const = 0;
    virtual OVFloatingPaletteImp* GetPaletteImp() const = 0;

    // Moves and shrinks the window so that it lies on the screen it shares
    // most area with.
    void ConstrainToScreen();
    void SaveVisibility(bool visible);
    void Activate();
    bool IsActive() const;

    // The frame that puts `frame` on the visible screen area `screen`.
    static OVGenericRect<int> ConstrainedFrame(const OVGenericRect<int>& frame,
                                               const OVGenericRect<int>& screen);
};
