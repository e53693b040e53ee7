#pragma once

#include "OVGenericDimension.h"
#include "OVGenericRect.h"

class OVGraphics;

// A picture that the picture factory hands out by id.
class OVPicture
{
public:
    virtual ~OVPicture();

    virtual OVGenericDimension<int> GetSize() const = 0;
    // Draws the picture scaled into the rect.
    virtual void Draw(OVGraphics& graphics, const OVGenericRect<int>& rect) const = 0;
};
