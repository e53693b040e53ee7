/*
 * Answers voice lookups from a list of identifier and name pairs handed over at construction. Both
 * directions scan that list from the front and give an empty string when nothing matches. The
 * playback calls do nothing, so the state queries stay false even after Speak.
 */
#pragma once

#include "OVSpeechCallbackObject.h"
#include "OVTextToSpeechEngine.h"
#include "OVTextToSpeechEngineImp.h"
#include "OVVoiceSpec.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// A synthesizer with a fixed set of voices, keyed by identifier, for the
// tests of the actors and cast sections.
class StandInVoices : public OVTextToSpeechEngineImp
{
public:
    // Identifier -> display name, in the engine's order.
    explicit StandInVoices(std::vector<std::pair<std::string, std::string>> voices)
        : mVoices(std::move(voices))
    {}

    std::vector<std::string> GetVoices(int, int) const override
    {
        std::vector<std::string> keys;
        for (const auto& voice : mVoices)
            keys.push_back(voice.first);
        return keys;
    }
    std::string GetVoiceName(const std::string& voice) const override
    {
        for (const auto& [key, name] : mVoices) {
            if (key == voice)
                return name;
        }
        return std::string();
    }
    std::string FindVoiceByName(const std::string& name) const override
    {
        // Names need not be unique: with {"a", "Kim"} and {"b", "Kim"} the first pair wins and "a"
        // is returned.
        for (const auto& [key, voiceName] : mVoices) {
            if (voiceName == name)
                return key;
        }
        return std::string();
    }
    void Speak(const std::string&, const OVVoiceSpec&,
               const std::shared_ptr<OVSpeechCallbackObject>&) override
    {}
    int Pause() override { return 0; }
    int Continue() override { return 0; }
    void Stop() override {}
    bool IsPaused() const override { return false; }
    bool IsSpeaking() const override { return false; }

private:
    // A vector, since a map would sort by identifier and lose the order that GetVoices returns.
    std::vector<std::pair<std::string, std::string>> mVoices;
};
