/*
 * Adds a text to the base's record. Read and Write both handle the base part first and "Data"
 * second, and must keep the same order so that written objects can be read back.
 */
#include "OVCoreStringEmbeddedRef.h"

#include "OVNamedValue.h"

OVCoreStringEmbeddedRef::OVCoreStringEmbeddedRef(const std::string& data, const std::string& type)
    : OVCoreEmbeddedRef(type), mData(data)
{}

OVCoreStringEmbeddedRef::~OVCoreStringEmbeddedRef() = default;

void OVCoreStringEmbeddedRef::Read(OVIStream& stream)
{
    OVCoreEmbeddedRef::Read(stream);
    ReadNamedStdString(stream, "Data", mData);
}

void OVCoreStringEmbeddedRef::Write(OVOStream& stream)
{
    OVCoreEmbeddedRef::Write(stream);
    WriteNamedValue(stream, "Data", mData);
}
