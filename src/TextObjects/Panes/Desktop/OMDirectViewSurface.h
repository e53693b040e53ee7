#pragma once

#include "OMDrawnAreaDevice.h"
#include "OMWidgetSurface.h"

#include <QPainter>

// The paint surface of a text view without a picture of its own (the
// window's backing store keeps one already). Its one painter, which a text
// holding the surface may draw with at any time, is open on the view while
// the view paints; at any other time it is open on a device that draws
// nothing and only keeps the bounds of what was drawn, for the view to paint
// again from the text.
class OMDirectViewSurface : public OMWidgetSurface
{
public:
    explicit OMDirectViewSurface(QWidget* view);
    ~OMDirectViewSurface() override;

    OVNativeContext GetContext() const override;
    // The text view moves what it shows (OMQuireTextView::MoveShownPixels).
    bool MoveShownPixels(const OVGenericPoint<int>& from, const OVGenericPoint<int>& to,
                         int dy) override;
    bool MoveShownRows(int top, int bottom, int dy) override;
    QPainter& GetPainter() { return mPainter; }

    // Called from the view's paint event: the painter moves onto the view.
    // False, the painter staying on the device, when it cannot (the surface
    // is detached).
    bool BeginViewPaint();
    // The painter goes back to the drawn-area device.
    void EndViewPaint();

    // The bounds of what was drawn between paints since the last call.
    QRect TakeDrawnArea() { return mDevice.TakeDrawnArea(); }

private:
    OMDrawnAreaDevice mDevice;
    QPainter mPainter;
};
