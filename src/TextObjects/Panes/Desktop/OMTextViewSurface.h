#pragma once

#include "OMWidgetSurface.h"

#include <QImage>
#include <QPainter>

// The paint surface of a text field: a back buffer the size of the field,
// with a painter open on it for as long as the surface lives, so that a text
// holding the surface can draw whenever the engine needs to. The field's
// host copies the buffer to the screen when it paints.
class OMTextViewSurface : public OMWidgetSurface
{
public:
    // A white buffer of the view's size (at least one pixel each way).
    explicit OMTextViewSurface(QWidget* view);
    ~OMTextViewSurface() override;

    OVNativeContext GetContext() const override;

    const QImage& GetImage() const { return mImage; }
    // Fills the buffer with white.
    void Clear();

private:
    QImage mImage;
    QPainter mPainter;
};
