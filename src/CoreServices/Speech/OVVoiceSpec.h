#pragma once

#include "OVStreamObject.h"

#include <cstdint>
#include <string>

// One stored choice of synthetic voice: the voice for each platform, and the
// rate, pitch, gender and age levels. Each level has a name, used by the XML
// format and the dialogs.
class OVVoiceSpec : public OVStreamObject
{
public:
    static constexpr std::int32_t kMediumRate = 2;
    static constexpr std::int32_t kNormalPitch = 2;
    static constexpr std::int32_t kMale = 0;
    static constexpr std::int32_t kAllGenders = 3;
    static constexpr std::int32_t kAdult = 2;
    static constexpr std::int32_t kAllAges = 4;

    // No voice, medium rate, normal pitch, male, adult.
    OVVoiceSpec();
    OVVoiceSpec(const std::string& macVoice, const std::string& windowsVoice, std::int32_t rate,
                std::int32_t pitch, std::int32_t gender, std::int32_t age);
    // With no Windows voice.
    OVVoiceSpec(const std::string& macVoice, std::int32_t rate, std::int32_t pitch,
                std::int32_t gender, std::int32_t age);
    OVVoiceSpec(const OVVoiceSpec&) = default;
    OVVoiceSpec& operator=(const OVVoiceSpec&) = default;
    ~OVVoiceSpec() override;

    // No keys: the Windows voice, the Mac voice, then rate, pitch, gender and
    // age as 32-bit integers.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    // The identifier of this machine's voice (the speech engine's voice key).
    std::string GetMacVoice() const { return mMacVoice; }
    // Carried for files written elsewhere; it does not choose a voice here.
    std::string GetWindowsVoice() const { return mWindowsVoice; }
    void SetWindowsVoice(const std::string& voice);
    void SetVoices(const std::string& macVoice, const std::string& windowsVoice);

    std::int32_t GetRate() const { return mRate; }
    void SetRate(std::int32_t rate);
    std::int32_t GetPitch() const { return mPitch; }
    void SetPitch(std::int32_t pitch);
    std::int32_t GetGender() const { return mGender; }
    void SetGender(std::int32_t gender);
    std::int32_t GetAge() const { return mAge; }
    void SetAge(std::int32_t age);

    // Level names: "Very Slow" ... "Very Fast", "Very Low" ... "Very High",
    // "Male", "Female", "Neutral", "All Genders", "Toddler" ... "All Ages". A
    // level outside the table has the empty name; a name outside the table
    // gives the middle level (2), or male for a gender.
    static std::string GetRateName(std::int32_t rate);
    static std::int32_t GetRateFromName(const std::string& name);
    static std::string GetPitchName(std::int32_t pitch);
    static std::int32_t GetPitchFromName(const std::string& name);
    static std::string GetGenderName(std::int32_t gender);
    static std::int32_t GetGenderFromName(const std::string& name);
    static std::string GetAgeName(std::int32_t age);
    static std::int32_t GetAgeFromName(const std::string& name);

private:
    std::string mWindowsVoice;
    std::string mMacVoice;
    std::int32_t mRate;
    std::int32_t mPitch;
    std::int32_t mGender;
    std::int32_t mAge;
};
