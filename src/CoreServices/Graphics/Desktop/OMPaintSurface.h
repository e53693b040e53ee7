#pragma once

#include "OVPaintSurfaceImp.h"

// The surface of a text that is laid out or measured with no view behind it
// (printing, reports, pagination in the background): no window, no view, no
// context. Its conversions are the identity to the screen and zero otherwise.
class OMPaintSurface : public OVPaintSurfaceImp
{
public:
    OMPaintSurface();
    ~OMPaintSurface() override;

    OVNativeContext GetContext() const override;
    OVGenericPoint<int> LocalToScreen(const OVGenericPoint<int>& point) const override;
    OVGenericPoint<int> ScreenToLocal(const OVGenericPoint<int>& point) const override;
    OVGenericPoint<int> LocalToWindow(const OVGenericPoint<int>& point) const override;
    OVGenericPoint<int> WindowToLocal(const OVGenericPoint<int>& point) const override;
    OVGenericRect<int> GetWindowFrame() const override;

    // Asks a view (a QWidget) to repaint a rect of it; installed as the paint
    // surfaces' view invalidator.
    static void InvalidateView(OVNativeView view, const OVGenericRect<int>& rect);
};
