/*
 * Holds and streams a window's mode, frame and visible flag. Read and Write must handle the fields
 * in the same order, because nothing in the stream names them.
 */
#include "OVWindowState.h"

#include "OVIStream.h"
#include "OVOStream.h"

OVWindowState::OVWindowState() : mMode(kUnsetMode), mVisible(false) {}

OVWindowState::OVWindowState(std::int32_t mode, const OVGenericRect<int>& location, bool visible)
    : mLocation(location), mMode(mode), mVisible(visible)
{}

OVWindowState::~OVWindowState() = default;

void OVWindowState::Read(OVIStream& stream)
{
    stream.ReadRect(mLocation);
    // The value is not checked. A mode of 1 still passes IsValid, so OVWindow::ApplyState would
    // set the frame and pass on a mode that the setters ignore.
    stream.ReadLong(mMode);
    stream.ReadBool(mVisible);
}

void OVWindowState::Write(OVOStream& stream)
{
    stream.WriteRect(mLocation);
    stream.WriteLong(mMode);
    stream.WriteBool(mVisible);
}

bool OVWindowState::operator==(const OVWindowState& other) const
{
    return mLocation == other.mLocation && mMode == other.mMode && mVisible == other.mVisible;
}
