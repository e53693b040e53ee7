#pragma once

#include "OVPaintSurfaceImp.h"

#include <functional>
#include <memory>

// A handle over a paint surface; copies share the surface. Views bind theirs
// to a text so that the text knows where it draws, compare surfaces to tell
// whether a text is shown in them, and ask them to redraw areas.
class OVPaintSurface
{
public:
    // A detached surface made by the graphics factory.
    OVPaintSurface();
    // Takes ownership of the surface, which must not be null.
    explicit OVPaintSurface(OVPaintSurfaceImp* imp);

    bool IsAttached() const;
    OVGenericRect<int> GetBounds() const;
    OVNativeContext GetContext() const;
    OVGenericPoint<int> LocalToScreen(const OVGenericPoint<int>& point) const;
    OVGenericPoint<int> ScreenToLocal(const OVGenericPoint<int>& point) const;
    OVGenericPoint<int> LocalToWindow(const OVGenericPoint<int>& point) const;
    OVGenericPoint<int> WindowToLocal(const OVGenericPoint<int>& point) const;

    OVNativeWindow GetWindow() const;
    OVNativeView GetView() const;
    double GetScale() const;
    OVGenericPoint<int> GetOrigin() const;
    // Changes the origin of every copy, since they share the surface.
    void SetOrigin(const OVGenericPoint<int>& origin);

    // Same window, view, bounds, origin and scale.
    bool operator==(const OVPaintSurface& other) const;

    // Asks the view to redraw the rect (view coordinates, not scaled) when
    // the surface is attached and has a view; otherwise does nothing.
    void Invalidate(const OVGenericRect<int>& rect) const;

    // Asks the view to move what it shows for a scroll of the text from
    // `from` to `to` by dy pixels; false when it does not, and the text must
    // draw the view again.
    bool MoveShownPixels(const OVGenericPoint<int>& from, const OVGenericPoint<int>& to,
                         int dy) const;
    // Asks the view to move the rows from top to bottom (view pixels) by dy
    // pixels, the text scrolled as it is; false when it does not, and the
    // text must draw them again.
    bool MoveShownRows(int top, int bottom, int dy) const;

    // How a view is asked to redraw a rect; the platform layer installs it.
    // Without one, Invalidate does nothing. Empty removes it.
    using ViewInvalidator = std::function<void(OVNativeView view, const OVGenericRect<int>& rect)>;
    static void SetViewInvalidator(ViewInvalidator invalidator);

private:
    std::shared_ptr<OVPaintSurfaceImp> mPaintSurfaceImp;
};
