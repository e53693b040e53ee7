#pragma once

#include "OVGraphicsImp.h"

#include <memory>
#include <string>

class OVShape;

// What the cross-platform code draws with: a handle over an implementation
// that copies share; the implementation goes with the last handle. Every
// handle has an implementation, so each call reaches one.
class OVGraphics
{
public:
    // A new implementation from the graphics factory, with no context yet.
    OVGraphics();
    // Takes ownership of the implementation, which must not be null.
    explicit OVGraphics(OVGraphicsImp* imp);
    OVGraphics(const OVGraphics& other);
    OVGraphics& operator=(const OVGraphics& other);
    virtual ~OVGraphics();

    // A graphics bound to a new offscreen bitmap of the rect's size (10 by 10
    // without a rect), for measuring text when no view is at hand; null when
    // the bitmap cannot be made.
    static std::unique_ptr<OVGraphics> CreateOffscreen();
    static std::unique_ptr<OVGraphics> CreateOffscreen(const OVGenericRect<int>& rect);

    // The implementation itself; platform code casts it to reach the context.
    OVGraphicsImp* GetImp() const { return mImp.get(); }

    virtual void SetAntialiasing(bool antialias);
    virtual void SetFlipped(bool flipped);

    void DrawLine(const OVGenericPoint<int>& from, const OVGenericPoint<int>& to, const OVPen& pen);
    void DrawPolygon(const OVLineSegmentList& segments, const OVPen& pen);
    void DrawEllipse(const OVGenericRect<int>& rect, const OVPen& pen, const OVBrush& brush);
    void DrawStockImage(int index, const OVGenericRect<int>& rect);
    void DrawGraphics(const OVGraphics& source, int mode, const OVGenericRect<int>& rect);
    void DrawRegion(const OVRegion& region, const OVPen& pen, const OVBrush& brush);
    // Draws the shape's rectangles as one region.
    void DrawShape(const OVShape& shape, const OVPen& pen, const OVBrush& brush);
    void DrawRect(const OVGenericRect<int>& rect, const OVPen& pen, const OVBrush& brush);
    void DrawRoundCapRect(const OVGenericRect<int>& rect, int radius, const OVPen& pen,
                          const OVBrush& brush);
    void FillRect(const OVGenericRect<int>& rect, const OVColor& color);
    void DrawBevel(const OVGenericRect<int>& rect, bool pressed);
    void DrawTextAt(const std::string& text, const OVGenericPoint<int>& point,
                    const OVFontSpec& spec);
    void DrawTextInRect(const std::string& text, const OVGenericRect<int>& rect, int alignment,
                        const OVFontSpec& spec);
    void DrawTextLine(const std::string& text, const OVGenericRect<int>& box, int alignment,
                      const OVFontSpec& spec);
    void DrawRotatedText(const std::string& text, const OVGenericRect<int>& rect, int alignment,
                         const OVFontSpec& spec, double degrees);
    OVGenericRect<int> MakeRect(int left, int top, int right, int bottom);
    OVGenericRect<int> GetClipRect();
    OVFontMetrics GetFontMetrics(const OVFontSpec& spec);
    OVGenericPoint<int> GetOrigin();
    int GetScale();
    void SetClipRegion(const OVRegion& region);
    void SetOrigin(const OVGenericPoint<int>& point);
    void SetDeviceBounds(const OVGenericRect<int>& rect);
    void SetScale(int scale);
    void SaveState();
    void RestoreState();

    // These three measure and cut the text as it reads with the font spec's case
    // style applied (see ApplyCaseStyle). An empty text measures 0 by 0.
    OVGenericDimension<int> MeasureText(const std::string& text, const OVFontSpec& spec);
    OVGenericDimension<int> MeasureTextInWidth(const std::string& text, const OVFontSpec& spec,
                                               const OVGenericRect<int>& rect);
    std::string TruncateText(const std::string& text, int width, const OVFontSpec& spec,
                             bool middle);

    // The text upper-cased when the font spec's style has the all-caps bit, else
    // lower-cased when it has the all-lower bit; Mac OS Roman case pairs.
    static std::string ApplyCaseStyle(const std::string& text, const OVFontSpec& spec);

    // Screen geometry, in screen coordinates, through the graphics factory.
    static OVGenericRect<int> GetScreenVisibleFrame(int index);
    // The union of every screen's frame; with the flag, 22 points shorter for
    // the menu bar.
    static OVGenericRect<int> GetDesktopBounds(bool withoutMenuBar);
    // The visible frame of the screen that a window with this frame belongs
    // to: the one it overlaps most, else the nearest one in line with it,
    // else the nearest one at all, else screen 0.
    static OVGenericRect<int> GetScreenRectForRect(const OVGenericRect<int>& rect);
    // The rect moved into the desktop below the menu bar.
    static OVGenericRect<int> PinRectToDesktop(const OVGenericRect<int>& rect);
    // The rect's size placed in the middle of the desktop below the menu bar
    // (a third of the way down with the flag), relative to the desktop's
    // origin.
    static OVGenericRect<int> CenterRectOnDesktop(const OVGenericRect<int>& rect, bool upper);
    // The rect moved (never resized) into the bounds: an edge that sticks out
    // is brought back onto the bounds' edge, the top and left edges first.
    static OVGenericRect<int> PinRectInside(const OVGenericRect<int>& rect,
                                            const OVGenericRect<int>& bounds);

private:
    OVGraphicsImp& Imp() const;

    std::shared_ptr<OVGraphicsImp> mImp;
};
