/*
 * Writes the edit's name first, so a subclass that calls this Write puts its arguments after it.
 */
#include "OVBaseToken.h"

#include "OVOStream.h"

OVBaseToken::OVBaseToken(const std::string& name, bool forward) : mName(name), mForward(forward) {}

OVBaseToken::~OVBaseToken() = default;

void OVBaseToken::Read(OVIStream&) {}

void OVBaseToken::Write(OVOStream& stream)
{
    stream.WriteStdString(mName);
}
