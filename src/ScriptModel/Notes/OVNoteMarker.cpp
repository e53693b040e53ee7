/*
 * Streams a note kind, with the base name fields first, and builds its menu title. Marker and id
 * have no keys, so Read and Write must agree on their order.
 */
#include "OVNoteMarker.h"

#include "OVIStream.h"
#include "OVOStream.h"

#include <cstdint>

OVNoteMarker::OVNoteMarker() : mMarker(0), mID(1), mColor(kColorBlack) {}

OVNoteMarker::~OVNoteMarker() = default;

void OVNoteMarker::Read(OVIStream& stream)
{
    OVNameObject::Read(stream);
    // A marker byte 0xE9 is held and written as -23; masking gives 0xE9 again and the cast
    // restores -23.
    std::int32_t marker = 0;
    stream.ReadLong(marker);
    // Only the low byte is the character, whatever a file holds above it.
    mMarker = static_cast<signed char>(marker & 0xFF);
    std::int32_t id = mID;
    stream.ReadLong(id);
    mID = id;
    ReadColor(stream, mColor);
}

void OVNoteMarker::Write(OVOStream& stream)
{
    OVNameObject::Write(stream);
    stream.WriteLong(mMarker);
    stream.WriteLong(mID);
    WriteColor(stream, mColor);
}

std::string OVNoteMarker::GetMenuTitle() const
{
    std::string title = "[";
    // Without this test a zero marker would put a NUL character inside the title.
    if (mMarker != 0)
        title += GetMarker();
    title += "] - ";
    title += mName;
    return title;
}
