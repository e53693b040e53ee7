#pragma once

#include "OVVoiceSpec.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class OVSpeechCallbackObject;
class OVTextToSpeechEngineImp;

// The one speech engine of the process: lists the installed voices, turns a
// stored voice specification into a voice of this machine and speaks a text
// with it. Its owner (the application) makes it once and deletes it at the
// end; the platform's synthesizer comes from the installed source.
class OVTextToSpeechEngine
{
public:
    // Makes the platform's synthesizer; the platform installs one at start-up.
    using ImpSource = std::function<std::unique_ptr<OVTextToSpeechEngineImp>()>;

    // Becomes the instance. Throws the std::string "More than one
    // text-to-speech object cannot be created." while another exists, and
    // OVTextToSpeechException when no synthesizer source is installed.
    OVTextToSpeechEngine();
    virtual ~OVTextToSpeechEngine();

    OVTextToSpeechEngine(const OVTextToSpeechEngine&) = delete;
    OVTextToSpeechEngine& operator=(const OVTextToSpeechEngine&) = delete;

    static void SetImpSource(ImpSource source);

    // The engine; an internal check fails when there is none.
    static OVTextToSpeechEngine* Instance();
    // An engine has been made in this process (it stays so after deletion).
    static bool IsInitialized();
    // An engine exists now (false again once it is deleted).
    static bool HasInstance();

    std::vector<std::string> GetVoices(std::int32_t gender, std::int32_t age) const;
    // The name of an installed voice; empty when no installed voice has it.
    std::string GetVoiceName(const std::string& voice) const;
    // The same, or the identifier itself when the name is empty.
    std::string GetVoiceNameOrId(const std::string& voice) const;
    // The first installed voice with that name; empty when none has it.
    std::string GetVoiceForName(const std::string& name) const;
    // The same, or the name itself when no voice has it.
    std::string GetVoiceForNameOrName(const std::string& name) const;

    bool IsSpeaking() const;
    bool IsPaused() const;
    void Pause();
    void Continue();
    // Stops speaking; no report follows for the text that was being spoken.
    void Stop();

    // The OVVoiceSpec's voice when it is installed; else the first voice
    // for (gender, age), then (gender, all ages), then (all genders, all
    // ages). Throws OVTextToSpeechException when all are empty.
    std::string ResolveVoice(const OVVoiceSpec& spec) const;
    // A copy whose voice is installed; a replaced voice comes with medium
    // rate and normal pitch, since those were chosen for the missing one.
    OVVoiceSpec ResolveVoiceSpec(const OVVoiceSpec& spec) const;

    // Speaks the text with the resolved voice, stopping any text being
    // spoken without a report; the callback is told on the main thread when
    // the text has been spoken. Throws OVTextToSpeechException when no voice
    // is installed at all.
    void Speak(const std::string& text, const OVVoiceSpec& spec,
               const std::shared_ptr<OVSpeechCallbackObject>& callback);

private:
    std::unique_ptr<OVTextToSpeechEngineImp> mImp;
};
