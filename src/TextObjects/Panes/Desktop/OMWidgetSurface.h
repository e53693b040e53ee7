#pragma once

#include "OVPaintSurfaceImp.h"

class QWidget;

// The paint surface of one view widget, of the view's size: the point
// conversions go through the view and its window while it lives.
class OMWidgetSurface : public OVPaintSurfaceImp
{
public:
    explicit OMWidgetSurface(QWidget* view);
    ~OMWidgetSurface() override;

    OVGenericPoint<int> LocalToScreen(const OVGenericPoint<int>& point) const override;
    OVGenericPoint<int> ScreenToLocal(const OVGenericPoint<int>& point) const override;
    OVGenericPoint<int> LocalToWindow(const OVGenericPoint<int>& point) const override;
    OVGenericPoint<int> WindowToLocal(const OVGenericPoint<int>& point) const override;
    OVGenericRect<int> GetWindowFrame() const override;

    // Cuts the surface from its view when the view goes: a text may keep the
    // surface after that, and must then neither reach the view nor take the
    // surface for one that a window shows.
    void Detach();

protected:
    QWidget* View() const;
};
