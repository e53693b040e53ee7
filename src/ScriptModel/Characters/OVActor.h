#pragma once

#include "OVNameObject.h"
#include "OVVoiceSpec.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

    // The installed voice of that name; else the installed voice of the
    // gender nearest in age (engine levels, OVVoiceSpec), the earlier one on
    // a tie; else the first installed voice. Empty when none is installed.
    static std::string FindVoice(const std::string& name, std::int32_t gender, std::int32_t age);
    // The ten actors a new script starts with, each with the installed voice
    // nearest its preferred one; empty while there is no speech engine
    // (none made yet, or the one made already deleted). The voices are
    // chosen when first asked for (GetVoiceSpec, Write): choosing lists the
    // installed voices, which loads every synthesizer, and most scripts get
    // the actors of the file they are read from instead. Copies share the
    // choice; without an engine by then the voice stays empty.
    static std::vector<OVActor> MakeDefaultActors();

    OVVoiceSpec GetVoiceSpec() const;
    void SetVoiceSpec(const OVVoiceSpec& voice);

private:
    struct VoiceChoice;

    OVVoiceSpec mVoice;
    // Set while the voice of mVoice is still to be chosen.
    std::shared_ptr<VoiceChoice> mVoiceChoice;
};
