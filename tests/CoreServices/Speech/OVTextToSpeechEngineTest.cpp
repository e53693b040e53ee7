/*
 * Runs the text-to-speech engine against a fake synthesizer, so that voice choice, text
 * preparation and error handling are checked without sound. The fixture registers a source that
 * builds a FakeImp, and the engine draws its synthesizer from that source when it is constructed,
 * so the source has to be set first. The fake answers from maps a test fills beforehand and
 * records what reaches it in the same struct. That record belongs to the fixture rather than to
 * the fake, so it can still be read after the engine has deleted its synthesizer.
 */
#include "OVTextToSpeechEngine.h"
#include "OVAssert.h"
#include "OVSpeechCallbackObject.h"
#include "OVTextToSpeechEngineImp.h"
#include "OVTextToSpeechException.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// What the fake synthesizer knows and what it was asked.
struct TextToSpeechFakeSynthesizer
{
    // Voice key -> name.
    std::map<std::string, std::string> names;
    // (gender, age) -> voices.
    std::map<std::pair<int, int>, std::vector<std::string>> voices;
    // Pairs in the order asked, repeats included, so a test can check the path of the fallback
    // search as well as its outcome.
    std::vector<std::pair<int, int>> voiceQueries;
    // Control calls and the fake's deletion, in order. Speaking goes to spoken and voice queries
    // to voiceQueries, so an empty list here does not mean the fake was idle.
    std::vector<std::string> calls;

    struct Spoken
    {
        std::string text;
        OVVoiceSpec voice;
        std::shared_ptr<OVSpeechCallbackObject> callback;
    };
    std::vector<Spoken> spoken;
};

namespace {

class FakeImp : public OVTextToSpeechEngineImp
{
public:
    explicit FakeImp(TextToSpeechFakeSynthesizer& synthesizer) : mSynthesizer(synthesizer) {}
    // The trace shows that the engine owns its synthesizer, and its absence that none was built
    // and dropped.
    ~FakeImp() override { mSynthesizer.calls.push_back("deleted"); }

    std::vector<std::string> GetVoices(int gender, int age) const override
    {
        mSynthesizer.voiceQueries.emplace_back(gender, age);
        // A lookup with find leaves the map as it was, where operator[] would add an empty entry.
        // A pair not listed means no voices.
        const auto found = mSynthesizer.voices.find({gender, age});
        return found == mSynthesizer.voices.end() ? std::vector<std::string>() : found->second;
    }
    std::string GetVoiceName(const std::string& voice) const override
    {
        const auto found = mSynthesizer.names.find(voice);
        return found == mSynthesizer.names.end() ? std::string() : found->second;
    }
    std::string FindVoiceByName(const std::string& name) const override
    {
        // Goes through the names in key order, so of two voices with the same name the lower key
        // would win.
        for (const auto& [key, voiceName] : mSynthesizer.names) {
            if (voiceName == name)
                return key;
        }
        return std::string();
    }
    void Speak(const std::string& text, const OVVoiceSpec& voice,
               const std::shared_ptr<OVSpeechCallbackObject>& callback) override
    {
        mSynthesizer.spoken.push_back({text, voice, callback});
    }
    int Pause() override
    {
        mSynthesizer.calls.push_back("Pause");
        return 0;
    }
    int Continue() override
    {
        mSynthesizer.calls.push_back("Continue");
        return 0;
    }
    void Stop() override { mSynthesizer.calls.push_back("Stop"); }
    bool IsPaused() const override { return true; }
    bool IsSpeaking() const override { return true; }

private:
    // A reference, so the const methods above can still record into it. The struct must outlive
    // the fake, whose destructor writes to it.
    TextToSpeechFakeSynthesizer& mSynthesizer;
};

class DoneCounter : public OVSpeechCallbackObject
{
public:
    void SpeechDone() override { ++mDone; }
    int mDone = 0;
};

} // namespace

class OVTextToSpeechEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        OVTextToSpeechEngine::SetImpSource(
            [this] { return std::make_unique<FakeImp>(mSynthesizer); });
    }
    void TearDown() override
    {
        // The engine goes first, because its fake writes to mSynthesizer while being deleted. The
        // source is cleared because its lambda holds this fixture's address, which is no longer
        // valid once the test is over.
        mEngine.reset();
        OVTextToSpeechEngine::SetImpSource({});
    }

    // Two installed voices, listed for every gender and age.
    void InstallTwoVoices()
    {
        mSynthesizer.names = {{"VOX1", "Agnes"}, {"VOX2", "Bruce"}};
        // Four genders by five ages make 20 pairs, with gender 3 and age 4 meaning all genders and
        // all ages. Whichever pair is asked first has voices, and VOX1 heads the list, so it
        // becomes the substitute.
        for (int gender = 0; gender < 4; ++gender) {
            for (int age = 0; age < 5; ++age)
                mSynthesizer.voices[{gender, age}] = {"VOX1", "VOX2"};
        }
    }

    OVTextToSpeechEngine& Engine()
    {
        // Made at first use, so a test can fill the fake or change the source beforehand. Later
        // calls give the same engine until mEngine is reset.
        if (!mEngine)
            mEngine = std::make_unique<OVTextToSpeechEngine>();
        return *mEngine;
    }

    TextToSpeechFakeSynthesizer mSynthesizer;
    std::unique_ptr<OVTextToSpeechEngine> mEngine;
};

namespace {

void ExpectSpec(const OVVoiceSpec& spec, const std::string& mac, const std::string& windows,
                int rate, int pitch, int gender, int age)
{
    EXPECT_EQ(spec.GetMacVoice(), mac);
    EXPECT_EQ(spec.GetWindowsVoice(), windows);
    EXPECT_EQ(spec.GetRate(), rate);
    EXPECT_EQ(spec.GetPitch(), pitch);
    EXPECT_EQ(spec.GetGender(), gender);
    EXPECT_EQ(spec.GetAge(), age);
}

} // namespace

TEST_F(OVTextToSpeechEngineTest, OneEngineAtATime)
{
    OVTextToSpeechEngine& first = Engine();
    EXPECT_EQ(OVTextToSpeechEngine::Instance(), &first);
    EXPECT_TRUE(OVTextToSpeechEngine::IsInitialized());
    EXPECT_TRUE(OVTextToSpeechEngine::HasInstance());

    try {
        // This refusal is thrown as a plain std::string, unlike the OVTextToSpeechException for a
        // missing synthesizer.
        OVTextToSpeechEngine second;
        ADD_FAILURE() << "a second engine was made";
    } catch (const std::string& message) {
        EXPECT_EQ(message, "More than one text-to-speech object cannot be created.");
    }
    EXPECT_EQ(OVTextToSpeechEngine::Instance(), &first) << "the first one stays";
    // A FakeImp built for the second engine would have left "deleted" here on being dropped, so
    // the refusal has to come before the source is used.
    EXPECT_EQ(mSynthesizer.calls, std::vector<std::string>())
        << "the refused engine made no synthesizer";

    mEngine.reset();
    EXPECT_EQ(mSynthesizer.calls, std::vector<std::string>{"deleted"});
    // IsInitialized tells that an engine was once made, HasInstance that one exists now, so the
    // latter is the one to ask before calling Instance.
    EXPECT_TRUE(OVTextToSpeechEngine::IsInitialized()) << "stays set after the end";
    EXPECT_FALSE(OVTextToSpeechEngine::HasInstance());
    try {
        OVTextToSpeechEngine::Instance();
        ADD_FAILURE() << "no check failed";
    } catch (const OVAssert& failure) {
        // The number is the line the failed check reports, so moving that check within its source
        // means changing it here too.
        EXPECT_EQ(failure.GetLine(), 54);
    }

    // Once gone, an engine can be made again.
    EXPECT_NO_THROW(Engine());
}

