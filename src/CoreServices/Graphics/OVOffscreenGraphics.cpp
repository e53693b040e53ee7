/*
 * Gets a context holder from the platform's factory and forwards to it. The factory must be
 * installed before the first object is made.
 */
#include "OVOffscreenGraphics.h"

#include "OVAssert.h"
#include "OVOffscreenGraphicsFactory.h"
#include "OVOffscreenGraphicsImp.h"

namespace {

OVOffscreenGraphicsImp* NewHolder(OVNativeContext context)
{
    OVOffscreenGraphicsFactory* factory = OVOffscreenGraphicsFactory::Instance();
    OV_ASSERT(factory != nullptr);
    return factory->NewOffscreenGraphics(context);
}

} // namespace

// The shared pointer takes over the new holder at once and deletes it with the last copy.
OVOffscreenGraphics::OVOffscreenGraphics(OVNativeContext context) : mImp(NewHolder(context))
{
    OV_ASSERT(mImp);
}

OVNativeContext OVOffscreenGraphics::GetContext() const
{
    return mImp->GetContext();
}
