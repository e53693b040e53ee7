/*
 * Streams a block's offset as a single number.
 */
#include "OVDualDialogueObject.h"

#include "OVIStream.h"
#include "OVOStream.h"

#include <cstdint>

OVDualDialogueObject::OVDualDialogueObject() : mPosition(0), mAddedLength(0) {}

OVDualDialogueObject::~OVDualDialogueObject() = default;

void OVDualDialogueObject::Read(OVIStream& stream)
{
    // ReadLong fills an int32, so the offset passes through a local of that type, which starts
    // from the current value.
    std::int32_t position = mPosition;
    stream.ReadLong(position);
    mPosition = position;
}

void OVDualDialogueObject::Write(OVOStream& stream)
{
    stream.WriteLong(mPosition);
}
