/*
 * Packs and unpacks a revision set as a name, a colour, two shorts and a long, in the same order
 * both ways. mKept goes through unchanged, so a record read and written again keeps its number.
 */
#include "O4RevisionObject.h"

#include "O4Packing.h"

O4RevisionObject::O4RevisionObject() = default;

O4RevisionObject::~O4RevisionObject() = default;

void O4RevisionObject::Pack(quire_unpack_walker* walker)
{
    O4PackString(walker, mName);
    O4PackColor(walker, mColor);
    O4PackShort(walker, mKept);
    O4PackShort(walker, mID);
    O4PackLong(walker, mStyle);
}

void O4RevisionObject::Unpack(quire_unpack_walker* walker)
{
    O4UnpackString(walker, mName);
    mColor = O4UnpackColor(walker);
    mKept = O4UnpackShort(walker);
    mID = O4UnpackShort(walker);
    mStyle = O4UnpackLong(walker);
}

std::unique_ptr<O4PackObject> O4RevisionObject::Clone() const
{
    return std::make_unique<O4RevisionObject>();
}
