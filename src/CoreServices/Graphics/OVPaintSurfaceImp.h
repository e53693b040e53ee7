#pragma once

#include "OVGenericPoint.h"
#include "OVGenericRect.h"
#include "OVNativeHandles.h"

// Where a text or view is shown: the window and view behind it, the view's
// area, the origin of the text's drawing in the view and the display scale,
// with the point conversions between the view, its window and the screen.
// Platform surfaces derive from it; OVPaintSurface handles share one.
class OVPaintSurfaceImp
{
public:
    // Detached: no window, no view, empty bounds, zero origin, scale 1.0.
    OVPaintSurfaceImp();
    OVPaintSurfaceImp(OVNativeWindow window, OVNativeView view, const OVGenericRect<int>& bounds,
                      const OVGenericPoint<int>& origin, double scale);
    virtual ~OVPaintSurfaceImp();

    OVPaintSurfaceImp(const OVPaintSurfaceImp&) = delete;
    OVPaintSurfaceImp& operator=(const OVPaintSurfaceImp&) = delete;

    // The view area.
    virtual OVGenericRect<int> GetBounds() const;
    // The context to draw into; null when there is none.
    virtual OVNativeContext GetContext() const;
    // Whether a window shows the surface.
    virtual bool IsAttached() const;
    virtual OVGenericPoint<int> LocalToScreen(const OVGenericPoint<int>& point) const = 0;
    virtual OVGenericPoint<int> ScreenToLocal(const OVGenericPoint<int>& point) const = 0;
    virtual OVGenericPoint<int> LocalToWindow(const OVGenericPoint<int>& point) const = 0;
    virtual OVGenericPoint<int> WindowToLocal(const OVGenericPoint<int>& point) const = 0;
    // The window's frame on the screen.
    virtual OVGenericRect<int> GetWindowFrame() const = 0;
    // The text shown scrolled from `from` to `to` (document scroll
    // positions): a view that keeps what it shows moves its pixels by dy and
    // repaints only what that uncovers, and answers true. False, the default,
    // leaves the whole view for the text to draw again.
    virtual bool MoveShownPixels(const OVGenericPoint<int>& from, const OVGenericPoint<int>& to,
                                 int dy);
    // The rows from top to bottom (view pixels) moved by dy with the text
    // scrolled as it is: a view that keeps what it shows moves them and
    // answers true. False, the default, leaves them for the text to draw.
    virtual bool MoveShownRows(int top, int bottom, int dy);

    OVNativeWindow GetWindow() const { return mWindow; }
    OVNativeView GetView() const { return mView; }
    double GetScale() const { return mScale; }
    const OVGenericPoint<int>& GetOrigin() const { return mOrigin; }
    void SetOrigin(const OVGenericPoint<int>& origin) { mOrigin = origin; }

protected:
    OVNativeWindow mWindow;
    OVNativeView mView;
    OVGenericRect<int> mBounds;
    OVGenericPoint<int> mOrigin;
    double mScale;
};
