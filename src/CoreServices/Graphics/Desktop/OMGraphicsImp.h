#pragma once

#include "OVGraphicsImp.h"
#include "OVRegion.h"

#include <QImage>
#include <QRectF>

#include <functional>
#include <memory>

class QPainter;

// The graphics implementation on a QPainter. The painter is the context; the
// caller that hands it over owns it and keeps it active while this object
// draws with it (an offscreen implementation owns its own image and painter).
// Caller coordinates are multiplied by the scale and rounded; the font sizes
// are scaled likewise, so one point is one device unit at 100 %, whatever the
// resolution of the paint device. Every primitive saves the painter's state
// before it draws and restores it after. Without a painter, or with one that
// is not active, nothing is drawn and the text measurements are 0 by 0.
class OMGraphicsImp : public OVGraphicsImp
{
public:
    // No context; empty bounds.
    OMGraphicsImp();
    // Draws with the painter (null for none) over the area of the bounds
    // (for a printed page: origin 0, 0 and the paper size in points).
    OMGraphicsImp(QPainter* painter, const QRectF& bounds);
    ~OMGraphicsImp() override;

    bool CreateOffscreen(const OVGenericRect<int>& rect) override;
    void DrawLine(const OVGenericPoint<int>& from, const OVGenericPoint<int>& to,
                  const OVPen& pen) override;
    void DrawPolygon(const OVLineSegmentList& segments, const OVPen& pen) override;
    void DrawEllipse(const OVGenericRect<int>& rect, const OVPen& pen,
                     const OVBrush& brush) override;
    void DrawStockImage(int index, const OVGenericRect<int>& rect) override;
    void DrawGraphics(const OVGraphics& source, int mode, const OVGenericRect<int>& rect) override;
    void DrawRegion(const OVRegion& region, const OVPen& pen, const OVBrush& brush) override;
    void DrawRect(const OVGenericRect<int>& rect, const OVPen& pen, const OVBrush& brush) override;
    void DrawRoundCapRect(const OVGenericRect<int>& rect, int radius, const OVPen& pen,
                          const OVBrush& brush) override;
    void FillRect(const OVGenericRect<int>& rect, const OVColor& color) override;
    void DrawBevel(const OVGenericRect<int>& rect, bool pressed) override;
    void DrawTextAt(const std::string& text, const OVGenericPoint<int>& point,
                    const OVFontSpec& spec) override;
    void DrawTextInRect(const std::string& text, const OVGenericRect<int>& rect, int alignment,
                        const OVFontSpec& spec) override;
    void DrawTextLine(const std::string& text, const OVGenericRect<int>& box, int alignment,
                      const OVFontSpec& spec) override;
    void DrawRotatedText(const std::string& text, const OVGenericRect<int>& rect, int alignment,
                         const OVFontSpec& spec, double degrees) override;
    OVGenericRect<int> GetClipRect() override;
    OVFontMetrics GetFontMetrics(const OVFontSpec& spec) override;
    OVGenericPoint<int> GetOrigin() override;
    int GetScale() override;
    void SetClipRegion(const OVRegion& region) override;
    void SetOrigin(const OVGenericPoint<int>& point) override;
    void SetDeviceBounds(const OVGenericRect<int>& rect) override;
    void SetScale(int scale) override;
    void SaveState() override;
    void RestoreState() override;
    void SetAntialiasing(bool antialias) override;
    void SetFlipped(bool flipped) override;
    OVGenericDimension<int> MeasureText(const std::string& text, const OVFontSpec& spec) override;
    OVGenericDimension<int> MeasureTextInWidth(const std::string& text, const OVFontSpec& spec,
                                               const OVGenericRect<int>& rect) override;
    std::string TruncateText(const std::string& text, int width, const OVFontSpec& spec,
                             bool middle) override;

    // The painter drawn with; null when there is none.
    virtual QPainter* GetContext() const;
    virtual QRectF GetBounds() const;

    // The bitmap that CreateOffscreen made; null otherwise.
    const QImage* GetOffscreenImage() const;
    // The clip region last given; it never clips what is drawn.
    const OVRegion& GetClipRegion() const { return mClipRegion; }
    // Kept for callers that set it; a QPainter's y axis always points down,
    // so text always reads top to bottom and the flag changes no drawing.
    bool IsFlipped() const { return mFlipped; }

    // The origin lock, shared by every implementation: while it is set,
    // SetOrigin does nothing, so that printing code cannot move a page's
    // origin. ForceOrigin sets the origin and then the lock.
    void ForceOrigin(const OVGenericPoint<int>& point);
    static void UnlockOrigin();
    static bool IsOriginLocked();

    // The rect multiplied by the scale, its far edges rounded apart so that
    // adjacent rects stay adjacent; a negative width or height comes back
    // positive with the position moved to the near edge.
    static OVGenericRect<int> ScaleRect(const OVGenericRect<int>& rect, double scale);
    // The same with division by the scale.
    static OVGenericRect<int> UnscaleRect(const OVGenericRect<int>& rect, double scale);

    // Where the stock images come from: the image for an index from 0 to 15,
    // or a null image when there is none. Empty removes the source, and
    // DrawStockImage then draws nothing.
    using StockImageSource = std::function<QImage(int index)>;
    static void SetStockImageSource(StockImageSource source);

protected:
    // For subclasses that take their painter and area from elsewhere.
    void SetContext(QPainter* painter) { mContext = painter; }
    void SetBounds(const QRectF& bounds) { mBounds = bounds; }
    // Back to the state of a new implementation: no saves open, scale 1.0,
    // origin zero.
    void ResetDrawingState();

private:
    class StBracket;

    bool HasContext() const;
    double ScaleCoordinate(int value) const;
    // The two phases of a filled and framed rect, each in its own bracket;
    // aliased switches antialiasing off for the phase.
    void FillPhase(const OVGenericRect<int>& rect, const OVBrush& brush, bool aliased);
    void StrokePhase(const OVGenericRect<int>& rect, const OVPen& pen, bool aliased,
                     bool roundCaps);
    // Text wrapped in the area (unscaled), its first line's top at the
    // area's top, over the font's background colour; inside a bracket.
    void DrawTextInArea(const std::string& text, const OVGenericRect<int>& area, int alignment,
                        const OVFontSpec& spec);

    QPainter* mContext = nullptr;
    QRectF mBounds;
    double mScale = 1.0;
    int mSaveDepth = 0;
    OVGenericPoint<int> mOrigin;
    OVRegion mClipRegion;
    bool mFlipped = true;
    // The offscreen bitmap and its painter; the painter goes first.
    std::unique_ptr<QImage> mOffscreenImage;
    std::unique_ptr<QPainter> mOffscreenPainter;
};
