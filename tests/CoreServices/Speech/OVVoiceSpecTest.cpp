/*
 * Checks the voice settings record: its defaults, its byte layout in a stream, its setters and the
 * tables between level numbers and names. Constructors take the Mac voice before the Windows
 * voice, but the stream holds them the other way round. The level numbers are both what is stored
 * and what the name tables go by, so reordering a table would change the meaning of stored
 * records.
 */
#include "OVVoiceSpec.h"
#include "OVIStream.h"
#include "OVMemObject.h"
#include "OVOStream.h"

#include "StreamTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Compares the six settings one by one, so a failure names the one that differs. The object ID is
// left out.
void ExpectSame(const OVVoiceSpec& actual, const OVVoiceSpec& expected)
{
    EXPECT_EQ(actual.GetMacVoice(), expected.GetMacVoice());
    EXPECT_EQ(actual.GetWindowsVoice(), expected.GetWindowsVoice());
    EXPECT_EQ(actual.GetRate(), expected.GetRate());
    EXPECT_EQ(actual.GetPitch(), expected.GetPitch());
    EXPECT_EQ(actual.GetGender(), expected.GetGender());
    EXPECT_EQ(actual.GetAge(), expected.GetAge());
}

} // namespace

TEST(OVVoiceSpecTest, DefaultIsNoVoiceMediumNormalMaleAdult)
{
    const OVVoiceSpec spec;
    ExpectSame(spec, OVVoiceSpec("", "", 2, 2, 0, 2));
    EXPECT_EQ(spec.GetObjectID(), -1);

    // The short form leaves the Windows voice empty.
    ExpectSame(OVVoiceSpec("mac", 4, 0, 1, 3), OVVoiceSpec("mac", "", 4, 0, 1, 3));
}

TEST(OVVoiceSpecTest, StoredWithoutKeysVoicesFirst)
{
    // Each voice is stored as a four-byte length and its characters without padding, each level as
    // a four-byte big-endian number: 8 bytes for WinV, 6 for MV and 16 for the levels make 30.
    OVVoiceSpec spec("MV", "WinV", 4, 1, 3, 0);
    OVMemObject memory(0, 256);
    {
        OVOStream writer(memory);
        spec.Write(writer);
    }
    // Windows voice, Mac voice, then rate, pitch, gender and age.
    EXPECT_EQ(BytesOf(memory), Hex("00000004 57696E56 00000002 4D56 00000004 00000001 "
                                   "00000003 00000000"));

    memory.SetPosition(0);
    // Voices, rate, pitch and gender start out different from spec, so a value that Read failed to
    // replace would show.
    OVVoiceSpec read("old", "old", 0, 0, 0, 0);
    OVIStream reader(memory);
    read.Read(reader);
    ExpectSame(read, spec);
}

TEST(OVVoiceSpecTest, VoicesAndLevelsCanBeSet)
{
    OVVoiceSpec spec;
    spec.SetVoices("mac", "win");
    // Changes the Windows voice alone; the Mac voice from SetVoices stays.
    spec.SetWindowsVoice("win2");
    spec.SetRate(0);
    spec.SetPitch(4);
    spec.SetGender(1);
    spec.SetAge(3);
    ExpectSame(spec, OVVoiceSpec("mac", "win2", 0, 4, 1, 3));
}

TEST(OVVoiceSpecTest, LevelsHaveNames)
{
    const char* rates[] = {"Very Slow", "Slow", "Medium", "Fast", "Very Fast"};
    const char* pitches[] = {"Very Low", "Low", "Normal", "High", "Very High"};
    const char* genders[] = {"Male", "Female", "Neutral", "All Genders"};
    const char* ages[] = {"Toddler", "Youth", "Adult", "Old", "All Ages"};
    for (int level = 0; level < 5; ++level) {
        EXPECT_EQ(OVVoiceSpec::GetRateName(level), rates[level]);
        EXPECT_EQ(OVVoiceSpec::GetRateFromName(rates[level]), level);
        EXPECT_EQ(OVVoiceSpec::GetPitchName(level), pitches[level]);
        EXPECT_EQ(OVVoiceSpec::GetPitchFromName(pitches[level]), level);
        EXPECT_EQ(OVVoiceSpec::GetAgeName(level), ages[level]);
        EXPECT_EQ(OVVoiceSpec::GetAgeFromName(ages[level]), level);
    }
    // Gender has four levels, so it cannot share the loop of five.
    for (int level = 0; level < 4; ++level) {
        EXPECT_EQ(OVVoiceSpec::GetGenderName(level), genders[level]);
        EXPECT_EQ(OVVoiceSpec::GetGenderFromName(genders[level]), level);
    }
}

TEST(OVVoiceSpecTest, UnknownLevelsAndNames)
{
    EXPECT_EQ(OVVoiceSpec::GetAgeFromName("Old"), 3);
    EXPECT_EQ(OVVoiceSpec::GetGenderFromName("All Genders"), 3);
    EXPECT_EQ(OVVoiceSpec::GetRateName(4), "Very Fast");

    // A level outside its table has no name.
    EXPECT_EQ(OVVoiceSpec::GetRateName(7), "");
    // Numbers below zero are refused like those past the end, not used as an index.
    EXPECT_EQ(OVVoiceSpec::GetRateName(-1), "");
    EXPECT_EQ(OVVoiceSpec::GetPitchName(5), "");
    EXPECT_EQ(OVVoiceSpec::GetGenderName(4), "");
    EXPECT_EQ(OVVoiceSpec::GetAgeName(5), "");

    // A name outside its table gives the middle level, or male.
    for (const char* name : {"Ancient", "", "old", "Very fast"}) {
        // Matching minds case, so "old" is not "Old". The fallback is an ordinary level: a caller
        // cannot tell an unknown age from a real "Adult", as both give 2.
        EXPECT_EQ(OVVoiceSpec::GetAgeFromName(name), 2) << name;
        EXPECT_EQ(OVVoiceSpec::GetRateFromName(name), 2) << name;
        EXPECT_EQ(OVVoiceSpec::GetPitchFromName(name), 2) << name;
        EXPECT_EQ(OVVoiceSpec::GetGenderFromName(name), 0) << name;
    }
}
