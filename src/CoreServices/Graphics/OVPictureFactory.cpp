/*
 * Looks pictures up by id and creates them on a miss.
 */
#include "OVPictureFactory.h"

OVPictureFactory::OVPictureFactory() = default;

OVPictureFactory::~OVPictureFactory() = default;

OVPicture* OVPictureFactory::GetPicture(unsigned int id)
{
    // Searching with find tells a stored null from an id not yet requested.
    auto entry = mPictures.find(id);
    if (entry == mPictures.end())
        entry = mPictures.emplace(id, std::unique_ptr<OVPicture>(CreatePicture(id))).first;
    return entry->second.get();
}
