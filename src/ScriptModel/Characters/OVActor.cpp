#include "OVActor.h"

#include "OVAdditionalStrings.h"
#include "OVIStream.h"
#include "OVOStream.h"
#include "OVStringResourceMgr.h"
#include "OVTextToSpeechEngine.h"

#include <algorithm>
#include <cstddef>
#include <mutex>

// A default actor's voice, chosen once for the actor and all its copies.
struct OVActor::VoiceChoice
{
    std::string mPreferredName;
    std::int32_t mGender = OVVoiceSpec::kMale;
    std::int32_t mAge = OVVoiceSpec::kAdult;
    std::once_flag mChosen;
    std::string mVoice;

    const std::string& Voice()
    {
        std::call_once(mChosen, [this] {
            if (OVTextToSpeechEngine::HasInstance())
                mVoice = FindVoice(mPreferredName, mGender, mAge);
        });
        return mVoice;
    }
};

OVActor::OVActor() = default;

OVActor::OVActor(const std::string& name) : OVNameObject(name) {}

OVActor::OVActor(const std::string& name, const OVVoiceSpec& voice)
    : OVNameObject(name), mVoice(voice)
{}

OVActor::~OVActor() = default;

void OVActor::Read(OVIStream& stream)
{
    OVNameObject::Read(stream);
    mVoiceChoice.reset();
    stream.ReadObject(mVoice);
}

void OVActor::Write(OVOStream& stream)
{
    OVNameObject::Write(stream);
    OVVoiceSpec voice = GetVoiceSpec();
    stream.WriteObject(voice);
}

OVVoiceSpec OVActor::GetVoiceSpec() const
{
    if (!mVoiceChoice)
        return mVoice;
    OVVoiceSpec voice = mVoice;
    voice.SetVoices(mVoiceChoice->Voice(), mVoice.GetWindowsVoice());
    return voice;
}

void OVActor::SetVoiceSpec(const OVVoiceSpec& voice)
{
    mVoice = voice;
    mVoiceChoice.reset();
}

namespace {

// The default actors, in their order. Genders and ages are the speech
// engine's levels (OVVoiceSpec): the men and women are adults, the boy and
// the girls youths, the elders old.
struct DefaultActor
{
    const OVStringResourceID& mName;
    const OVStringResourceID& mPreferredVoice;
    std::int32_t mGender;
    std::int32_t mAge;
    const char* mWindowsVoice;
    std::int32_t mRate;
    std::int32_t mPitch;
};

constexpr std::int32_t kFemale = 1;
constexpr std::int32_t kYouth = 1;
constexpr std::int32_t kOld = 3;

// Voices of the other platform, kept with each default actor so that a file
// written here reads the same there.
constexpr const char* kMSSam =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\MSSam";
constexpr const char* kMSMike =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\MSMike";
constexpr const char* kMSMary =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\MSMary";

} // namespace

std::string OVActor::FindVoice(const std::string& name, std::int32_t gender, std::int32_t age)
{
    const OVTextToSpeechEngine* engine = OVTextToSpeechEngine::Instance();
    const std::vector<std::string> voices =
        engine->GetVoices(OVVoiceSpec::kAllGenders, OVVoiceSpec::kAllAges);
    if (voices.empty())
        return std::string();
    for (const std::string& voice : voices) {
        if (engine->GetVoiceName(voice) == name)
            return voice;
    }
    // Ages nearer the wanted one first; at one distance the voice the
    // engine lists first.
    for (std::int32_t distance = 0; distance < OVVoiceSpec::kAllAges; ++distance) {
        std::vector<std::int32_t> levels{age - distance};
        if (distance > 0)
            levels.push_back(age + distance);
        std::size_t best = voices.size();
        for (const std::int32_t level : levels) {
            if (level < 0 || level >= OVVoiceSpec::kAllAges)
                continue;
            for (const std::string& voice : engine->GetVoices(gender, level)) {
                const auto at = static_cast<std::size_t>(
                    std::find(voices.begin(), voices.end(), voice) - voices.begin());
                best = std::min(best, at);
            }
        }
        if (best < voices.size())
            return voices[best];
    }
    return voices.front();
}

std::vector<OVActor> OVActor::MakeDefaultActors()
{
    // Once made, the engine counts as made even after it is gone (at the
    // end of the program): without one now there are no voices to choose.
    if (!OVTextToSpeechEngine::IsInitialized() || !OVTextToSpeechEngine::HasInstance())
        return {};
    const DefaultActor table[] = {
        {kAdditionalActor1NameStr, kAdditionalVoice1TextStr, OVVoiceSpec::kMale,
         OVVoiceSpec::kAdult, kMSMike, 2, 3},
        {kAdditionalActor2NameStr, kAdditionalVoice2TextStr, OVVoiceSpec::kMale,
         OVVoiceSpec::kAdult, kMSSam, 2, 2},
        {kAdditionalActor3NameStr, kAdditionalVoice3TextStr, kFemale, OVVoiceSpec::kAdult, kMSMary,
         2, 2},
        {kAdditionalActor4NameStr, kAdditionalVoice4TextStr, kFemale, OVVoiceSpec::kAdult, kMSMary,
         2, 2},
        {kAdditionalActor5NameStr, kAdditionalVoice5TextStr, OVVoiceSpec::kMale, kYouth, kMSMike, 2,
         3},
        {kAdditionalActor6NameStr, kAdditionalVoice6TextStr, OVVoiceSpec::kMale, kYouth, kMSMary, 2,
         1},
        {kAdditionalActor7NameStr, kAdditionalVoice6TextStr, kFemale, kYouth, kMSMary, 2, 2},
        {kAdditionalActor8NameStr, kAdditionalVoice6TextStr, kFemale, kYouth, kMSMary, 2, 3},
        {kAdditionalActor9NameStr, kAdditionalVoice7TextStr, OVVoiceSpec::kMale, kOld, kMSSam, 2,
         2},
        {kAdditionalActor10NameStr, kAdditionalVoice8TextStr, kFemale, kOld, kMSMary, 1, 2},
    };
    std::vector<OVActor> actors;
    for (const DefaultActor& row : table) {
        // The voice is chosen by name, gender and age: the stored gender and
        // age stay at the engine's defaults.
        const OVVoiceSpec voice(std::string(), row.mWindowsVoice, row.mRate, row.mPitch,
                                OVVoiceSpec::kMale, OVVoiceSpec::kAdult);
        OVActor& actor = actors.emplace_back(GetResourceString(row.mName), voice);
        actor.mVoiceChoice = std::make_shared<VoiceChoice>();
        actor.mVoiceChoice->mPreferredName = GetResourceString(row.mPreferredVoice);
        actor.mVoiceChoice->mGender = row.mGender;
        actor.mVoiceChoice->mAge = row.mAge;
    }
    return actors;
}
