#pragma once

#include <QPaintDevice>
#include <QRect>

#include <memory>

class QPaintEngine;
class QPainter;
class QRectF;

// A paint device that keeps no picture: what a painter draws on it only
// widens the area of the device it would have covered. A view that draws its
// picture from what it shows in its paint event lets a painter that must
// draw at any time draw here between paint events, then paints that area
// again.
class OMDrawnAreaDevice : public QPaintDevice
{
public:
    // A device of the size, with the resolution of the one it stands for
    // (text is laid out alike on both).
    OMDrawnAreaDevice(const QSize& size, int dpiX, int dpiY);
    ~OMDrawnAreaDevice() override;

    OMDrawnAreaDevice(const OMDrawnAreaDevice&) = delete;
    OMDrawnAreaDevice& operator=(const OMDrawnAreaDevice&) = delete;

    QPaintEngine* paintEngine() const override;

    // The bounds of what was drawn since the last call (within the device),
    // which starts afresh.
    QRect TakeDrawnArea();
    // Adds the rect, in device coordinates.
    void AddDrawn(const QRect& rect);
    // Where the painter is open on such a device, adds the bounds of glyphs
    // it would draw (in its own coordinates, through its transform and
    // clip) and answers true: the glyphs need not be drawn. Qt hands a
    // glyph run to a device's own engine as text at the origin, which would
    // mark the wrong place.
    static bool MarkGlyphs(QPainter& painter, const QRectF& bounds);
    // Whether the painter is open on such a device.
    static bool IsOn(const QPainter& painter);

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<QPaintEngine> mEngine;
    QSize mSize;
    int mDpiX;
    int mDpiY;
    QRect mDrawn;
};
