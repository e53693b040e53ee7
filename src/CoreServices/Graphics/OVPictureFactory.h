#pragma once

#include "OVAbstractSingleton.h"
#include "OVPicture.h"

#include <map>
#include <memory>

// Process-wide cache of pictures by id. Each id is created once; the factory
// owns what it made and deletes it with itself.
class OVPictureFactory : public OVAbstractSingleton<OVPictureFactory>
{
public:
    OVPictureFactory();
    ~OVPictureFactory() override;

    OVPictureFactory(const OVPictureFactory&) = delete;
    OVPictureFactory& operator=(const OVPictureFactory&) = delete;

    // The picture of the id, created on first request. A null result is kept
    // too, so an id that cannot be made is not tried again.
    virtual OVPicture* GetPicture(unsigned int id);

protected:
    // A new picture for the id, or null; the factory takes ownership.
    virtual OVPicture* CreatePicture(unsigned int id) = 0;

private:
    std::map<unsigned int, std::unique_ptr<OVPicture>> mPictures;
};
