/*
 * Passes rectangles and points between int and floating-point form, with Truncate bounding the way
 * to int, and turns pixels into points by the primary screen's ratio.
 */
#include "OMGeometryConversion.h"

#include <QGuiApplication>
#include <QScreen>

#include <climits>
#include <cmath>

namespace {

int Truncate(double value)
{
    // NaN compares false with both limits, so it is caught first; casting it or an out-of-range
    // double to int is undefined. In range, -2.7 gives -2.
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (value <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

OVGenericRect<int> RectFromQRectF(const QRectF& rect)
{
    return {Truncate(rect.x()), Truncate(rect.y()), Truncate(rect.width()),
            Truncate(rect.height())};
}

QRectF QRectFFromRect(const OVGenericRect<int>& rect)
{
    return QRectF(rect.mX, rect.mY, rect.mWidth, rect.mHeight);
}

OVGenericPoint<int> QPointFToPoint(const QPointF& point)
{
    return {Truncate(point.x()), Truncate(point.y())};
}

QPointF PointToQPointF(const OVGenericPoint<int>& point)
{
    return QPointF(point.mX, point.mY);
}

void PixelsToPoints(double& x, double& y)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const double ratio = screen->devicePixelRatio();
    if (ratio <= 0.0)
        return;
    x /= ratio;
    y /= ratio;
}
