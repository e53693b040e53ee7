/*
 * Streams the header as six values in a fixed order and decides whether a reader may open the
 * document. Read takes the values as they come without judging them, so callers ask IsReadableAs
 * afterwards. Write first restamps the object through SetDefaults.
 */
#include "OVDocumentHeader.h"

#include "OVIStream.h"
#include "OVOStream.h"

OVDocumentHeader::OVDocumentHeader(bool isTemplate)
    : mIsTemplate(isTemplate), mDocumentType(kDocumentTypeUnspecified), mHighestVersion(0),
      mLowestVersion(0)
{}

OVDocumentHeader::~OVDocumentHeader() = default;

void OVDocumentHeader::Read(OVIStream& stream)
{
    // This order must match Write exactly, since no keys separate the values here.
    stream.ReadString(mMakerName);
    stream.ReadString(mApplicationName);
    stream.ReadBool(mIsTemplate);
    stream.ReadLong(mDocumentType);
    stream.ReadLong(mHighestVersion);
    stream.ReadLong(mLowestVersion);
}

void OVDocumentHeader::Write(OVOStream& stream)
{
    // The call is virtual, so a derived header stamps its own type and versions here.
    SetDefaults();
    stream.WriteString(mMakerName);
    stream.WriteString(mApplicationName);
    stream.WriteBool(mIsTemplate);
    stream.WriteLong(mDocumentType);
    stream.WriteLong(mHighestVersion);
    stream.WriteLong(mLowestVersion);
}

void OVDocumentHeader::SetDefaults()
{
    SetValues("", kDocumentTypeUnspecified, 0, 0);
}

bool OVDocumentHeader::IsReadableAs(std::int32_t documentType, std::int32_t readerVersion) const
{
    // Both version bounds are inclusive. A header with the 0 and 0 set above answers false for
    // reader version 500, because 500 exceeds the highest.
    return mDocumentType == documentType && mLowestVersion <= readerVersion &&
           readerVersion <= mHighestVersion;
}

void OVDocumentHeader::SetValues(const char* applicationName, std::int32_t documentType,
                                 std::int32_t highestVersion, std::int32_t lowestVersion)
{
    mMakerName = OVString(kMakerName);
    mApplicationName = OVString(applicationName);
    mDocumentType = documentType;
    mHighestVersion = highestVersion;
    mLowestVersion = lowestVersion;
}
