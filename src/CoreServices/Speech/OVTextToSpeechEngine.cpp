/*
 * Keeps the process's single speech engine and passes its calls to the synthesizer made by the
 * installed source. The source must be set before the engine is constructed, as the constructor
 * calls it at once. Speaking first turns the stored specification into one whose voice is
 * installed, then hands the prepared text, that specification and the callback to the synthesizer.
 */
#include "OVTextToSpeechEngine.h"

#include "OVAssert.h"
#include "OVTextToSpeechEngineImp.h"
#include "OVTextToSpeechException.h"

namespace {

OVTextToSpeechEngine* sInstance = nullptr;
// Set by the first successful construction and not cleared by the destructor, unlike sInstance.
bool sInitialized = false;
OVTextToSpeechEngine::ImpSource sImpSource;

} // namespace

OVTextToSpeechEngine::OVTextToSpeechEngine()
{
    if (sInstance)
        throw std::string("More than one text-to-speech object cannot be created.");
    if (sImpSource)
        mImp = sImpSource();
    // A source that returns null ends here too, with sInstance still null, so a later attempt can
    // succeed.
    if (!mImp)
        throw OVTextToSpeechException();
    // Set only once the synthesizer exists, so that nobody asks for an
    // engine that failed to start.
    sInitialized = true;
    sInstance = this;
}

OVTextToSpeechEngine::~OVTextToSpeechEngine()
{
    // The synthesizer lets go of the last callback as it goes, and a callback
    // that is deleted then must find no engine to talk to.
    if (sInstance == this)
        sInstance = nullptr;
    mImp.reset();
}

void OVTextToSpeechEngine::SetImpSource(ImpSource source)
{
    sImpSource = std::move(source);
}

OVTextToSpeechEngine* OVTextToSpeechEngine::Instance()
{
    if (!sInstance)
        throw OVAssert(54, __FILE__);
    return sInstance;
}

bool OVTextToSpeechEngine::IsInitialized()
{
    return sInitialized;
}

bool OVTextToSpeechEngine::HasInstance()
{
    return sInstance != nullptr;
}

std::vector<std::string> OVTextToSpeechEngine::GetVoices(std::int32_t gender,
                                                         std::int32_t age) const
{
    return mImp->GetVoices(gender, age);
}

std::string OVTextToSpeechEngine::GetVoiceName(const std::string& voice) const
{
    return mImp->GetVoiceName(voice);
}

std::string OVTextToSpeechEngine::GetVoiceNameOrId(const std::string& voice) const
{
    const std::string name = GetVoiceName(voice);
    return name.empty() ? voice : name;
}

std::string OVTextToSpeechEngine::GetVoiceForName(const std::string& name) const
{
    return mImp->FindVoiceByName(name);
}

std::string OVTextToSpeechEngine::GetVoiceForNameOrName(const std::string& name) const
{
    const std::string voice = GetVoiceForName(name);
    return voice.empty() ? name : voice;
}

bool OVTextToSpeechEngine::IsSpeaking() const
{
    return mImp->IsSpeaking();
}

bool OVTextToSpeechEngine::IsPaused() const
{
    return mImp->IsPaused();
}

void OVTextToSpeechEngine::Pause()
{
    mImp->Pause();
}

void OVTextToSpeechEngine::Continue()
{
    mImp->Continue();
}

void OVTextToSpeechEngine::Stop()
{
    mImp->Stop();
}

std::string OVTextToSpeechEngine::ResolveVoice(const OVVoiceSpec& spec) const
{
    // A voice counts as installed only if it has a non-empty name.
    if (!GetVoiceName(spec.GetMacVoice()).empty())
        return spec.GetMacVoice();
    // From narrowest to widest: gender 1 with age 0 tries (1, 0), then (1, 4), then (3, 4).
    const std::int32_t choices[][2] = {{spec.GetGender(), spec.GetAge()},
                                       {spec.GetGender(), OVVoiceSpec::kAllAges},
                                       {OVVoiceSpec::kAllGenders, OVVoiceSpec::kAllAges}};
    for (const auto& choice : choices) {
        const std::vector<std::string> voices = GetVoices(choice[0], choice[1]);
        if (!voices.empty())
            return voices.front();
    }
    throw OVTextToSpeechException();
}

OVVoiceSpec OVTextToSpeechEngine::ResolveVoiceSpec(const OVVoiceSpec& spec) const
{
    OVVoiceSpec resolved = spec;
    // The substitute is looked up as a male adult, whatever gender and age the specification
    // holds; those two fields still reach the result unchanged through the copy.
    const std::string voice = ResolveVoice(OVVoiceSpec(spec.GetMacVoice(), OVVoiceSpec::kMediumRate,
                                                       OVVoiceSpec::kNormalPitch,
                                                       OVVoiceSpec::kMale, OVVoiceSpec::kAdult));
    // A missing voice stored with rate 4 and pitch 0 comes back as the substitute with 2 and 2.
    // The Windows voice is passed through so that SetVoices does not overwrite it.
    if (voice != spec.GetMacVoice()) {
        resolved.SetVoices(voice, spec.GetWindowsVoice());
        resolved.SetRate(OVVoiceSpec::kMediumRate);
        resolved.SetPitch(OVVoiceSpec::kNormalPitch);
    }
    return resolved;
}

void OVTextToSpeechEngine::Speak(const std::string& text, const OVVoiceSpec& spec,
                                 const std::shared_ptr<OVSpeechCallbackObject>& callback)
{
    // Resolving comes first because it can throw: with no voice installed, the synthesizer is not
    // called and a text in progress goes on.
    const OVVoiceSpec resolved = ResolveVoiceSpec(spec);
    mImp->Speak(mImp->PrepareText(text), resolved, callback);
}
