#include "OMTextViewSurface.h"

#include <QPoint>
#include <QWidget>

#include <algorithm>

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

OMTextViewSurface::OMTextViewSurface(QWidget* view)
    : OVPaintSurfaceImp(view->window(), view, {0, 0, view->width(), view->height()}, {}, 1.0),
      mImage(std::max(1, view->width()), std::max(1, view->height()),
             QImage::Format_ARGB32_Premultiplied)
{
    mImage.fill(Qt::white);
    mPainter.begin(&mImage);
}

OMTextViewSurface::~OMTextViewSurface()
{
    mPainter.end();
}

OVNativeContext OMTextViewSurface::GetContext() const
{
    return const_cast<QPainter*>(&mPainter);
}

QWidget* OMTextViewSurface::View() const
{
    return static_cast<QWidget*>(mView);
}

OVGenericPoint<int> OMTextViewSurface::LocalToScreen(const OVGenericPoint<int>& point) const
{
    QWidget* view = View();
    return view ? FromQt(view->mapToGlobal(ToQt(point))) : point;
}

OVGenericPoint<int> OMTextViewSurface::ScreenToLocal(const OVGenericPoint<int>& point) const
{
    QWidget* view = View();
    return view ? FromQt(view->mapFromGlobal(ToQt(point))) : point;
}

OVGenericPoint<int> OMTextViewSurface::LocalToWindow(const OVGenericPoint<int>& point) const
{
    QWidget* view = View();
    return view ? FromQt(view->mapTo(view->window(), ToQt(point))) : point;
}

OVGenericPoint<int> OMTextViewSurface::WindowToLocal(const OVGenericPoint<int>& point) const
{
    QWidget* view = View();
    return view ? FromQt(view->mapFrom(view->window(), ToQt(point))) : point;
}

OVGenericRect<int> OMTextViewSurface::GetWindowFrame() const
{
    QWidget* view = View();
    if (!view)
        return {};
    const QRect frame = view->window()->frameGeometry();
    return {frame.x(), frame.y(), frame.width(), frame.height()};
}

void OMTextViewSurface::Clear()
{
    mImage.fill(Qt::white);
}

void OMTextViewSurface::Detach()
{
    mWindow = nullptr;
    mView = nullptr;
}
