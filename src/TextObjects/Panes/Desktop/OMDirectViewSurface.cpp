/*
 * Switches one painter between the view and a recording device, so the pointer from GetContext
 * stays the same throughout. BeginViewPaint and EndViewPaint bracket a paint. Pixel moves go on to
 * the text view and answer false for any other widget.
 */
#include "OMDirectViewSurface.h"

#include "OMQuireTextView.h"

#include <QWidget>

#include <algorithm>

OMDirectViewSurface::OMDirectViewSurface(QWidget* view)
    : OMWidgetSurface(view), mDevice(QSize(std::max(1, view->width()), std::max(1, view->height())),
                                     view->logicalDpiX(), view->logicalDpiY())
{
    mPainter.begin(&mDevice);
}

OMDirectViewSurface::~OMDirectViewSurface()
{
    mPainter.end();
}

OVNativeContext OMDirectViewSurface::GetContext() const
{
    return const_cast<QPainter*>(&mPainter);
}

bool OMDirectViewSurface::MoveShownPixels(const OVGenericPoint<int>& from,
                                          const OVGenericPoint<int>& to, int dy)
{
    auto* view = dynamic_cast<OMQuireTextView*>(View());
    return view && view->MoveShownPixels(from, to, dy);
}

bool OMDirectViewSurface::MoveShownRows(int top, int bottom, int dy)
{
    auto* view = dynamic_cast<OMQuireTextView*>(View());
    return view && view->MoveShownRows(top, bottom, dy);
}

bool OMDirectViewSurface::BeginViewPaint()
{
    QWidget* view = View();
    if (!view)
        return false;
    // A QPainter works on one device at a time: begin would fail while it is still open on
    // mDevice.
    mPainter.end();
    if (mPainter.begin(view))
        return true;
    mPainter.begin(&mDevice);
    return false;
}

void OMDirectViewSurface::EndViewPaint()
{
    // Already back on the device, as after a failed BeginViewPaint.
    if (mPainter.device() == &mDevice)
        return;
    mPainter.end();
    mPainter.begin(&mDevice);
}
