/*
 * Draws shapes, images and text through a QPainter, which is either handed in by the caller or
 * opened by CreateOffscreen on an image of its own. Apart from bevels and copied bitmaps,
 * coordinates are multiplied by mScale and rounded to whole device units before they reach the
 * painter, whose transform SetScale leaves alone. Drawing steps run inside an StBracket, so the
 * pens, clips and hints they change do not outlast them. Without an active painter, drawing does
 * nothing. The origin lock and the source of stock images are shared by all instances.
 */
#include "OMGraphicsImp.h"

#include "OMColorConversion.h"
#include "OMGraphicsText.h"
#include "OMStringConversion.h"
#include "OVBrush.h"
#include "OVFontSpec.h"
#include "OVGraphics.h"
#include "OVParagraphSpec.h"
#include "OVPen.h"
#include "OVRectListRegions.h"
#include "OVUtilityFunctions.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Stock images are the script-note flags, eight plain and eight rollover.
constexpr int kStockImageCount = 16;
// Offscreen bitmaps larger than this are refused rather than allocated: at
// four bytes a pixel this is 1 GB, well above a page at printer resolution.
constexpr std::int64_t kMaxOffscreenPixels = std::int64_t{1} << 28;
constexpr int kMaxOffscreenSide = 32767;
// Rects lower than this get a quarter more room so that a line of text fits.
constexpr int kSmallTextRectHeight = 16;
constexpr char kEllipsis = '\xC9';

// One flag for the whole process: while it is set, SetOrigin does nothing on any instance.
bool sOriginLocked = false;

// The source is empty until SetStockImageSource fills it, so it must be tested before it is
// called.
OMGraphicsImp::StockImageSource& StockImages()
{
    static OMGraphicsImp::StockImageSource source;
    return source;
}

int ClampToInt(std::int64_t value)
{
    return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// Scales each edge, so that a rect's far edges land where its neighbour's
// near edges land.
OVGenericRect<int> TransformRect(const OVGenericRect<int>& rect, double factor)
{
    const int x = RoundToInt(rect.mX * factor);
    const int y = RoundToInt(rect.mY * factor);
    // The far edge is scaled by itself and the width is what lies between. With factor 1.3, x 1
    // and width 1, the edges 1.3 and 2.6 round to 1 and 3, a width of 2; a neighbour starting at 2
    // also lands on 3. The difference of two ints may not fit an int, hence the 64 bits.
    std::int64_t width =
        std::int64_t{RoundToInt((static_cast<double>(rect.mX) + rect.mWidth) * factor)} - x;
    std::int64_t height =
        std::int64_t{RoundToInt((static_cast<double>(rect.mY) + rect.mHeight) * factor)} - y;
    std::int64_t left = x;
    std::int64_t top = y;
    // A negative size is turned round: x 10 with width -4 at factor 1 becomes x 6 with width 4.
    // Callers that pass a factor of 1.0 do so for this step, as it leaves other rects as they are.
    if (width < 0) {
        left += width;
        width = -width;
    }
    if (height < 0) {
        top += height;
        height = -height;
    }
    return OVGenericRect<int>(ClampToInt(left), ClampToInt(top), ClampToInt(width),
                              ClampToInt(height));
}

QRectF ToQRectF(const OVGenericRect<int>& rect)
{
    return QRectF(rect.mX, rect.mY, rect.mWidth, rect.mHeight);
}

QColor GreyLevel(double level)
{
    return QColor::fromRgbF(static_cast<float>(level), static_cast<float>(level),
                            static_cast<float>(level));
}

// The line width is the pen's width in device units, whatever the scale; 0
// gives the thinnest line the device draws.
QPen ToQPen(const OVPen& pen, Qt::PenCapStyle cap)
{
    QPen qtPen(ToQColor(pen.GetColor()));
    // A negative width is raised to 0, since Qt does not accept one.
    qtPen.setWidthF(std::max(pen.GetWidth(), 0));
    qtPen.setCapStyle(cap);
    qtPen.setJoinStyle(Qt::MiterJoin);
    return qtPen;
}

// A background colour is drawn when it is a colour at all and not white.
bool HasBackground(const OVFontSpec& spec)
{
    const OVColor back = spec.GetBackColor();
    return OVColor::IsValidComponent(back.GetRed()) && OVColor::IsValidComponent(back.GetGreen()) &&
           OVColor::IsValidComponent(back.GetBlue()) && back != OVColor::White();
}

} // namespace

