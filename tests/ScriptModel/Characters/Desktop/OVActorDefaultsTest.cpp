/*
 * Tests which actors exist by default and how a speech voice is found for each by name, gender and
 * age. The fixture installs the string resources, and StartEngine then makes a speech engine over
 * StandInImp, which answers from mVoices. A test therefore fills mVoices first and starts the
 * engine second. mVoices also counts the listings asked for, which shows that a default actor's
 * voice is chosen on first use and shared with its copies.
 */
#include "OVActor.h"

#include "OMCBundle.h"
#include "OMCorePlatform.h"
#include "OVAdditionalStrings.h"
#include "OVIDataStream.h"
#include "OVMemObject.h"
#include "OVODataStream.h"
#include "OVSpeechCallbackObject.h"
#include "OVStringResourceMgr.h"
#include "OVTestApp.h"
#include "OVTextToSpeechEngine.h"
#include "OVVoiceSpec.h"
#include "StandInSpeechImp.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The default actors and the choice of their voices, over a stand-in
// synthesizer whose voices say their gender and age.

namespace {

struct Voices
{
    // In the engine's order.
    std::vector<std::string> mAll;
    // Voice key -> name.
    std::map<std::string, std::string> mNames;
    // (gender, age) -> voices.
    std::map<std::pair<int, int>, std::vector<std::string>> mByGenderAndAge;
    // How often the engine was asked for its voices.
    int mListings = 0;
};

class StandInImp : public StandInSpeechImp
{
public:
    // The keys and names are copied here, while GetVoices reads mVoices at each call. A name added
    // later would not be seen.
    explicit StandInImp(Voices& voices) : StandInSpeechImp(Named(voices)), mVoices(voices) {}

    std::vector<std::string> GetVoices(int gender, int age) const override
    {
        // The method is const, but the count belongs to the fixture and is reached through a
        // reference, so it can still be raised.
        ++mVoices.mListings;
        // The full list needs both wildcards; a single one goes to the map like an ordinary value
        // and finds nothing unless a test has entered it.
        if (gender == OVVoiceSpec::kAllGenders && age == OVVoiceSpec::kAllAges)
            return mVoices.mAll;
        const auto found = mVoices.mByGenderAndAge.find({gender, age});
        return found == mVoices.mByGenderAndAge.end() ? std::vector<std::string>() : found->second;
    }

private:
    static std::vector<Voice> Named(const Voices& voices)
    {
        std::vector<Voice> named;
        for (const std::string& voice : voices.mAll) {
            const auto found = voices.mNames.find(voice);
            // A voice without an entry in mNames is still listed, with an empty name.
            named.emplace_back(voice, found == voices.mNames.end() ? std::string() : found->second);
        }
        return named;
    }

    // Owned by the fixture, which drops the engine before its members go.
    Voices& mVoices;
};

class OVActorDefaultsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The resource path and the platform are in place before the string manager is made, and
        // TearDown takes them away in the reverse order.
        OMCBundle::SetMainBundlePath(ORVANE_SHIPPED_RESOURCES_DIR);
        OMCorePlatform::Install();
        mStrings = std::make_unique<OVStringResourceMgr>();
    }
    void TearDown() override
    {
        mEngine.reset();
        // The source holds a pointer to this fixture, so it must not stay installed once the test
        // is over.
        OVTextToSpeechEngine::SetImpSource(nullptr);
        mStrings.reset();
        OMCorePlatform::Remove();
        OMCBundle::SetMainBundlePath(std::string());
    }

    void StartEngine()
    {
        // Has to precede the engine, which gets its implementation from this source.
        OVTextToSpeechEngine::SetImpSource(
            [this] { return std::make_unique<StandInImp>(mVoices); });
        mEngine = std::make_unique<OVTextToSpeechEngine>();
    }

    // Writing an actor asks the application for the stream signature.
    std::unique_ptr<OVTestApp> mApp = std::make_unique<OVTestApp>();
    Voices mVoices;
    std::unique_ptr<OVStringResourceMgr> mStrings;
    std::unique_ptr<OVTextToSpeechEngine> mEngine;
};

constexpr int kMale = OVVoiceSpec::kMale;
constexpr int kFemale = 1;
constexpr int kNeutral = 2;
// The ages are consecutive steps, so nearness is a difference: from kYouth, both kToddler and
// kAdult are one step away.
constexpr int kToddler = 0;
constexpr int kYouth = 1;
constexpr int kAdult = OVVoiceSpec::kAdult;
constexpr int kOld = 3;

TEST_F(OVActorDefaultsTest, WithoutASpeechEngineThereAreNoDefaultActors)
{
    EXPECT_TRUE(OVActor::MakeDefaultActors().empty());
    // Also once the engine is gone again, as at the end of the program.
    StartEngine();
    mEngine.reset();
    EXPECT_TRUE(OVActor::MakeDefaultActors().empty());
}

