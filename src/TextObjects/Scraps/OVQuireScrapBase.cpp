/*
 * Stores a scrap's kind as one long, read back the same way; a new scrap is plain.
 */
#include "OVQuireScrapBase.h"

#include "OVIStream.h"
#include "OVOStream.h"

OVQuireScrapBase::OVQuireScrapBase() : mKind(kPlainScrap) {}

OVQuireScrapBase::~OVQuireScrapBase() = default;

void OVQuireScrapBase::Read(OVIStream& stream)
{
    stream.ReadLong(mKind);
}

void OVQuireScrapBase::Write(OVOStream& stream)
{
    stream.WriteLong(mKind);
}
