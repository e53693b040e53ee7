#pragma once

#include "OVPaintSurfaceImp.h"

#include <QImage>
#include <QPainter>

class QWidget;

// The paint surface of one text view: a back buffer the size of the view,
// with a painter open on it for as long as the surface lives, so that a text
// holding the surface can draw whenever the engine needs to. The view copies
// the buffer to the screen when it paints.
class OMTextViewSurface : public OVPaintSurfaceImp
{
public:
    // A white buffer of the view's size (at least one pixel each way).
    explicit OMTextViewSurface(QWidget* view);
    ~OMTextViewSurface() override;

    OVNativeContext GetContext() const override;
    OVGenericPoint<int> LocalToScreen(const OVGenericPoint<int>& point) const override;
    OVGenericPoint<int> ScreenToLocal(const OVGenericPoint<int>& point) const override;
    OVGenericPoint<int> LocalToWindow(const OVGenericPoint<int>& point) const override;
    OVGenericPoint<int> WindowToLocal(const OVGenericPoint<int>& point) const override;
    OVGenericRect<int> GetWindowFrame() const override;

    const QImage& GetImage() const { return mImage; }
    // Fills the buffer with white.
    void Clear();

    // Cuts the surface from its view when the view goes: a text may keep the
    // surface after that, and must then neither reach the view nor take the
    // surface for one that a window shows. The buffer stays for it.
    void Detach();

private:
    QWidget* View() const;

    QImage mImage;
    QPainter mPainter;
};
