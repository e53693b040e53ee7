#pragma once

#include "OVGraphics.h"

// A graphics made for an engine document (OVQuireFactory), a class of its own
// so that such graphics can be told apart. It adds no operations.
class OVQuireGraphics : public OVGraphics
{
public:
    // Takes ownership of the implementation, which must not be null.
    explicit OVQuireGraphics(OVGraphicsImp* imp);
    ~OVQuireGraphics() override;

    OVQuireGraphics(const OVQuireGraphics&) = default;
    OVQuireGraphics& operator=(const OVQuireGraphics&) = default;
};
