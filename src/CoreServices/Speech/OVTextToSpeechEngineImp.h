#pragma once

#include <memory>
#include <string>
#include <vector>

class OVSpeechCallbackObject;
class OVVoiceSpec;

// The platform's synthesizer behind the speech engine. Voices are named by
// keys, opaque byte strings of the platform's making; the empty key stands
// for no particular voice. Everything runs on the main thread.
class OVTextToSpeechEngineImp
{
public:
    virtual ~OVTextToSpeechEngineImp();

    // The installed voices of that gender and age, in name order; a platform
    // that does not tell voices apart by them answers every voice.
    virtual std::vector<std::string> GetVoices(int gender, int age) const = 0;
    // The voice's name; empty for a key that no installed voice has.
    virtual std::string GetVoiceName(const std::string& voice) const = 0;
    // The first voice, in name order, whose name is exactly the text; empty
    // when none is.
    virtual std::string FindVoiceByName(const std::string& name) const = 0;

    // The text as the synthesizer is to get it: lower case, with the first
    // letter of each sentence (ended by ".", "!" or "?") upper case, so that
    // words typed in capitals are not spelled out.
    virtual std::string PrepareText(const std::string& text) const;

    // Stops any text being spoken, without a report, and speaks this one
    // (its bytes up to the first zero byte) with the voice, rate and pitch of
    // the voice record. The callback, when given, is told on the main
    // thread once the text has been spoken; when the platform can give the
    // voice no channel, nothing is spoken and nothing is reported.
    virtual void Speak(const std::string& text, const OVVoiceSpec& voice,
                       const std::shared_ptr<OVSpeechCallbackObject>& callback) = 0;
    // Pauses at once; answers the platform's result code (0 for success).
    virtual int Pause() = 0;
    virtual int Continue() = 0;
    // Stops speaking; a report that is still pending is dropped.
    virtual void Stop() = 0;
    virtual bool IsPaused() const = 0;
    // Output is in progress (paused output included).
    virtual bool IsSpeaking() const = 0;
};
