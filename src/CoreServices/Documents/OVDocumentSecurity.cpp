/*
 * Streams the secure flag as one bool. Having no key, it must be read at the same position it was
 * written.
 */
#include "OVDocumentSecurity.h"

#include "OVIStream.h"
#include "OVOStream.h"

OVDocumentSecurity::OVDocumentSecurity() : mIsSecure(false) {}

OVDocumentSecurity::~OVDocumentSecurity() = default;

void OVDocumentSecurity::Read(OVIStream& stream)
{
    stream.ReadBool(mIsSecure);
}

void OVDocumentSecurity::Write(OVOStream& stream)
{
    stream.WriteBool(mIsSecure);
}
