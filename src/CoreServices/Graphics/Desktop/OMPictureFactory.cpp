/*
 * Allocates a new OMPicture for each request and ignores the id.
 */
#include "OMPictureFactory.h"

#include "OMPicture.h"

OMPictureFactory::OMPictureFactory() = default;

OMPictureFactory::~OMPictureFactory() = default;

OVPicture* OMPictureFactory::CreatePicture(unsigned int)
{
    return new OMPicture;
}