// Saves the painter's state for the length of one drawing step and restores
// it after, even when the step throws.
class OMGraphicsImp::StBracket
{
public:
    // mSaved remembers whether a save was made, so the destructor restores exactly then, even if
    // the painter stops being active in between. mContext must not be replaced while a bracket is
    // open, or the restore would go to another painter.
    explicit StBracket(OMGraphicsImp& imp) : mImp(imp), mSaved(imp.HasContext())
    {
        ++mImp.mSaveDepth;
        if (mSaved)
            mImp.mContext->save();
    }
    ~StBracket()
    {
        if (mSaved)
            mImp.mContext->restore();
        --mImp.mSaveDepth;
    }
    StBracket(const StBracket&) = delete;
    StBracket& operator=(const StBracket&) = delete;

private:
    OMGraphicsImp& mImp;
    bool mSaved;
};

OMGraphicsImp::OMGraphicsImp() = default;

// The painter stays the caller's: it is not deleted here and must outlive its use through this
// object.
OMGraphicsImp::OMGraphicsImp(QPainter* painter, const QRectF& bounds)
    : mContext(painter), mBounds(bounds)
{}

OMGraphicsImp::~OMGraphicsImp() = default;

// A painter that exists but has been ended counts as no context.
bool OMGraphicsImp::HasContext() const
{
    return mContext != nullptr && mContext->isActive();
}

double OMGraphicsImp::ScaleCoordinate(int value) const
{
    return RoundToInt(value * mScale);
}

OVGenericRect<int> OMGraphicsImp::ScaleRect(const OVGenericRect<int>& rect, double scale)
{
    return TransformRect(rect, scale);
}

// The scale must not be 0; SetScale keeps mScale above it.
OVGenericRect<int> OMGraphicsImp::UnscaleRect(const OVGenericRect<int>& rect, double scale)
{
    return TransformRect(rect, 1.0 / scale);
}

bool OMGraphicsImp::CreateOffscreen(const OVGenericRect<int>& rect)
{
    const OVGenericRect<int> size = TransformRect(rect, 1.0);
    // The side limit alone would not do: 32767 by 32767 is about four times the pixel limit. 16384
    // by 16384 is exactly 2^28 pixels and still passes.
    if (size.mWidth <= 0 || size.mHeight <= 0 || size.mWidth > kMaxOffscreenSide ||
        size.mHeight > kMaxOffscreenSide ||
        std::int64_t{size.mWidth} * size.mHeight > kMaxOffscreenPixels)
        return false;
    // The new image and painter are built in locals, so a failure up to the last check leaves the
    // current context and bitmap untouched. The rect's position plays no part, just its size.
    auto image =
        std::make_unique<QImage>(size.mWidth, size.mHeight, QImage::Format_ARGB32_Premultiplied);
    if (image->isNull())
        return false;
    // A new QImage holds uninitialised pixels.
    image->fill(Qt::transparent);
    // Declared after the image, so that on an early return the painter is destroyed before the
    // image it paints on.
    auto painter = std::make_unique<QPainter>(image.get());
    if (!painter->isActive())
        return false;
    painter->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // The old painter must end before its image goes.
    mOffscreenPainter.reset();
    mOffscreenImage = std::move(image);
    mOffscreenPainter = std::move(painter);
    mContext = mOffscreenPainter.get();
    return true;
}

void OMGraphicsImp::DrawLine(const OVGenericPoint<int>& from, const OVGenericPoint<int>& to,
                             const OVPen& pen)
{
    // A single segment makes a path there and back, since DrawPolygon closes what it draws.
    DrawPolygon(OVLineSegmentList{{from, to}}, pen);
}

