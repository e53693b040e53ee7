/*
 * Keeps one painter open on a white premultiplied-alpha image while the surface lives, hands that
 * painter out as the drawing context, and ends it before the image goes.
 */
#include "OMTextViewSurface.h"

#include <QWidget>

#include <algorithm>

OMTextViewSurface::OMTextViewSurface(QWidget* view)
    : OMWidgetSurface(view), mImage(std::max(1, view->width()), std::max(1, view->height()),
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

void OMTextViewSurface::Clear()
{
    mImage.fill(Qt::white);
}
