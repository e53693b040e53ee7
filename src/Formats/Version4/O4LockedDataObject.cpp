/*
 * Packs and reads one locked page as three numbers: the offset as a long, then level index and
 * lock level as shorts. Both levels are shorts, so swapping them in one method would go unnoticed.
 */
#include "O4LockedDataObject.h"

#include "O4Packing.h"

O4LockedDataObject::O4LockedDataObject() = default;

O4LockedDataObject::~O4LockedDataObject() = default;

void O4LockedDataObject::Pack(quire_unpack_walker* walker)
{
    O4PackLong(walker, mPosition);
    O4PackShort(walker, mLevelIndex);
    O4PackShort(walker, mLockLevel);
}

void O4LockedDataObject::Unpack(quire_unpack_walker* walker)
{
    mPosition = O4UnpackLong(walker);
    mLevelIndex = O4UnpackShort(walker);
    mLockLevel = O4UnpackShort(walker);
}

std::unique_ptr<O4PackObject> O4LockedDataObject::Clone() const
{
    return std::make_unique<O4LockedDataObject>();
}
