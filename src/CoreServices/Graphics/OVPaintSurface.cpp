/*
 * Forwards the calls on a surface handle to the implementation that its copies share. Drawing
 * requests are filtered first: a detached surface is neither invalidated nor asked to move pixels.
 * Redraws go through one process-wide callback rather than the implementation, so the platform
 * layer installs it before they can have an effect.
 */
#include "OVPaintSurface.h"

#include "OVAssert.h"
#include "OVGraphicsFactory.h"

#include <utility>

namespace {

OVPaintSurface::ViewInvalidator& ViewInvalidatorSlot()
{
    // Built on first use, so it can be installed during static initialisation whatever the order
    // of the source files.
    static OVPaintSurface::ViewInvalidator sInvalidator;
    return sInvalidator;
}

OVPaintSurfaceImp* NewDetachedSurface()
{
    OVGraphicsFactory* factory = OVGraphicsFactory::Instance();
    OV_ASSERT(factory != nullptr);
    return factory->CreatePaintSurfaceImp();
}

} // namespace

// Delegates to the other constructor, so a factory that returns null meets the same assertion.
OVPaintSurface::OVPaintSurface() : OVPaintSurface(NewDetachedSurface()) {}

OVPaintSurface::OVPaintSurface(OVPaintSurfaceImp* imp) : mPaintSurfaceImp(imp)
{
    // Every handle has a surface, so no operation needs to test for one.
    OV_ASSERT(mPaintSurfaceImp);
}

bool OVPaintSurface::IsAttached() const
{
    return mPaintSurfaceImp->IsAttached();
}

OVGenericRect<int> OVPaintSurface::GetBounds() const
{
    return mPaintSurfaceImp->GetBounds();
}

OVNativeContext OVPaintSurface::GetContext() const
{
    return mPaintSurfaceImp->GetContext();
}

OVGenericPoint<int> OVPaintSurface::LocalToScreen(const OVGenericPoint<int>& point) const
{
    return mPaintSurfaceImp->LocalToScreen(point);
}

OVGenericPoint<int> OVPaintSurface::ScreenToLocal(const OVGenericPoint<int>& point) const
{
    return mPaintSurfaceImp->ScreenToLocal(point);
}

OVGenericPoint<int> OVPaintSurface::LocalToWindow(const OVGenericPoint<int>& point) const
{
    return mPaintSurfaceImp->LocalToWindow(point);
}

OVGenericPoint<int> OVPaintSurface::WindowToLocal(const OVGenericPoint<int>& point) const
{
    return mPaintSurfaceImp->WindowToLocal(point);
}

OVNativeWindow OVPaintSurface::GetWindow() const
{
    return mPaintSurfaceImp->GetWindow();
}

OVNativeView OVPaintSurface::GetView() const
{
    return mPaintSurfaceImp->GetView();
}

double OVPaintSurface::GetScale() const
{
    return mPaintSurfaceImp->GetScale();
}

OVGenericPoint<int> OVPaintSurface::GetOrigin() const
{
    return mPaintSurfaceImp->GetOrigin();
}

void OVPaintSurface::SetOrigin(const OVGenericPoint<int>& origin)
{
    mPaintSurfaceImp->SetOrigin(origin);
}

// Compares what the surfaces describe, not the pointers, so two separately made surfaces for the
// same view are equal. The drawing context is left out. Changing the origin of one of them makes
// them unequal, while copies of one handle stay equal.
bool OVPaintSurface::operator==(const OVPaintSurface& other) const
{
    const OVPaintSurfaceImp& a = *mPaintSurfaceImp;
    const OVPaintSurfaceImp& b = *other.mPaintSurfaceImp;
    return a.GetWindow() == b.GetWindow() && a.GetView() == b.GetView() &&
           a.GetBounds() == b.GetBounds() && a.GetOrigin() == b.GetOrigin() &&
           a.GetScale() == b.GetScale();
}

void OVPaintSurface::Invalidate(const OVGenericRect<int>& rect) const
{
    // Being attached depends on the window in the base implementation, so the view needs its own
    // test.
    if (!IsAttached() || GetView() == nullptr)
        return;
    // The condition tests whether a function is installed; calling an empty std::function would
    // throw std::bad_function_call.
    if (const ViewInvalidator& invalidator = ViewInvalidatorSlot())
        invalidator(GetView(), rect);
}

bool OVPaintSurface::MoveShownPixels(const OVGenericPoint<int>& from, const OVGenericPoint<int>& to,
                                     int dy) const
{
    // A detached surface answers false without asking the implementation, which tells the text to
    // draw again.
    return IsAttached() && mPaintSurfaceImp->MoveShownPixels(from, to, dy);
}

bool OVPaintSurface::MoveShownRows(int top, int bottom, int dy) const
{
    return IsAttached() && mPaintSurfaceImp->MoveShownRows(top, bottom, dy);
}

void OVPaintSurface::SetViewInvalidator(ViewInvalidator invalidator)
{
    // Replaces the callback for every surface in the process, not for one handle.
    ViewInvalidatorSlot() = std::move(invalidator);
}
