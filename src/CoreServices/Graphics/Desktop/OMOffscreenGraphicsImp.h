#pragma once

#include "OVOffscreenGraphicsImp.h"

class QPainter;

// Holds the painter of an offscreen drawing (an image or a printed page). It
// does not own the painter: whoever began painting ends it.
class OMOffscreenGraphicsImp : public OVOffscreenGraphicsImp
{
public:
    explicit OMOffscreenGraphicsImp(QPainter* painter);
    ~OMOffscreenGraphicsImp() override;

    // The painter, as the cross-platform handle.
    OVNativeContext GetContext() const override;
    QPainter* GetPainter() const { return mPainter; }

private:
    QPainter* mPainter;
};
