#pragma once

#include "OVNativeHandles.h"

#include <memory>

class OVOffscreenGraphicsImp;

// Hands a platform drawing context that is not a window's (such as the one
// pages are drawn into) to the cross-platform code. Copies share one holder,
// deleted with the last copy.
class OVOffscreenGraphics
{
public:
    // Asks the offscreen-graphics factory for a holder of the context.
    explicit OVOffscreenGraphics(OVNativeContext context);

    OVNativeContext GetContext() const;

private:
    std::shared_ptr<OVOffscreenGraphicsImp> mImp;
};
