/*
 * Gives the record kinds their shared name and empty defaults, so a kind that only packs or only
 * reads overrides just one side.
 */
#include "O4PackObject.h"

O4PackObject::O4PackObject() = default;

O4PackObject::~O4PackObject() = default;

void O4PackObject::SetName(const std::string& name)
{
    mName = name;
}

std::string O4PackObject::GetName() const
{
    return mName;
}

void O4PackObject::Pack(quire_unpack_walker*) {}

void O4PackObject::Unpack(quire_unpack_walker*) {}

// Each kind must override this: UnpackObjectArray fills its list with clones, and GetAs casts them
// unchecked.
std::unique_ptr<O4PackObject> O4PackObject::Clone() const
{
    return std::make_unique<O4PackObject>();
}
