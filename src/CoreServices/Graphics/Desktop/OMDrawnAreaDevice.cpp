/*
 * Works out which part of a device a painter's drawing would cover, without producing pixels. The
 * engine receives the painter's calls, reduces a drawing to a bounding rect with a margin, and
 * passes it in device coordinates to AddDrawn, which unites it with mDrawn. MarkGlyphs follows the
 * same path for text whose bounds the caller knows. TakeDrawnArea hands over the union and empties
 * it, so areas gather from one call to the next. The result is a single rect, so two marks far
 * apart also take in the space between them.
 */
#include "OMDrawnAreaDevice.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <climits>

namespace {

// Draws nothing; marks the bounds of each drawing, as the painter's
// transform places it and its clip cuts it, on the device.
class DrawnAreaEngine : public QPaintEngine
{
public:
    // Claiming the full feature set makes QPainter hand over shapes in the painter's own
    // coordinates rather than transforming or emulating them first, which is why Mark applies the
    // transform itself.
    explicit DrawnAreaEngine(OMDrawnAreaDevice& device)
        : QPaintEngine(QPaintEngine::AllFeatures), mDevice(device)
    {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    Type type() const override { return QPaintEngine::User; }

    void drawRects(const QRect* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            Mark(QRectF(rects[i]), PenMargin());
    }
    void drawRects(const QRectF* rects, int count) override
    {
        for (int i = 0; i < count; ++i)
            Mark(rects[i], PenMargin());
    }
    void drawLines(const QLine* lines, int count) override
    {
        // A line running up or left gives a rect of negative size; normalizing it first lets the
        // margin widen it rather than shrink it.
        for (int i = 0; i < count; ++i)
            Mark(QRectF(lines[i].p1(), lines[i].p2()).normalized(), PenMargin());
    }
    void drawLines(const QLineF* lines, int count) override
    {
        for (int i = 0; i < count; ++i)
            Mark(QRectF(lines[i].p1(), lines[i].p2()).normalized(), PenMargin());
    }
    void drawEllipse(const QRectF& rect) override { Mark(rect.normalized(), PenMargin()); }
    void drawEllipse(const QRect& rect) override { Mark(QRectF(rect).normalized(), PenMargin()); }
    void drawPath(const QPainterPath& path) override { Mark(path.boundingRect(), PenMargin()); }
    void drawPoints(const QPointF* points, int count) override
    {
        Mark(QPolygonF(QList<QPointF>(points, points + count)).boundingRect(), PenMargin());
    }
    void drawPoints(const QPoint* points, int count) override
    {
        QPolygonF polygon;
        for (int i = 0; i < count; ++i)
            polygon << QPointF(points[i]);
        Mark(polygon.boundingRect(), PenMargin());
    }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override
    {
        drawPoints(points, count);
    }
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode) override
    {
        drawPoints(points, count);
    }
    void drawPixmap(const QRectF& rect, const QPixmap&, const QRectF&) override { Mark(rect, 0); }
    void drawTiledPixmap(const QRectF& rect, const QPixmap&, const QPointF&) override
    {
        Mark(rect, 0);
    }
    void drawImage(const QRectF& rect, const QImage&, const QRectF&,
                   Qt::ImageConversionFlags) override
    {
        Mark(rect, 0);
    }
    void drawTextItem(const QPointF& point, const QTextItem& item) override
    {
        // Glyphs reach past their advances (italics, accents): a margin of
        // the ascent each way covers them.
        const qreal ascent = item.ascent();
        // With an ascent of 10, a descent of 3 and a width of 50 at (0, 20), the box (0, 10, 50,
        // 13) grows to (-10, 0, 70, 33).
        Mark(QRectF(point.x(), point.y() - ascent, item.width(), ascent + item.descent()),
             std::max<qreal>(ascent, 2));
    }

private:
    // Half the pen's width and a pixel of antialiasing.
    qreal PenMargin() const
    {
        // A pen 4 wide gives 3; a pen of width 0 counts as 1 wide and gives 1.5.
        const QPen& pen = painter()->pen();
        return pen.style() == Qt::NoPen ? 1 : std::max<qreal>(pen.widthF(), 1) / 2 + 1;
    }

    // The margin is added before mapping, so it grows with the painter's scale. The clip bounds
    // are in the painter's coordinates too and must go through the same transform before they can
    // cut the area.
    void Mark(const QRectF& rect, qreal margin)
    {
        QPainter* painter = this->painter();
        const QTransform& transform = painter->deviceTransform();
        QRectF area = transform.mapRect(rect.adjusted(-margin, -margin, margin, margin));
        if (painter->hasClipping())
            area &= transform.mapRect(painter->clipBoundingRect());
        // Rounds outward, so that a partly covered pixel counts: 2.3 to 7.1 becomes 2 to 8.
        mDevice.AddDrawn(area.toAlignedRect());
    }

    OMDrawnAreaDevice& mDevice;
};

} // namespace

OMDrawnAreaDevice::OMDrawnAreaDevice(const QSize& size, int dpiX, int dpiY)
    : mEngine(std::make_unique<DrawnAreaEngine>(*this)), mSize(size), mDpiX(dpiX), mDpiY(dpiY)
{}

OMDrawnAreaDevice::~OMDrawnAreaDevice() = default;

QPaintEngine* OMDrawnAreaDevice::paintEngine() const
{
    return mEngine.get();
}

QRect OMDrawnAreaDevice::TakeDrawnArea()
{
    const QRect drawn = mDrawn;
    mDrawn = QRect();
    return drawn;
}

bool OMDrawnAreaDevice::MarkGlyphs(QPainter& painter, const QRectF& bounds)
{
    auto* device = dynamic_cast<OMDrawnAreaDevice*>(painter.device());
    if (!device)
        return false;
    const QTransform& transform = painter.deviceTransform();
    QRectF area = transform.mapRect(bounds);
    if (painter.hasClipping())
        area &= transform.mapRect(painter.clipBoundingRect());
    device->AddDrawn(area.toAlignedRect());
    return true;
}

bool OMDrawnAreaDevice::IsOn(const QPainter& painter)
{
    return dynamic_cast<OMDrawnAreaDevice*>(painter.device()) != nullptr;
}

void OMDrawnAreaDevice::AddDrawn(const QRect& rect)
{
    const QRect inside = rect & QRect(QPoint(0, 0), mSize);
    if (!inside.isEmpty())
        mDrawn |= inside;
}

int OMDrawnAreaDevice::metric(PaintDeviceMetric metric) const
{
    switch (metric) {
    case PdmWidth:
        return mSize.width();
    case PdmHeight:
        return mSize.height();
    case PdmWidthMM:
        // An inch is 25.4 mm; both sides are taken ten times to stay in integers, so 960 pixels at
        // 96 dpi give 960 * 254 / 960 = 254 mm. The resolution must not be 0.
        return mSize.width() * 254 / (mDpiX * 10);
    case PdmHeightMM:
        return mSize.height() * 254 / (mDpiY * 10);
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmPhysicalDpiX:
        return mDpiX;
    case PdmDpiY:
    case PdmPhysicalDpiY:
        return mDpiY;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}
