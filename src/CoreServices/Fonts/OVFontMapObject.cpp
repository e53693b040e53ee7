/*
 * Holds one pair of family names and streams and compares it. Default construction leaves both
 * names empty, ready for Read to fill.
 */
#include "OVFontMapObject.h"

#include "OVIStream.h"
#include "OVOStream.h"

OVFontMapObject::OVFontMapObject() = default;

OVFontMapObject::OVFontMapObject(const std::string& missingFont, const std::string& replacementFont)
    : mMissingFont(missingFont), mReplacementFont(replacementFont)
{}

OVFontMapObject::~OVFontMapObject() = default;

void OVFontMapObject::Read(OVIStream& stream)
{
    // With no keys, position alone tells the names apart, so this order must match Write.
    stream.ReadStdString(mMissingFont);
    stream.ReadStdString(mReplacementFont);
}

void OVFontMapObject::Write(OVOStream& stream)
{
    stream.WriteStdString(mMissingFont);
    stream.WriteStdString(mReplacementFont);
}

bool OVFontMapObject::operator==(const OVFontMapObject& other) const
{
    // Names compare exactly, case included.
    return mMissingFont == other.mMissingFont && mReplacementFont == other.mReplacementFont;
}
