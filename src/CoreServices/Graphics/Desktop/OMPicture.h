#pragma once

#include "OVPicture.h"

// The desktop's picture: it has no content, so it has no size and draws
// nothing. The program's images are drawn as stock images of the graphics.
class OMPicture : public OVPicture
{
public:
    OMPicture();
    ~OMPicture() override;

    OVGenericDimension<int> GetSize() const override;
    void Draw(OVGraphics& graphics, const OVGenericRect<int>& rect) const override;
};