TEST_F(OVActorDefaultsTest, FindVoiceTakesTheNameThenTheNearestAgeOfTheGenderThenTheFirst)
{
    mVoices.mAll = {"alex", "vicki", "fred", "kathy"};
    mVoices.mNames = {{"alex", "Alex"}, {"vicki", "Vicki"}, {"fred", "Fred"}, {"kathy", "Kathy"}};
    // The adult women are entered as kathy, vicki, against the order of mAll. That vicki wins the
    // tie shows that the engine's full list decides and not the order within a group.
    mVoices.mByGenderAndAge = {
        {{kFemale, kAdult}, {"kathy", "vicki"}},
        {{kFemale, kOld}, {"fred"}},
        {{kMale, kToddler}, {"fred"}},
        {{kMale, kAdult}, {"alex"}},
    };
    StartEngine();

    // For a young man, fred (toddler) and alex (adult) are each one step off, and alex comes first
    // in mAll. A young woman has only the adults one step away, so the tie between vicki and kathy
    // decides again.
    struct Case
    {
        const char* mName;
        int mGender;
        int mAge;
        const char* mExpected;
    };
    const Case cases[] = {
        // The name wins over gender and age.
        {"Kathy", kMale, kToddler, "kathy"},
        // Equally near: the voice the engine lists first.
        {"Nobody", kFemale, kAdult, "vicki"},
        {"Nobody", kFemale, kYouth, "vicki"},
        {"Nobody", kFemale, kOld, "fred"},
        // One level younger and one older are equally near.
        {"Nobody", kMale, kYouth, "alex"},
        // No voice of the gender: the first voice.
        {"Nobody", kNeutral, kAdult, "alex"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OVActor::FindVoice(c.mName, c.mGender, c.mAge), c.mExpected)
            << c.mName << " " << c.mGender << " " << c.mAge;
    }
}

TEST_F(OVActorDefaultsTest, FindVoiceAnswersNothingWithoutInstalledVoices)
{
    StartEngine();
    // With an engine but no voices, even the last resort, the first voice, has nothing to give, so
    // the key is empty.
    EXPECT_EQ(OVActor::FindVoice("Alex", kMale, kAdult), "");
}

// Registry paths of speech voice tokens. A default actor carries one as its Windows voice whatever
// voices the engine has.
const char* const kSam = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\MSSam";
const char* const kMike = "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\MSMike";
const char* const kActorMary =
    "HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Speech\\Voices\\Tokens\\MSMary";

TEST_F(OVActorDefaultsTest, WithoutVoicesTheTenDefaultActorsHaveNoMacVoice)
{
    StartEngine();
    struct Row
    {
        const OVStringResourceID& mName;
        const char* mWindowsVoice;
        int mRate;
        int mPitch;
    };
    const Row rows[] = {
        {kAdditionalActor1NameStr, kMike, 2, 3},      {kAdditionalActor2NameStr, kSam, 2, 2},
        {kAdditionalActor3NameStr, kActorMary, 2, 2}, {kAdditionalActor4NameStr, kActorMary, 2, 2},
        {kAdditionalActor5NameStr, kMike, 2, 3},      {kAdditionalActor6NameStr, kActorMary, 2, 1},
        {kAdditionalActor7NameStr, kActorMary, 2, 2}, {kAdditionalActor8NameStr, kActorMary, 2, 3},
        {kAdditionalActor9NameStr, kSam, 2, 2},       {kAdditionalActor10NameStr, kActorMary, 1, 2},
    };
    const std::vector<OVActor> actors = OVActor::MakeDefaultActors();
    // Ends the test on a different count, as the loop below would otherwise index past the rows.
    ASSERT_EQ(actors.size(), std::size(rows));
    for (std::size_t i = 0; i < actors.size(); ++i) {
        SCOPED_TRACE("actor " + std::to_string(i + 1));
        const OVVoiceSpec voice = actors[i].GetVoiceSpec();
        EXPECT_EQ(actors[i].GetName(), GetResourceString(rows[i].mName));
        // Two missing texts would compare equal above, so the name is also checked for being
        // there.
        EXPECT_FALSE(actors[i].GetName().empty());
        EXPECT_EQ(voice.GetMacVoice(), "");
        EXPECT_EQ(voice.GetWindowsVoice(), rows[i].mWindowsVoice);
        EXPECT_EQ(voice.GetRate(), rows[i].mRate);
        EXPECT_EQ(voice.GetPitch(), rows[i].mPitch);
        // The same for all ten, including the third and fourth actors, whose voice is looked for
        // among the adult women; the spec does not tell what gender was searched.
        EXPECT_EQ(voice.GetGender(), 0);
        EXPECT_EQ(voice.GetAge(), 2);
    }
}