void OMGraphicsImp::DrawPolygon(const OVLineSegmentList& segments, const OVPen& pen)
{
    if (!HasContext() || segments.empty())
        return;
    StBracket bracket(*this);
    QPainterPath path;
    bool first = true;
    for (const OVLineSegment& segment : segments) {
        // The points form one continuous path: a segment's end is joined to the next one's start,
        // even where they differ, and the last point to the first. The segments (0,0)-(10,0) and
        // (10,0)-(10,10) thus come out as a closed triangle.
        for (const OVGenericPoint<int>& point : {segment.first, segment.second}) {
            const QPointF scaled(ScaleCoordinate(point.mX), ScaleCoordinate(point.mY));
            if (first)
                path.moveTo(scaled);
            else
                path.lineTo(scaled);
            first = false;
        }
    }
    path.closeSubpath();
    mContext->strokePath(path, ToQPen(pen, Qt::FlatCap));
}

void OMGraphicsImp::DrawEllipse(const OVGenericRect<int>& rect, const OVPen& pen,
                                const OVBrush& brush)
{
    if (!HasContext())
        return;
    QPainterPath ellipse;
    ellipse.addEllipse(ToQRectF(ScaleRect(rect, mScale)));
    // The fill goes first, so that the inner half of the outline lies over it and is not covered.
    if (!brush.IsHollow()) {
        StBracket bracket(*this);
        mContext->fillPath(ellipse, ToQColor(brush.GetColor()));
    }
    StBracket bracket(*this);
    mContext->strokePath(ellipse, ToQPen(pen, Qt::FlatCap));
}

void OMGraphicsImp::DrawStockImage(int index, const OVGenericRect<int>& rect)
{
    if (!HasContext() || index < 0 || index >= kStockImageCount || !StockImages())
        return;
    const QImage image = StockImages()(index);
    if (image.isNull())
        return;
    StBracket bracket(*this);
    // The caller's blend mode or opacity would otherwise tint or fade the image; the bracket
    // brings them back afterwards.
    mContext->setCompositionMode(QPainter::CompositionMode_SourceOver);
    mContext->setOpacity(1.0);
    mContext->drawImage(ToQRectF(ScaleRect(rect, mScale)), image);
}

void OMGraphicsImp::DrawGraphics(const OVGraphics& source, int /*mode*/,
                                 const OVGenericRect<int>& rect)
{
    // The source must have an offscreen bitmap to copy from. Drawing an object onto itself is
    // refused, because its image would be read while it is being painted on.
    const auto* sourceImp = dynamic_cast<const OMGraphicsImp*>(source.GetImp());
    if (!HasContext() || sourceImp == nullptr || sourceImp == this)
        return;
    const QImage* image = sourceImp->GetOffscreenImage();
    if (image == nullptr)
        return;
    StBracket bracket(*this);
    // The bitmap is in device units already.
    mContext->drawImage(ToQRectF(TransformRect(rect, 1.0)), *image);
}

void OMGraphicsImp::DrawRegion(const OVRegion& region, const OVPen& pen, const OVBrush& brush)
{
    if (!HasContext())
        return;
    StBracket bracket(*this);
    // Scaled rectangles may overlap where the originals touched; adding them
    // one by one keeps the scaled region free of overlaps.
    OVRegion scaled;
    for (const OVRectObject& object : region.GetRegionArray()->GetObjects()) {
        const OVRegionRect& rect = object.GetRect();
        scaled.AddRect(ScaleRect(
            OVGenericRect<int>(static_cast<int>(rect.mX), static_cast<int>(rect.mY),
                               static_cast<int>(rect.mWidth), static_cast<int>(rect.mHeight)),
            mScale));
    }
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    for (const OVRectObject& object : scaled.GetRegionArray()->GetObjects()) {
        const OVRegionRect& rect = object.GetRect();
        path.addRect(QRectF(rect.mX, rect.mY, rect.mWidth, rect.mHeight));
    }
    if (!brush.IsHollow())
        mContext->fillPath(path, ToQColor(brush.GetColor()));
    // The outline follows the separate rectangles of the region, so lines also show where two of
    // them meet inside it.
    mContext->strokePath(path, ToQPen(pen, Qt::FlatCap));
}

