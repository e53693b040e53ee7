#include "OVActor.h"

#include "OVIStream.h"
#include "OVOStream.h"

OVActor::OVActor() = default;

OVActor::OVActor(const std::string& name) : OVNameObject(name) {}

OVActor::OVActor(const std::string& name, const OVVoiceSpec& voice)
    : OVNameObject(name), mVoice(voice)
{}

OVActor::~OVActor() = default;

void OVActor::Read(OVIStream& stream)
{
    OVNameObject::Read(stream);
    stream.ReadObject(mVoice);
}

void OVActor::Write(OVOStream& stream)
{
    OVNameObject::Write(stream);
    stream.WriteObject(mVoice);
}
