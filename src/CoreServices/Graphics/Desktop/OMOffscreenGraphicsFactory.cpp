/*
 * Wraps each context handle, which must hold a QPainter pointer, in a new OMOffscreenGraphicsImp
 * and keeps no reference to it.
 */
#include "OMOffscreenGraphicsFactory.h"

#include "OMOffscreenGraphicsImp.h"

OMOffscreenGraphicsFactory::OMOffscreenGraphicsFactory() = default;

OMOffscreenGraphicsFactory::~OMOffscreenGraphicsFactory() = default;

OVOffscreenGraphicsImp* OMOffscreenGraphicsFactory::NewOffscreenGraphics(OVNativeContext context)
{
    return new OMOffscreenGraphicsImp(static_cast<QPainter*>(context));
}
