#include "OVTextToSpeechEngineImp.h"
#include "OVVoiceSpec.h"

#include "LocaleChoiceTest.h"

#include <gtest/gtest.h>

namespace {

// Only what PrepareText needs; the rest is never called.
class TextOnlyImp : public OVTextToSpeechEngineImp
{
public:
    std::vector<std::string> GetVoices(int, int) const override { return {}; }
    std::string GetVoiceName(const std::string&) const override { return ""; }
    std::string FindVoiceByName(const std::string&) const override { return ""; }
    void Speak(const std::string&, const OVVoiceSpec&,
               const std::shared_ptr<OVSpeechCallbackObject>&) override
    {}
    int Pause() override { return 0; }
    int Continue() override { return 0; }
    void Stop() override {}
    bool IsPaused() const override { return false; }
    bool IsSpeaking() const override { return false; }
};

void ExpectPrepared()
{
    struct Case
    {
        const char* text;
        const char* prepared;
    };
    const Case cases[] = {
        {"HELLO THERE. HOW ARE YOU?", "Hello there. How are you?"},
        {"INT. KITCHEN - NIGHT", "Int. Kitchen - night"},
        // Digits, blanks and other marks at a sentence start wait for a letter.
        {"  42 APPLES! 3 PEARS? (YES) 'no'", "  42 Apples! 3 Pears? (Yes) 'no'"},
        {"Wait... WHAT?!", "Wait... What?!"},
        {"", ""},
        {"...", "..."},
        // Mac OS Roman letters: E grave (0xE9) and e grave (0x8F), E acute
        // (0x83) and e acute (0x8E).
        {"\xE9T\xE9. \x83T\x83", "\xE9t\x8F. \x83t\x8E"},
        {"\x8F", "\xE9"},
    };
    const TextOnlyImp imp;
    for (const Case& c : cases)
        EXPECT_EQ(imp.PrepareText(c.text), c.prepared) << c.text;
}

} // namespace

TEST(OVTextToSpeechEngineImpTest, PrepareTextMakesEachSentenceStartWithACapital)
{
    ExpectPrepared();
}

// The case of the bytes above 127 comes from the Mac OS Roman table, whatever
// the process locale says of them.
class OVTextToSpeechEngineImpLocaleTest : public LocaleChoiceTest
{
};

TEST_P(OVTextToSpeechEngineImpLocaleTest, PrepareTextIgnoresTheProcessLocale)
{
    ExpectPrepared();
}

INSTANTIATE_TEST_SUITE_P(Locales, OVTextToSpeechEngineImpLocaleTest,
                         testing::Values(kUtf8Locale, kLatin1Locale));
