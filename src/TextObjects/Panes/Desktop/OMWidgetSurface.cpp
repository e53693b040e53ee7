/*
 * Answers a paint surface's coordinate questions by asking the Qt widget it was built on, with two
 * small helpers turning points to Qt's type and back. The frame size is read once, in the
 * constructor, while conversions ask the widget at each call.
 */
#include "OMWidgetSurface.h"

#include <QPoint>
#include <QWidget>

namespace {

QPoint ToQt(const OVGenericPoint<int>& point)
{
    return {point.mX, point.mY};
}

OVGenericPoint<int> FromQt(const QPoint& point)
{
    return {point.x(), point.y()};
}

} // namespace

OMWidgetSurface::OMWidgetSurface(QWidget* view)
    : OVPaintSurfaceImp(view->window(), view, {0, 0, view->width(), view->height()}, {}, 1.0)
{}

OMWidgetSurface::~OMWidgetSurface() = default;

QWidget* OMWidgetSurface::View() const
{
    return static_cast<QWidget*>(mView);
}

OVGenericPoint<int> OMWidgetSurface::LocalToScreen(const OVGenericPoint<int>& point) const
{
    // With no view left, here and in the other conversions, the point comes back unchanged.
    QWidget* view = View();
    return view ? FromQt(view->mapToGlobal(ToQt(point))) : point;
}

OVGenericPoint<int> OMWidgetSurface::ScreenToLocal(const OVGenericPoint<int>& point) const
{
    QWidget* view = View();
    return view ? FromQt(view->mapFromGlobal(ToQt(point))) : point;
}

OVGenericPoint<int> OMWidgetSurface::LocalToWindow(const OVGenericPoint<int>& point) const
{
    QWidget* view = View();
    return view ? FromQt(view->mapTo(view->window(), ToQt(point))) : point;
}

OVGenericPoint<int> OMWidgetSurface::WindowToLocal(const OVGenericPoint<int>& point) const
{
    QWidget* view = View();
    return view ? FromQt(view->mapFrom(view->window(), ToQt(point))) : point;
}

OVGenericRect<int> OMWidgetSurface::GetWindowFrame() const
{
    QWidget* view = View();
    if (!view)
        return {};
    const QRect frame = view->window()->frameGeometry();
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}

void OMWidgetSurface::Detach()
{
    // Both pointers are cleared together: the conversions test the view, and a window left set
    // would still name the closed widget's window.
    mWindow = nullptr;
    mView = nullptr;
}
