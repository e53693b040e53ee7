/*
 * Packs and reads one deletion record as two numbers, the position before the revision. Only the
 * order tells the items apart, so Pack and Unpack must change together.
 */
#include "O4DeletionDataObject.h"

#include "O4Packing.h"

O4DeletionDataObject::O4DeletionDataObject() = default;

O4DeletionDataObject::~O4DeletionDataObject() = default;

void O4DeletionDataObject::Pack(quire_unpack_walker* walker)
{
    O4PackLong(walker, mPosition);
    O4PackShort(walker, mRevisionID);
}

void O4DeletionDataObject::Unpack(quire_unpack_walker* walker)
{
    mPosition = O4UnpackLong(walker);
    mRevisionID = O4UnpackShort(walker);
}

std::unique_ptr<O4PackObject> O4DeletionDataObject::Clone() const
{
    return std::make_unique<O4DeletionDataObject>();
}
