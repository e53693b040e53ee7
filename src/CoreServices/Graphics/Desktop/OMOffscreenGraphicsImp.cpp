/*
 * Stores the painter pointer and hands it back unchanged as the context.
 */
#include "OMOffscreenGraphicsImp.h"

OMOffscreenGraphicsImp::OMOffscreenGraphicsImp(QPainter* painter) : mPainter(painter) {}

OMOffscreenGraphicsImp::~OMOffscreenGraphicsImp() = default;

OVNativeContext OMOffscreenGraphicsImp::GetContext() const
{
    return mPainter;
}
