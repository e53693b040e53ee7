/*
 * Reports a default-constructed size and ignores requests to draw.
 */
#include "OMPicture.h"

OMPicture::OMPicture() = default;

OMPicture::~OMPicture() = default;

OVGenericDimension<int> OMPicture::GetSize() const
{
    return {};
}

void OMPicture::Draw(OVGraphics&, const OVGenericRect<int>&) const {}
