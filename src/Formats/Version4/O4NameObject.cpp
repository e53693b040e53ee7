/*
 * Packs and reads a record whose one item is a text, kept in the base's mName, so GetName returns
 * what was read.
 */
#include "O4NameObject.h"

#include "O4Packing.h"

O4NameObject::O4NameObject() = default;

O4NameObject::~O4NameObject() = default;

void O4NameObject::Pack(quire_unpack_walker* walker)
{
    O4PackString(walker, mName);
}

void O4NameObject::Unpack(quire_unpack_walker* walker)
{
    O4UnpackString(walker, mName);
}

std::unique_ptr<O4PackObject> O4NameObject::Clone() const
{
    return std::make_unique<O4NameObject>();
}