// Does not test for a context, so callers must. Its own bracket keeps the antialiasing switch from
// reaching the stroke that follows.
void OMGraphicsImp::FillPhase(const OVGenericRect<int>& rect, const OVBrush& brush, bool aliased)
{
    if (brush.IsHollow())
        return;
    StBracket bracket(*this);
    if (aliased)
        mContext->setRenderHint(QPainter::Antialiasing, false);
    QPainterPath path;
    path.addRect(ToQRectF(ScaleRect(rect, mScale)));
    mContext->fillPath(path, ToQColor(brush.GetColor()));
}

void OMGraphicsImp::StrokePhase(const OVGenericRect<int>& rect, const OVPen& pen, bool aliased,
                                bool roundCaps)
{
    StBracket bracket(*this);
    if (aliased)
        mContext->setRenderHint(QPainter::Antialiasing, false);
    QPainterPath path;
    path.addRect(ToQRectF(ScaleRect(rect, mScale)));
    mContext->strokePath(path, ToQPen(pen, roundCaps ? Qt::RoundCap : Qt::FlatCap));
}

void OMGraphicsImp::DrawRect(const OVGenericRect<int>& rect, const OVPen& pen, const OVBrush& brush)
{
    if (!HasContext())
        return;
    // Crisp edges: a frame must not bleed into the pixels beside it.
    FillPhase(rect, brush, true);
    StrokePhase(rect, pen, true, false);
}

void OMGraphicsImp::DrawRoundCapRect(const OVGenericRect<int>& rect, int /*radius*/,
                                     const OVPen& pen, const OVBrush& brush)
{
    if (!HasContext())
        return;
    FillPhase(rect, brush, false);
    StrokePhase(rect, pen, false, true);
}

// Takes unscaled coordinates and applies mScale itself, so a caller holding a rect already scaled
// would have it scaled twice.
void OMGraphicsImp::FillRect(const OVGenericRect<int>& rect, const OVColor& color)
{
    if (!HasContext())
        return;
    StBracket bracket(*this);
    mContext->fillRect(ToQRectF(ScaleRect(rect, mScale)), ToQColor(color));
}

void OMGraphicsImp::DrawBevel(const OVGenericRect<int>& rect, bool /*pressed*/)
{
    if (!HasContext())
        return;
    StBracket bracket(*this);
    // The frame is put in order but not scaled: the bevel's lines stay one unit wide and one unit
    // apart whatever mScale is. Work goes from the inner rings outward, so the edges drawn later
    // cover what the earlier ones left at the border.
    const QRectF frame = ToQRectF(TransformRect(rect, 1.0));
    QPen pen(GreyLevel(0.95), 1);
    pen.setJoinStyle(Qt::MiterJoin);
    mContext->setBrush(Qt::NoBrush);
    mContext->setPen(pen);
    mContext->drawRect(frame.adjusted(2, 2, -2, -2));
    pen.setColor(GreyLevel(0.86));
    mContext->setPen(pen);
    mContext->drawRect(frame.adjusted(1, 1, -1, -1));
    pen.setColor(GreyLevel(0.54));
    mContext->setPen(pen);
    mContext->drawLine(frame.topLeft(), frame.topRight());

    // The sides darken towards the top.
    QLinearGradient gradient(frame.topLeft(), frame.bottomLeft());
    gradient.setColorAt(0.0, GreyLevel(0.65));
    gradient.setColorAt(1.0, GreyLevel(0.95));
    gradient.setSpread(QGradient::PadSpread);
    // A QRectF's right edge is left plus width, so the last column starts one before it: left 10
    // and width 20 give the strips 10 to 11 and 29 to 30.
    for (const double x : {frame.left(), frame.right() - 1}) {
        const QRectF strip(x, frame.top(), 1, frame.height());
        mContext->save();
        mContext->setClipRect(strip, Qt::IntersectClip);
        mContext->fillRect(strip, gradient);
        mContext->restore();
    }

    pen.setColor(GreyLevel(0.67));
    mContext->setPen(pen);
    mContext->drawLine(frame.bottomLeft(), frame.bottomRight());
}