TEST_F(OVTextToSpeechEngineTest, WithoutASynthesizerNoEngineIsMade)
{
    // Replaces the source from SetUp, so the constructor has nothing to build a synthesizer with
    // and throws.
    OVTextToSpeechEngine::SetImpSource({});
    try {
        OVTextToSpeechEngine engine;
        ADD_FAILURE() << "an engine was made";
    } catch (const OVTextToSpeechException& e) {
        EXPECT_EQ(e.GetMessage(), "error");
        EXPECT_EQ(e.GetCode(), 0);
    }
    // A constructor that threw must not leave its object registered as the instance.
    EXPECT_THROW(OVTextToSpeechEngine::Instance(), OVAssert);
}

TEST_F(OVTextToSpeechEngineTest, InstalledVoiceIsKept)
{
    InstallTwoVoices();
    EXPECT_EQ(Engine().ResolveVoice(OVVoiceSpec("VOX2", 0, 0, 1, 3)), "VOX2");
    EXPECT_TRUE(mSynthesizer.voiceQueries.empty()) << "no substitute was looked for";
}

TEST_F(OVTextToSpeechEngineTest, MissingVoiceFallsBackByGenderThenAge)
{
    struct Case
    {
        const char* label;
        std::map<std::pair<int, int>, std::vector<std::string>> voices;
        const char* resolved;
        size_t queries;
    };
    // The spec asks for gender 1 and age 3, so the search goes {1, 3}, {1, 4}, {3, 4}, stops at
    // the first pair with voices and takes the first of them. In the last row the first two find
    // nothing and {3, 4} gives C; D at {1, 2} is not asked about, though its gender fits.
    const Case cases[] = {
        {"same gender and age", {{{1, 3}, {"A", "A2"}}, {{1, 4}, {"B"}}, {{3, 4}, {"C"}}}, "A", 1},
        {"same gender, all ages", {{{1, 4}, {"B"}}, {{3, 4}, {"C"}}}, "B", 2},
        {"all genders and ages", {{{3, 4}, {"C"}}, {{1, 2}, {"D"}}}, "C", 3},
    };
    for (const Case& c : cases) {
        // The engine lives on through the loop, and the fake reads this map at each query, so the
        // new voices take effect at once.
        mSynthesizer.voices = c.voices;
        mSynthesizer.voiceQueries.clear();
        EXPECT_EQ(Engine().ResolveVoice(OVVoiceSpec("gone", 2, 2, 1, 3)), c.resolved) << c.label;
        using Queries = std::vector<std::pair<int, int>>;
        const Queries order = {{1, 3}, {1, 4}, {3, 4}};
        EXPECT_EQ(mSynthesizer.voiceQueries, Queries(order.begin(), order.begin() + c.queries))
            << c.label;
    }
}

TEST_F(OVTextToSpeechEngineTest, NoVoiceAtAllIsAnError)
{
    for (const char* voice : {"gone", ""}) {
        try {
            Engine().ResolveVoice(OVVoiceSpec(voice, 2, 2, 0, 2));
            ADD_FAILURE() << "resolved without voices";
        } catch (const OVTextToSpeechException& e) {
            EXPECT_EQ(e.GetMessage(), "error");
        }
    }

    auto callback = std::make_shared<DoneCounter>();
    // The voice is resolved before the hand-over, so the caller gets the exception and the
    // synthesizer never sees the text.
    EXPECT_THROW(Engine().Speak("Hello.", OVVoiceSpec(), callback), OVTextToSpeechException);
    EXPECT_TRUE(mSynthesizer.spoken.empty()) << "nothing was handed to the synthesizer";
}

