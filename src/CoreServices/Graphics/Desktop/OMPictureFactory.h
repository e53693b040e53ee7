#pragma once

#include "OVPictureFactory.h"

// The desktop's picture factory: every id gives an OMPicture.
class OMPictureFactory : public OVPictureFactory
{
public:
    OMPictureFactory();
    ~OMPictureFactory() override;

protected:
    OVPicture* CreatePicture(unsigned int id) override;
};
