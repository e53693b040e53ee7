#pragma once

#include <QPaintDevice>
#include <QRect>

#include <memory>

class QPaintEngine;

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

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    std::unique_ptr<QPaintEngine> mEngine;
    QSize mSize;
    int mDpiX;
    int mDpiY;
    QRect mDrawn;
};
