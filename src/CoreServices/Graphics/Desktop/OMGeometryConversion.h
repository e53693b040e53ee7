#pragma once

#include "OVGenericPoint.h"
#include "OVGenericRect.h"

#include <QPointF>
#include <QRectF>

// The crossing between the program's integer rectangles and points and Qt's
// floating-point ones. Both keep the four values (x, y, width, height) in
// their order; the way to integers cuts each value toward zero, and a value
// beyond the int range gives the nearest int.

OVGenericRect<int> RectFromQRectF(const QRectF& rect);
QRectF QRectFFromRect(const OVGenericRect<int>& rect);
OVGenericPoint<int> QPointFToPoint(const QPointF& point);
QPointF PointToQPointF(const OVGenericPoint<int>& point);

// Device pixels of the primary screen to the device-independent units that
// windows and fonts are measured in: both divided by the screen's pixel
// ratio (unchanged without a screen).
void PixelsToPoints(double& x, double& y);
