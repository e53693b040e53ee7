#pragma once

#include "OVColor.h"
#include "OVFontMetrics.h"
#include "OVGenericDimension.h"
#include "OVGenericPoint.h"
#include "OVGenericRect.h"

#include <string>
#include <utility>
#include <vector>

class OVBrush;
class OVFontSpec;
class OVGraphics;
class OVPen;
class OVRegion;

// One line of a polygon: {from, to}.
using OVLineSegment = std::pair<OVGenericPoint<int>, OVGenericPoint<int>>;
using OVLineSegmentList = std::vector<OVLineSegment>;

// What a platform draws with. Coordinates are ints in the caller's units
// (points, 72 per inch) before scaling; the implementation multiplies them by
// its scale. Text is Mac OS Roman; the case style bits of a font spec are not
// applied here (OVGraphics applies them where it matters).
class OVGraphicsImp
{
public:
    OVGraphicsImp() = default;
    OVGraphicsImp(const OVGraphicsImp&) = delete;
    OVGraphicsImp& operator=(const OVGraphicsImp&) = delete;
    virtual ~OVGraphicsImp();

    // Binds the implementation to a new bitmap of the rect's width and height;
    // false when that cannot be made.
    virtual bool CreateOffscreen(const OVGenericRect<int>& rect) = 0;

    virtual void DrawLine(const OVGenericPoint<int>& from, const OVGenericPoint<int>& to,
                          const OVPen& pen) = 0;
    // Strokes one path through the end points of the segments. This default
    // draws each segment on its own.
    virtual void DrawPolygon(const OVLineSegmentList& segments, const OVPen& pen);
    // Fills the ellipse inscribed in the rect unless the brush is hollow, then
    // strokes it.
    virtual void DrawEllipse(const OVGenericRect<int>& rect, const OVPen& pen,
                             const OVBrush& brush) = 0;
    // Stock images 0 to 15 (the script-note flags and their rollover forms),
    // scaled into the rect; any other index draws nothing.
    virtual void DrawStockImage(int index, const OVGenericRect<int>& rect) = 0;
    // Copies the source's offscreen bitmap into the rect. The mode is unused.
    virtual void DrawGraphics(const OVGraphics& source, int mode,
                              const OVGenericRect<int>& rect) = 0;
    // Fills every rectangle of the region unless the brush is hollow, then
    // strokes them.
    virtual void DrawRegion(const OVRegion& region, const OVPen& pen, const OVBrush& brush) = 0;
    // Fills unless hollow, then strokes; both without antialiasing.
    virtual void DrawRect(const OVGenericRect<int>& rect, const OVPen& pen,
                          const OVBrush& brush) = 0;
    // As DrawRect with round line caps. The radius is unused.
    virtual void DrawRoundCapRect(const OVGenericRect<int>& rect, int radius, const OVPen& pen,
                                  const OVBrush& brush) = 0;
    virtual void FillRect(const OVGenericRect<int>& rect, const OVColor& color) = 0;
    // A grey bevelled frame inside the rect. The flag is unused.
    virtual void DrawBevel(const OVGenericRect<int>& rect, bool pressed) = 0;

    // One line of text whose top left is the point.
    virtual void DrawTextAt(const std::string& text, const OVGenericPoint<int>& point,
                            const OVFontSpec& spec) = 0;
    // Text wrapped in the rect with a paragraph alignment code (0 left,
    // 1 centred, 2 right, 3 justified), over the font spec's background colour.
    virtual void DrawTextInRect(const std::string& text, const OVGenericRect<int>& rect,
                                int alignment, const OVFontSpec& spec) = 0;
    // One line of text in the box of its line: the box's top is the line's
    // baseline less the font's ascent, and the text is drawn from there, not
    // given room above it as a rect lower than a line of text is. This
    // default draws it as text in the rect.
    virtual void DrawTextLine(const std::string& text, const OVGenericRect<int>& box, int alignment,
                              const OVFontSpec& spec);
    // Text turned counter-clockwise by the angle about the rect's bottom left
    // corner. This default ignores the angle.
    virtual void DrawRotatedText(const std::string& text, const OVGenericRect<int>& rect,
                                 int alignment, const OVFontSpec& spec, double degrees);

    // {left, top, right - left, bottom - top}.
    virtual OVGenericRect<int> MakeRect(int left, int top, int right, int bottom);

    // The bounding box of the current clip, in the caller's units.
    virtual OVGenericRect<int> GetClipRect() = 0;
    // The font's metrics at 100 %.
    virtual OVFontMetrics GetFontMetrics(const OVFontSpec& spec) = 0;
    virtual OVGenericPoint<int> GetOrigin() = 0;
    // In thousandths: 1000 is 100 %.
    virtual int GetScale() = 0;
    // Keeps the region as the clip region; what is drawn is not clipped by it.
    virtual void SetClipRegion(const OVRegion& region) = 0;
    // Moves the drawing origin to the point (not scaled).
    virtual void SetOrigin(const OVGenericPoint<int>& point) = 0;
    // Told the bitmap rect after CreateOffscreen.
    virtual void SetDeviceBounds(const OVGenericRect<int>& rect) = 0;
    // In thousandths: 1000 is 100 %.
    virtual void SetScale(int scale) = 0;
    // Push and pop the drawing state; these defaults do nothing.
    virtual void SaveState();
    virtual void RestoreState();
    // These defaults do nothing.
    virtual void SetAntialiasing(bool antialias);
    virtual void SetFlipped(bool flipped);

    // Width and height of one line of text.
    virtual OVGenericDimension<int> MeasureText(const std::string& text,
                                                const OVFontSpec& spec) = 0;
    // The size of the text wrapped to the rect's width, its height at most the
    // rect's height.
    virtual OVGenericDimension<int> MeasureTextInWidth(const std::string& text,
                                                       const OVFontSpec& spec,
                                                       const OVGenericRect<int>& rect) = 0;
    // The text shortened at its end, with an ellipsis, so that it fits the
    // width (caller's units at 100 %); unchanged when it fits.
    virtual std::string TruncateText(const std::string& text, int width, const OVFontSpec& spec,
                                     bool middle) = 0;
};
