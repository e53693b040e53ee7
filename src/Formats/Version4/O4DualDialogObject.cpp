/*
 * Packs and reads a record of one long number, the position. Clone starts from position 0, ready
 * for UnpackObjectArray to fill.
 */
#include "O4DualDialogObject.h"

#include "O4Packing.h"

O4DualDialogObject::O4DualDialogObject() = default;

O4DualDialogObject::~O4DualDialogObject() = default;

void O4DualDialogObject::Pack(quire_unpack_walker* walker)
{
    O4PackLong(walker, mPosition);
}

void O4DualDialogObject::Unpack(quire_unpack_walker* walker)
{
    mPosition = O4UnpackLong(walker);
}

std::unique_ptr<O4PackObject> O4DualDialogObject::Clone() const
{
    return std::make_unique<O4DualDialogObject>();
}
