/*
 * Streams the kind as one named value, under the same name in both directions.
 */
#include "OVCoreEmbeddedRef.h"

#include "OVNamedValue.h"

OVCoreEmbeddedRef::OVCoreEmbeddedRef(const std::string& type) : mType(type) {}

OVCoreEmbeddedRef::~OVCoreEmbeddedRef() = default;

void OVCoreEmbeddedRef::Read(OVIStream& stream)
{
    // Replaces the kind given to the constructor.
    ReadNamedStdString(stream, "Type", mType);
}

void OVCoreEmbeddedRef::Write(OVOStream& stream)
{
    WriteNamedValue(stream, "Type", mType);
}