void OMGraphicsImp::DrawTextAt(const std::string& text, const OVGenericPoint<int>& point,
                               const OVFontSpec& spec)
{
    if (!HasContext() || text.empty())
        return;
    StBracket bracket(*this);
    const auto font = GetGraphicsFont(spec, mScale);
    QSizeF size;
    // The largest int as width leaves no practical limit at which a line would wrap. Unlike the
    // methods that take a rect, this one paints no background and sets no clip.
    const auto layout =
        LayOutText(ToLayoutText(text), *font, std::numeric_limits<int>::max(), kAlignLeft, size);
    mContext->setPen(ToQColor(spec.GetTextColor()));
    DrawLaidOutText(*mContext, *layout, *font,
                    QPointF(ScaleCoordinate(point.mX), ScaleCoordinate(point.mY)));
}

void OMGraphicsImp::DrawTextInRect(const std::string& text, const OVGenericRect<int>& rect,
                                   int alignment, const OVFontSpec& spec)
{
    if (!HasContext() || text.empty())
        return;
    StBracket bracket(*this);
    OVGenericRect<int> area = TransformRect(rect, 1.0);
    // A line of text needs more room than its point size.
    if (area.mHeight < kSmallTextRectHeight) {
        // The added room goes on top and the bottom edge stays: a height of 12 gives 3 more, so
        // the area starts 3 higher and is 15 high.
        const int extra = area.mHeight / 4;
        area.mHeight += extra;
        area.mY -= extra;
    }
    DrawTextInArea(text, area, alignment, spec);
}

void OMGraphicsImp::DrawTextLine(const std::string& text, const OVGenericRect<int>& box,
                                 int alignment, const OVFontSpec& spec)
{
    if (!HasContext() || text.empty())
        return;
    StBracket bracket(*this);
    DrawTextInArea(text, TransformRect(box, 1.0), alignment, spec);
}

// Takes an area not yet scaled. The clip and pen set here stay on the painter, so the caller must
// hold a bracket around the call.
void OMGraphicsImp::DrawTextInArea(const std::string& text, const OVGenericRect<int>& area,
                                   int alignment, const OVFontSpec& spec)
{
    if (HasBackground(spec)) {
        // MeasureText answers in device units, while FillRect scales what it gets, so the scale is
        // taken out first: at scale 2 a text 100 units wide gives 50, which FillRect paints 100
        // wide. The background ends with the text or the area, whichever is narrower.
        const int textWidth = static_cast<int>(MeasureText(text, spec).mWidth / mScale);
        FillRect(
            OVGenericRect<int>(area.mX, area.mY, std::min(textWidth, area.mWidth), area.mHeight),
            spec.GetBackColor());
    }
    const OVGenericRect<int> device = ScaleRect(area, mScale);
    const auto font = GetGraphicsFont(spec, mScale);
    QSizeF size;
    // The font is at mScale, so the width to wrap in must be the scaled one as well.
    const auto layout = LayOutText(ToLayoutText(text), *font, device.mWidth, alignment, size);
    mContext->setClipRect(ToQRectF(device), Qt::IntersectClip);
    mContext->setPen(ToQColor(spec.GetTextColor()));
    DrawLaidOutText(*mContext, *layout, *font, QPointF(device.mX, device.mY));
}

void OMGraphicsImp::DrawRotatedText(const std::string& text, const OVGenericRect<int>& rect,
                                    int alignment, const OVFontSpec& spec, double degrees)
{
    if (!HasContext() || text.empty())
        return;
    StBracket bracket(*this);
    // The background is painted before the painter is turned, so it fills the upright rect and
    // does not follow the text.
    if (HasBackground(spec))
        FillRect(rect, spec.GetBackColor());
    const OVGenericRect<int> device = ScaleRect(rect, mScale);
    const auto font = GetGraphicsFont(spec, mScale);
    QSizeF size;
    const auto layout = LayOutText(ToLayoutText(text), *font, device.mWidth, alignment, size);
    // The pivot is the rect's bottom left corner; at 0 degrees the text sits
    // on the rect's bottom edge.
    mContext->translate(device.mX, device.mY + device.mHeight);
    // Qt turns clockwise for positive angles while y runs down, so the sign is changed to make
    // positive degrees turn counterclockwise: 90 makes the text read upward.
    mContext->rotate(-degrees);
    mContext->setPen(ToQColor(spec.GetTextColor()));
    // The pivot is now the origin; starting one text height above it puts the bottom of the text
    // on the pivot line.
    DrawLaidOutText(*mContext, *layout, *font, QPointF(0, -size.height()));
}

