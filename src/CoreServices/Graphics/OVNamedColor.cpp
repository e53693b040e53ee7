/*
 * Streams and compares a colour together with the name held by its base class. Read and Write both
 * handle the name before the colour, and that order must stay the same in the two.
 */
#include "OVNamedColor.h"

OVNamedColor::OVNamedColor() : mColor(kNoColor) {}

OVNamedColor::OVNamedColor(const OVColor& color, const std::string& name)
    : OVNameObject(name), mColor(color)
{}

// A null name becomes an empty one, since building a std::string from null is undefined.
OVNamedColor::OVNamedColor(const OVColor& color, const char* name)
    : OVNameObject(name != nullptr ? std::string(name) : std::string()), mColor(color)
{}

OVNamedColor::~OVNamedColor() = default;

void OVNamedColor::Read(OVIStream& stream)
{
    OVNameObject::Read(stream);
    ReadColor(stream, mColor);
}

void OVNamedColor::Write(OVOStream& stream)
{
    OVNameObject::Write(stream);
    WriteColor(stream, mColor);
}

bool OVNamedColor::operator==(const OVNamedColor& other) const
{
    return mName == other.mName && mColor == other.mColor;
}
