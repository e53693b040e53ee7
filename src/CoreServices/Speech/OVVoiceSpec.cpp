/*
 * Stores a voice choice, moves it to and from a stream, and translates its levels to names and
 * back. A level is an index into a fixed name table, and two shared templates do the lookup in
 * each direction. Levels are not range-checked when set or read, so a stray number is kept as it
 * is and shows up only as an empty name.
 */
#include "OVVoiceSpec.h"

#include "OVIStream.h"
#include "OVOStream.h"

#include <array>

namespace {

// Position is the stored level, so reordering or inserting names changes the meaning of saved data
// and must match the constants in the header.
const std::array<const char*, 5> kRateNames = {"Very Slow", "Slow", "Medium", "Fast", "Very Fast"};
const std::array<const char*, 5> kPitchNames = {"Very Low", "Low", "Normal", "High", "Very High"};
const std::array<const char*, 4> kGenderNames = {"Male", "Female", "Neutral", "All Genders"};
const std::array<const char*, 5> kAgeNames = {"Toddler", "Youth", "Adult", "Old", "All Ages"};

template <std::size_t N>
std::string NameOf(const std::array<const char*, N>& names, std::int32_t level)
{
    // The negative test must come first: cast to an unsigned size, -1 would become a huge value.
    if (level < 0 || static_cast<std::size_t>(level) >= N)
        return std::string();
    return names[static_cast<std::size_t>(level)];
}

// Matches the exact text, case included: among the rates "Fast" gives 3, but "fast" gives the
// fallback.
template <std::size_t N>
std::int32_t LevelOf(const std::array<const char*, N>& names, const std::string& name,
                     std::int32_t unknown)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (name == names[i])
            return static_cast<std::int32_t>(i);
    }
    return unknown;
}

} // namespace

OVVoiceSpec::OVVoiceSpec() : OVVoiceSpec("", "", kMediumRate, kNormalPitch, kMale, kAdult) {}

// The Mac voice comes first here, though the stream holds the Windows voice first; both are
// strings, so swapped arguments would still compile.
OVVoiceSpec::OVVoiceSpec(const std::string& macVoice, const std::string& windowsVoice,
                         std::int32_t rate, std::int32_t pitch, std::int32_t gender,
                         std::int32_t age)
    : mWindowsVoice(windowsVoice), mMacVoice(macVoice), mRate(rate), mPitch(pitch), mGender(gender),
      mAge(age)
{}

OVVoiceSpec::OVVoiceSpec(const std::string& macVoice, std::int32_t rate, std::int32_t pitch,
                         std::int32_t gender, std::int32_t age)
    : OVVoiceSpec(macVoice, "", rate, pitch, gender, age)
{}

OVVoiceSpec::~OVVoiceSpec() = default;

// The fields carry no keys, so this order must stay in step with Write.
void OVVoiceSpec::Read(OVIStream& stream)
{
    stream.ReadStdString(mWindowsVoice);
    stream.ReadStdString(mMacVoice);
    stream.ReadLong(mRate);
    stream.ReadLong(mPitch);
    stream.ReadLong(mGender);
    stream.ReadLong(mAge);
}

void OVVoiceSpec::Write(OVOStream& stream)
{
    stream.WriteStdString(mWindowsVoice);
    stream.WriteStdString(mMacVoice);
    stream.WriteLong(mRate);
    stream.WriteLong(mPitch);
    stream.WriteLong(mGender);
    stream.WriteLong(mAge);
}

void OVVoiceSpec::SetWindowsVoice(const std::string& voice)
{
    mWindowsVoice = voice;
}

void OVVoiceSpec::SetVoices(const std::string& macVoice, const std::string& windowsVoice)
{
    mMacVoice = macVoice;
    mWindowsVoice = windowsVoice;
}

void OVVoiceSpec::SetRate(std::int32_t rate)
{
    mRate = rate;
}

void OVVoiceSpec::SetPitch(std::int32_t pitch)
{
    mPitch = pitch;
}

void OVVoiceSpec::SetGender(std::int32_t gender)
{
    mGender = gender;
}

void OVVoiceSpec::SetAge(std::int32_t age)
{
    mAge = age;
}

std::string OVVoiceSpec::GetRateName(std::int32_t rate)
{
    return NameOf(kRateNames, rate);
}

std::int32_t OVVoiceSpec::GetRateFromName(const std::string& name)
{
    return LevelOf(kRateNames, name, kMediumRate);
}

std::string OVVoiceSpec::GetPitchName(std::int32_t pitch)
{
    return NameOf(kPitchNames, pitch);
}

std::int32_t OVVoiceSpec::GetPitchFromName(const std::string& name)
{
    return LevelOf(kPitchNames, name, kNormalPitch);
}

std::string OVVoiceSpec::GetGenderName(std::int32_t gender)
{
    return NameOf(kGenderNames, gender);
}

std::int32_t OVVoiceSpec::GetGenderFromName(const std::string& name)
{
    // The fallback is level 0 here, not the middle level used by the other tables.
    return LevelOf(kGenderNames, name, kMale);
}

std::string OVVoiceSpec::GetAgeName(std::int32_t age)
{
    return NameOf(kAgeNames, age);
}

std::int32_t OVVoiceSpec::GetAgeFromName(const std::string& name)
{
    return LevelOf(kAgeNames, name, kAdult);
}