OVGenericRect<int> OMGraphicsImp::GetClipRect()
{
    if (!HasContext())
        return OVGenericRect<int>();
    StBracket bracket(*this);
    QRectF clip;
    if (mContext->hasClipping()) {
        clip = mContext->clipBoundingRect();
    } else {
        const QPaintDevice* device = mContext->device();
        // Without a clip the whole device is the answer. It is mapped back through the inverse
        // transform to be in the same coordinates as a clip's bounds.
        clip = mContext->worldTransform().inverted().mapRect(
            QRectF(0, 0, device->width(), device->height()));
    }
    // The values are cut to ints before the scale is taken out: at scale 2 a clip width of 300.7
    // becomes 300 and is returned as 150.
    const OVGenericRect<int> truncated(static_cast<int>(clip.x()), static_cast<int>(clip.y()),
                                       static_cast<int>(clip.width()),
                                       static_cast<int>(clip.height()));
    return UnscaleRect(truncated, mScale);
}

OVFontMetrics OMGraphicsImp::GetFontMetrics(const OVFontSpec& spec)
{
    // Taken at scale 1.0, so the metrics need no context and do not change with SetScale.
    const auto font = GetGraphicsFont(spec, 1.0);
    // Adding a half and cutting rounds to the nearest int for values not below zero: 11.6 gives
    // 12.
    const auto round = [](double value) { return static_cast<int>(value + 0.5); };
    OVFontMetrics metrics;
    metrics.mAscent = round(font->ToDevice(font->mMetrics.ascent()));
    metrics.mDescent = round(font->ToDevice(font->mMetrics.descent()));
    metrics.mLeading = round(font->ToDevice(font->mMetrics.leading()));
    return metrics;
}

OVGenericPoint<int> OMGraphicsImp::GetOrigin()
{
    return mOrigin;
}

int OMGraphicsImp::GetScale()
{
    return static_cast<int>(1000 * mScale);
}

void OMGraphicsImp::SetClipRegion(const OVRegion& region)
{
    mClipRegion = region;
}

void OMGraphicsImp::SetOrigin(const OVGenericPoint<int>& point)
{
    // A locked origin is not even recorded: mOrigin keeps its old value too.
    if (sOriginLocked)
        return;
    mOrigin = point;
    if (!HasContext())
        return;
    // The step is measured from the painter's own transform and not from mOrigin, because
    // RestoreState brings back the transform but leaves mOrigin as it is. Setting the same origin
    // twice therefore moves nothing the second time.
    const QTransform transform = mContext->worldTransform();
    double dy = point.mY - transform.dy();
    // In a context turned upside down, y runs the other way.
    if (transform.m22() < 0)
        dy *= transform.m22();
    mContext->translate(point.mX - transform.dx(), dy);
}

void OMGraphicsImp::SetDeviceBounds(const OVGenericRect<int>& /*rect*/)
{
    // The painter knows its device's size.
}

// The scale comes in thousandths: 1000 is actual size and 1500 sets mScale to 1.5. Drawings
// already made are not affected.
void OMGraphicsImp::SetScale(int scale)
{
    // Zero or negative would fold every drawing onto the origin.
    if (scale > 0)
        mScale = scale / 1000.0;
}

void OMGraphicsImp::SaveState()
{
    // The depth rises even without a context, so that a matching RestoreState has something to
    // count down. The painter's state alone is saved; mScale and mOrigin are not.
    ++mSaveDepth;
    if (HasContext())
        mContext->save();
}

void OMGraphicsImp::RestoreState()
{
    // Restoring more than was saved would pop the state of the painter's
    // owner.
    if (mSaveDepth <= 0)
        return;
    if (HasContext())
        mContext->restore();
    --mSaveDepth;
}

