/*
 * Stores the window, view, geometry and scale of a surface and supplies defaults that platform
 * classes override. By default there is no context and no pixels are moved.
 */
#include "OVPaintSurfaceImp.h"

OVPaintSurfaceImp::OVPaintSurfaceImp() : mWindow(nullptr), mView(nullptr), mScale(1.0) {}

OVPaintSurfaceImp::OVPaintSurfaceImp(OVNativeWindow window, OVNativeView view,
                                     const OVGenericRect<int>& bounds,
                                     const OVGenericPoint<int>& origin, double scale)
    : mWindow(window), mView(view), mBounds(bounds), mOrigin(origin), mScale(scale)
{}

OVPaintSurfaceImp::~OVPaintSurfaceImp() = default;

OVGenericRect<int> OVPaintSurfaceImp::GetBounds() const
{
    return mBounds;
}

OVNativeContext OVPaintSurfaceImp::GetContext() const
{
    return nullptr;
}

bool OVPaintSurfaceImp::IsAttached() const
{
    // The view plays no part, so a surface can be attached and still have a null view.
    return mWindow != nullptr;
}

bool OVPaintSurfaceImp::MoveShownPixels(const OVGenericPoint<int>&, const OVGenericPoint<int>&, int)
{
    return false;
}

bool OVPaintSurfaceImp::MoveShownRows(int, int, int)
{
    return false;
}