TEST_F(OVTextToSpeechEngineTest, ReplacedVoiceTakesMediumRateAndNormalPitch)
{
    InstallTwoVoices();
    // Installed: spoken as it stands.
    ExpectSpec(Engine().ResolveVoiceSpec(OVVoiceSpec("VOX2", "win", 4, 0, 1, 3)), "VOX2", "win", 4,
               0, 1, 3);
    // Missing, or none asked for: the first installed voice, gender and age
    // kept.
    ExpectSpec(Engine().ResolveVoiceSpec(OVVoiceSpec("gone", "win", 4, 0, 1, 3)), "VOX1", "win", 2,
               2, 1, 3);
    // An empty voice counts as missing: rate 0 and pitch 4 both become 2, while gender 2 and age 0
    // stay.
    ExpectSpec(Engine().ResolveVoiceSpec(OVVoiceSpec("", "", 0, 4, 2, 0)), "VOX1", "", 2, 2, 2, 0);
}

TEST_F(OVTextToSpeechEngineTest, SpeakHandsOverThePreparedTextAndTheResolvedVoice)
{
    InstallTwoVoices();
    auto callback = std::make_shared<DoneCounter>();
    Engine().Speak("HELLO THERE. HOW ARE YOU?", OVVoiceSpec("VOX2", 3, 1, 0, 2), callback);
    Engine().Speak("BOB", OVVoiceSpec("gone", 4, 4, 1, 1), callback);

    ASSERT_EQ(mSynthesizer.spoken.size(), 2u);
    EXPECT_EQ(mSynthesizer.spoken[0].text, "Hello there. How are you?");
    ExpectSpec(mSynthesizer.spoken[0].voice, "VOX2", "", 3, 1, 0, 2);
    // Shared pointers compare by address, so the caller's own callback object has to arrive, not a
    // copy.
    EXPECT_EQ(mSynthesizer.spoken[0].callback, callback);
    EXPECT_EQ(mSynthesizer.spoken[1].text, "Bob");
    // Rate 4 and pitch 4 were asked for with the missing voice, so both arrive as 2, while VOX2
    // above kept its 3 and 1.
    ExpectSpec(mSynthesizer.spoken[1].voice, "VOX1", "", 2, 2, 1, 1);
}

TEST_F(OVTextToSpeechEngineTest, NamesAndIdentifiers)
{
    InstallTwoVoices();
    OVTextToSpeechEngine& engine = Engine();
    EXPECT_EQ(engine.GetVoices(0, 2), (std::vector<std::string>{"VOX1", "VOX2"}));

    EXPECT_EQ(engine.GetVoiceName("VOX2"), "Bruce");
    EXPECT_EQ(engine.GetVoiceName("VOX9"), "");
    EXPECT_EQ(engine.GetVoiceNameOrId("VOX2"), "Bruce");
    // For an unknown key GetVoiceName gives an empty string, while this form hands the key back.
    // GetVoiceForNameOrName below does the same with an unknown name.
    EXPECT_EQ(engine.GetVoiceNameOrId("VOX9"), "VOX9");

    EXPECT_EQ(engine.GetVoiceForName("Agnes"), "VOX1");
    EXPECT_EQ(engine.GetVoiceForName("agnes"), "") << "names match exactly";
    EXPECT_EQ(engine.GetVoiceForNameOrName("Agnes"), "VOX1");
    EXPECT_EQ(engine.GetVoiceForNameOrName("Zarvox"), "Zarvox");
}

TEST_F(OVTextToSpeechEngineTest, ControlsGoToTheSynthesizer)
{
    OVTextToSpeechEngine& engine = Engine();
    engine.Pause();
    engine.Continue();
    engine.Stop();
    // The engine has just been stopped, so a true here can come only from the fake, which says so
    // to both questions.
    EXPECT_TRUE(engine.IsPaused());
    EXPECT_TRUE(engine.IsSpeaking());
    EXPECT_EQ(mSynthesizer.calls, (std::vector<std::string>{"Pause", "Continue", "Stop"}));
}
