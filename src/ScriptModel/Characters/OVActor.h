#pragma once

#include "OVNameObject.h"
#include "OVVoiceSpec.h"

#include <string>

// A named synthetic voice. Characters name the actor that reads them, and the
// narrator is one too; every script keeps its own list of actors.
class OVActor : public OVNameObject
{
public:
    // No name, the default voice.
    OVActor();
    // The default voice.
    explicit OVActor(const std::string& name);
    OVActor(const std::string& name, const OVVoiceSpec& voice);
    OVActor(const OVActor&) = default;
    OVActor& operator=(const OVActor&) = default;
    ~OVActor() override;

    // The bare name, then the voice as a framed object.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    OVVoiceSpec GetVoiceSpec() const { return mVoice; }
    void SetVoiceSpec(const OVVoiceSpec& voice) { mVoice = voice; }

private:
    OVVoiceSpec mVoice;
};
