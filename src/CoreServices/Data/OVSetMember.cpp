/*
 * Streams a name and then its flag by position alone, so Read and Write must keep the same order.
 */
#include "OVSetMember.h"

#include "OVIStream.h"
#include "OVOStream.h"

OVSetMember::OVSetMember() : mFlag(true) {}

OVSetMember::OVSetMember(const std::string& name, bool flag) : mName(name), mFlag(flag) {}

OVSetMember::~OVSetMember() = default;

void OVSetMember::Read(OVIStream& stream)
{
    stream.ReadStdString(mName);
    stream.ReadBool(mFlag);
}

void OVSetMember::Write(OVOStream& stream)
{
    stream.WriteStdString(mName);
    stream.WriteBool(mFlag);
}