TEST_F(OVActorDefaultsTest, DefaultActorsTakeTheirPreferredVoiceOrOneOfTheirGenderAndAge)
{
    const std::string preferred = GetResourceString(kAdditionalVoice1TextStr);
    // The first actor is matched by this name, so the test means nothing without it.
    ASSERT_FALSE(preferred.empty());
    mVoices.mAll = {"a", "b", "c"};
    mVoices.mNames = {{"a", "Someone"}, {"b", preferred}, {"c", "Someone Else"}};
    // Voice b is in no group, so only its name can lead to it. Voice c is not the first in mAll,
    // so it can only come from the group of adult women.
    mVoices.mByGenderAndAge = {
        {{kFemale, kAdult}, {"c"}},
        {{kMale, kOld}, {"a"}},
    };
    StartEngine();

    const std::vector<OVActor> actors = OVActor::MakeDefaultActors();
    ASSERT_EQ(actors.size(), 10u);
    // The first actor's preferred voice is installed.
    EXPECT_EQ(actors[0].GetVoiceSpec().GetMacVoice(), "b");
    // Adult women.
    EXPECT_EQ(actors[2].GetVoiceSpec().GetMacVoice(), "c");
    EXPECT_EQ(actors[3].GetVoiceSpec().GetMacVoice(), "c");
    // The elder man.
    EXPECT_EQ(actors[8].GetVoiceSpec().GetMacVoice(), "a");
}

// The bytes an actor writes.
std::string Written(OVActor actor)
{
    OVMemObject memory(0, 256);
    OVODataStream stream(memory);
    actor.Write(stream);
    // The length is given explicitly, because the data may contain zero bytes.
    return std::string(memory.GetData(), static_cast<std::size_t>(memory.GetLength()));
}

TEST_F(OVActorDefaultsTest, ADefaultActorsVoiceIsChosenWhenFirstAskedForAndWrittenAsBefore)
{
    const std::string preferred = GetResourceString(kAdditionalVoice1TextStr);
    mVoices.mAll = {"a", "b", "c"};
    mVoices.mNames = {{"a", "Someone"}, {"b", preferred}, {"c", "Someone Else"}};
    mVoices.mByGenderAndAge = {{{kFemale, kAdult}, {"c"}}, {{kMale, kOld}, {"a"}}};
    StartEngine();

    const std::vector<OVActor> actors = OVActor::MakeDefaultActors();
    ASSERT_EQ(actors.size(), 10u);
    // Copied before any voice is chosen, so what is shared is the choice still to be made.
    const std::vector<OVActor> copies = actors;
    EXPECT_EQ(mVoices.mListings, 0) << "making the defaults lists no voices";

    // Written with the chosen voice, byte for byte as an actor made with it.
    const OVActor chosen(actors[0].GetName(), OVVoiceSpec("b", kMike, 2, 3, kMale, kAdult));
    EXPECT_EQ(Written(actors[0]), Written(chosen));
    // Only more than none: one search may ask for several groups of voices.
    EXPECT_GT(mVoices.mListings, 0);
    // A copy shares the choice made once.
    const int listings = mVoices.mListings;
    // Written has already settled the voice through a copy of actors[0], so this copy answers
    // without another listing.
    EXPECT_EQ(copies[0].GetVoiceSpec().GetMacVoice(), "b");
    EXPECT_EQ(mVoices.mListings, listings);

    // A voice set or read replaces the one still to be chosen.
    OVActor set = copies[2];
    // Left to the search, this actor would get c from the adult women.
    set.SetVoiceSpec(OVVoiceSpec("a", 1, 1, kMale, kAdult));
    EXPECT_EQ(set.GetVoiceSpec().GetMacVoice(), "a");
    EXPECT_EQ(set.GetVoiceSpec().GetRate(), 1);
    OVActor read = copies[3];
    OVMemObject memory(0, 256);
    {
        // The output stream ends with this block, before the same memory is read.
        OVODataStream out(memory);
        OVActor(chosen).Write(out);
    }
    // Writing has moved the position on, so it goes back to the start of the actor's bytes.
    memory.SetPosition(0);
    OVIDataStream in(memory);
    read.Read(in);
    EXPECT_EQ(read.GetName(), chosen.GetName());
    // The voice read in stands, where the search would have given c.
    EXPECT_EQ(read.GetVoiceSpec().GetMacVoice(), "b");

    // Asked for only once the engine is gone (the end of the program): no
    // voice.
    mEngine.reset();
    // The ninth actor has not been asked before, so its choice is still open when the engine goes.
    // With the engine it would have been a; the Windows voice needs no search and stays.
    EXPECT_EQ(copies[8].GetVoiceSpec().GetMacVoice(), "");
    EXPECT_EQ(copies[8].GetVoiceSpec().GetWindowsVoice(), kSam);
}

} // namespace