void OMGraphicsImp::SetAntialiasing(bool antialias)
{
    if (HasContext())
        mContext->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing, antialias);
}

void OMGraphicsImp::SetFlipped(bool flipped)
{
    mFlipped = flipped;
}

OVGenericDimension<int> OMGraphicsImp::MeasureText(const std::string& text, const OVFontSpec& spec)
{
    if (!HasContext())
        return OVGenericDimension<int>();
    const auto font = GetGraphicsFont(spec, mScale);
    // The width is in device units at mScale, with the fraction cut off; DrawTextInArea relies on
    // this when it divides by the scale.
    const int width = static_cast<int>(MeasureLineWidth(ToLayoutText(text), *font));
    return OVGenericDimension<int>(width, GetFontMetrics(spec).GetHeight());
}

OVGenericDimension<int> OMGraphicsImp::MeasureTextInWidth(const std::string& text,
                                                          const OVFontSpec& spec,
                                                          const OVGenericRect<int>& rect)
{
    if (!HasContext())
        return OVGenericDimension<int>();
    const OVGenericRect<int> area = TransformRect(rect, 1.0);
    const auto font = GetGraphicsFont(spec, mScale);
    QSizeF size;
    LayOutText(ToLayoutText(text), *font, area.mWidth, kAlignLeft, size);
    // The height is capped at the rect's, so text 60 high in a rect 40 high reports 40; the width
    // is not capped.
    return OVGenericDimension<int>(static_cast<int>(size.width()),
                                   std::min(area.mHeight, static_cast<int>(size.height())));
}

std::string OMGraphicsImp::TruncateText(const std::string& text, int width, const OVFontSpec& spec,
                                        bool /*middle*/)
{
    const auto font = GetGraphicsFont(spec, 1.0);
    // One character for each byte, so that a length in one is a length in
    // the other; line breaks only end lines.
    QString characters = StdStringToQString(text);
    characters.replace(QLatin1Char('\r'), QChar::LineSeparator);
    characters.replace(QLatin1Char('\n'), QChar::LineSeparator);
    qsizetype length = characters.size();
    // Drops characters from the end, measuring again after each one, until the rest fits; at
    // length 0 it stops without measuring.
    while (length > 0 && MeasureLineWidth(characters.left(length), *font) > width)
        --length;
    if (length == characters.size())
        return text;
    // Room for the ellipsis.
    if (length > 0)
        --length;
    // The cut is made in the original text, so line breaks in the kept part survive. If three
    // characters of Hello fit, the result is He and the ellipsis; if none fit, it is the ellipsis
    // alone.
    return text.substr(0, static_cast<std::size_t>(length)) + kEllipsis;
}

QPainter* OMGraphicsImp::GetContext() const
{
    return mContext;
}

QRectF OMGraphicsImp::GetBounds() const
{
    return mBounds;
}

// Null until CreateOffscreen has succeeded. The image still belongs to this object, and the next
// successful CreateOffscreen destroys it.
const QImage* OMGraphicsImp::GetOffscreenImage() const
{
    return mOffscreenImage.get();
}

// Resets the bookkeeping and leaves the painter as it is. With the depth at 0, RestoreState pops
// nothing until SaveState is called again.
void OMGraphicsImp::ResetDrawingState()
{
    mSaveDepth = 0;
    mScale = 1.0;
    mOrigin = OVGenericPoint<int>();
}

void OMGraphicsImp::ForceOrigin(const OVGenericPoint<int>& point)
{
    // The lock is lifted first because SetOrigin would otherwise return at once. It is set again
    // afterwards whether or not it was before, and holds for all instances until UnlockOrigin.
    sOriginLocked = false;
    SetOrigin(point);
    sOriginLocked = true;
}

void OMGraphicsImp::UnlockOrigin()
{
    sOriginLocked = false;
}

bool OMGraphicsImp::IsOriginLocked()
{
    return sOriginLocked;
}

// Replaces the source for all instances; an empty one makes DrawStockImage draw nothing.
void OMGraphicsImp::SetStockImageSource(StockImageSource source)
{
    StockImages() = std::move(source);
}
