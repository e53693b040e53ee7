/*
 * Packs and reads a note marker's record: the name, then three numbers. The ID is a long between
 * two shorts, and only O4UnpackLong keeps all its 32 bits.
 */
#include "O4NoteMarker.h"

#include "O4Packing.h"

O4NoteMarker::O4NoteMarker() = default;

O4NoteMarker::~O4NoteMarker() = default;

void O4NoteMarker::Pack(quire_unpack_walker* walker)
{
    O4PackString(walker, mName);
    O4PackShort(walker, mMarker);
    O4PackLong(walker, mID);
    O4PackShort(walker, mFirst);
}

void O4NoteMarker::Unpack(quire_unpack_walker* walker)
{
    O4UnpackString(walker, mName);
    mMarker = O4UnpackShort(walker);
    mID = O4UnpackLong(walker);
    mFirst = O4UnpackShort(walker);
}

std::unique_ptr<O4PackObject> O4NoteMarker::Clone() const
{
    return std::make_unique<O4NoteMarker>();
}
