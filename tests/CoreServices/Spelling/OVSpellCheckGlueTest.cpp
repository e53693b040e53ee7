/*
 * Tests the passage of text between the program's Mac OS Roman and the engine's character set, and
 * the caching of an ignored word in several case forms. A factory that writes hex digits is
 * installed as the kit, so a conversion shows in the result. Character set 0 passes text
 * unchanged, which lets the length and quote rules be seen alone.
 */
#include "OVSpellCheckGlue.h"
#include "OVFakeSpelling.h"
#include "OVGlossaAPIFactory.h"
#include "OVGlossaSpeller.h"
#include "OVGlossaThesaurus.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Character set 1 writes each Mac OS Roman byte as two hex digits; any
// other number leaves the text alone. Records every conversion.
class HexKit : public OVGlossaAPIFactory
{
public:
    // In set 1, c, a, f and the byte 8E become 63, 61, 66 and 8E, twice as many characters as
    // before.
    std::string FromMacRoman(const std::string& text, int characterSet) override
    {
        mCharacterSets.push_back(characterSet);
        if (characterSet != 1)
            return text;
        static const char kDigits[] = "0123456789ABCDEF";
        std::string hex;
        for (char c : text) {
            // The casts matter where char is signed: a byte above 7F would otherwise give a
            // negative index.
            hex += kDigits[static_cast<unsigned char>(c) >> 4];
            hex += kDigits[static_cast<unsigned char>(c) & 0xF];
        }
        return hex;
    }
    std::string ToMacRoman(const std::string& text, int characterSet) override
    {
        mCharacterSets.push_back(characterSet);
        if (characterSet != 1)
            return text;
        std::string roman;
        // Takes digits in pairs and drops an odd last one; a pair that does not start with a hex
        // digit makes stoi throw.
        for (std::size_t i = 0; i + 1 < text.size(); i += 2)
            roman += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
        return roman;
    }
    std::unique_ptr<OVGlossaSpeller> OpenSpeller(const std::string&) override { return nullptr; }
    std::unique_ptr<OVGlossaThesaurus> OpenThesaurus(const std::string&) override
    {
        return nullptr;
    }
    bool HoldsThesaurus(const std::string&) override { return false; }

    std::vector<int> mCharacterSets;
};

class OVSpellCheckGlueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Valid until DeleteInstance, which one test calls before its end; mKit must not be used
        // after that.
        mKit = new HexKit;
        OVGlossaAPIFactory::SetInstance(mKit);
    }
    void TearDown() override
    {
        OVGlossaAPIFactory::DeleteInstance();
        OVSpellCheckEngineImp::DeleteInstance();
    }

    HexKit* mKit = nullptr;
};

TEST_F(OVSpellCheckGlueTest, EngineTextIsAtMost9999CharactersWithStraightQuotes)
{
    EXPECT_EQ(ToEngineText(std::string(20000, 'a'), 0).size(), 9999u);
    // Exactly 9999 characters pass whole, so the limit itself is still allowed.
    EXPECT_EQ(ToEngineText(std::string(9999, 'b'), 0), std::string(9999, 'b'));
    EXPECT_EQ(ToEngineText("", 1), "");
    // D2 and D3 are the curly double quotes of Mac OS Roman, D4 and D5 the single ones; both pairs
    // become straight.
    EXPECT_EQ(ToEngineText("\xD2it\xD5s\xD3 \xD4", 0), "\"it's\" '");
    // The kit converts, in the character set asked for.
    EXPECT_EQ(ToEngineText("caf\x8E", 1), "636166"
                                          "8E");
    EXPECT_EQ(mKit->mCharacterSets.back(), 1);
}

TEST_F(OVSpellCheckGlueTest, MacTextIsAtMost255CharactersUpToANul)
{
    EXPECT_EQ(FromEngineText("636166"
                             "8E",
                             1),
              "caf\x8E");
    EXPECT_EQ(FromEngineText(std::string(300, 'x'), 0), std::string(255, 'x'));
    // The explicit length of 5 puts the NUL inside the string; without it the string would end at
    // b before the call.
    EXPECT_EQ(FromEngineText(std::string("ab\0cd", 5), 0), "ab");
    EXPECT_EQ(FromEngineText("", 0), "");

    // Without a kit the text passes unconverted.
    OVGlossaAPIFactory::DeleteInstance();
    EXPECT_EQ(FromEngineText("caf\x8E", 1), "caf\x8E");
    EXPECT_EQ(ToEngineText("caf\x8E", 1), "caf\x8E");
}

TEST_F(OVSpellCheckGlueTest, IgnoringAWordCachesItInFourCases)
{
    // No engine is installed yet, so there is no cache to take the word.
    EXPECT_FALSE(IgnoreWordAllCases("word"));
    auto* engine = new OVFakeSpellCheckEngine;
    OVSpellCheckEngineImp::SetInstance(engine);
    // Mac OS Roman case pairs: \x8E is é, \x83 is É.
    EXPECT_TRUE(IgnoreWordAllCases("d\x8E"
                                   "J\x88-vu"));
    // The order is fixed: the word as given, all capitals, a capital at the start and after the
    // hyphen, all small.
    EXPECT_EQ(engine->mAddedIgnoredWords,
              (std::vector<std::string>{"d\x8E"
                                        "J\x88-vu",
                                        "D\x83J\xCB-VU", "D\x8Ej\x88-Vu", "d\x8Ej\x88-vu"}));
    // A refusal comes back as false; in the manager's tests a refused Ignore All sends the whole
    // list again.
    engine->mRefuseIgnoredWords = true;
    EXPECT_FALSE(IgnoreWordAllCases("word"));
}

} // namespace
