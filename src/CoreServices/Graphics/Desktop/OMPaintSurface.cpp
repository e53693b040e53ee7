/*
 * Answers geometry queries without a window: LocalToScreen returns its argument, and the other
 * queries return default values. InvalidateView is static and works apart from them, on the widget
 * it is given.
 */
#include "OMPaintSurface.h"

#include "OMRedrawnView.h"

#include <QRect>
#include <QWidget>

OMPaintSurface::OMPaintSurface() = default;

OMPaintSurface::~OMPaintSurface() = default;

OVNativeContext OMPaintSurface::GetContext() const
{
    return nullptr;
}

OVGenericPoint<int> OMPaintSurface::LocalToScreen(const OVGenericPoint<int>& point) const
{
    return point;
}

OVGenericPoint<int> OMPaintSurface::ScreenToLocal(const OVGenericPoint<int>&) const
{
    return {};
}

OVGenericPoint<int> OMPaintSurface::LocalToWindow(const OVGenericPoint<int>&) const
{
    return {};
}

OVGenericPoint<int> OMPaintSurface::WindowToLocal(const OVGenericPoint<int>&) const
{
    return {};
}

OVGenericRect<int> OMPaintSurface::GetWindowFrame() const
{
    return {};
}

void OMPaintSurface::InvalidateView(OVNativeView view, const OVGenericRect<int>& rect)
{
    QWidget* widget = static_cast<QWidget*>(view);
    if (!widget)
        return;
    const QRect area(rect.mX, rect.mY, rect.mWidth, rect.mHeight);
    // The interface is unrelated to QWidget, so only a dynamic cast can find it. Such a view
    // decides itself how to schedule the repaint; other widgets get Qt's update.
    if (auto* redrawn = dynamic_cast<OMRedrawnView*>(widget))
        redrawn->InvalidateArea(area);
    else
        widget->update(area);
}
