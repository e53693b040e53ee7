/*
 * Checks the kit that opens the dictionaries of a language folder and converts text between Mac OS
 * Roman and the encodings those dictionaries use. The tests that open a dictionary first write a
 * small one into the fixture's scratch folder, so the expected answers follow from the words
 * listed beside them. Words go to the opened speller and thesaurus in the dictionary's own
 * encoding, with no conversion on the way.
 */
#include "OMGlossaAPIFactory.h"
#include "OMGlossaThesaurus.h"
#include "OVGlossaSpeller.h"
#include "OVGlossaThesaurus.h"
#include "SpellingTestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

class OMGlossaAPIFactoryTest : public SpellingDesktopTest
{
protected:
    OMGlossaAPIFactory mKit;
};

TEST_F(OMGlossaAPIFactoryTest, ConvertsMacRomanToAndFromTheDictionaryEncodings)
{
    const int latin1 = OMGlossaAPIFactory::GetCharacterSetNumber("ISO8859-1");
    const int latin9 = OMGlossaAPIFactory::GetCharacterSetNumber("ISO8859-15");
    EXPECT_EQ(OMGlossaAPIFactory::GetCharacterSetNumber("UTF-8"), OMGlossaAPIFactory::kUtf8);
    EXPECT_EQ(latin1, OMGlossaAPIFactory::kLatin1);
    // An unknown name gives the Latin-1 number and no error, so a caller cannot tell it from a
    // real request for Latin-1.
    EXPECT_EQ(OMGlossaAPIFactory::GetCharacterSetNumber("no such set"), latin1);

    // Each row is checked in both directions, so the two strings must be exact counterparts;
    // characters that one side lacks are tested after the loop. The euro sign is 0xDB in Mac OS
    // Roman and 0xA4 in ISO 8859-15, a row that fails if Latin-9 is treated as Latin-1.
    struct Case
    {
        int characterSet;
        std::string roman;
        std::string there;
    } cases[] = {
        {OMGlossaAPIFactory::kUtf8, "caf\x8E na\x95ve", "caf\xC3\xA9 na\xC3\xAFve"},
        {latin1, "caf\x8E na\x95ve", "caf\xE9 na\xEFve"},
        {latin9, "\xDB 5", "\xA4 5"},
        {OMGlossaAPIFactory::GetCharacterSetNumber("KOI8-R"), "abc", "abc"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mKit.FromMacRoman(c.roman, c.characterSet), c.there) << c.characterSet;
        EXPECT_EQ(mKit.ToMacRoman(c.there, c.characterSet), c.roman) << c.characterSet;
    }
    // What the other side lacks becomes "?": the bullet has no Latin-1
    // form, the broken bar no Mac OS Roman one.
    EXPECT_EQ(mKit.FromMacRoman("a\xA5", latin1), "a?");
    EXPECT_EQ(mKit.ToMacRoman("a\xA6", latin1), "a?");
    // 0xFF and 0xFE never occur in valid UTF-8, and each bad byte gives its own mark: two bytes,
    // two "?".
    EXPECT_EQ(mKit.ToMacRoman("a\xFF\xFE", OMGlossaAPIFactory::kUtf8), "a??");
}

TEST_F(OMGlossaAPIFactoryTest, OpensTheHunspellDictionaryOfAFolder)
{
    WriteDictionary("Fran", "fr", "ISO8859-1", {"caf\xE9", "chat"});
    const std::unique_ptr<OVGlossaSpeller> speller = mKit.OpenSpeller(LanguageFolder("Fran"));
    ASSERT_NE(speller, nullptr);
    EXPECT_EQ(speller->GetCharacterSet(), OMGlossaAPIFactory::kLatin1);
    EXPECT_TRUE(speller->IsWord("caf\xE9"));
    // Only "chat" is listed: the capitalized form is accepted through it, while "cafe" without its
    // accent is another word.
    EXPECT_TRUE(speller->IsWord("Chat"));
    EXPECT_FALSE(speller->IsWord("cafe"));
    // "chta" is "chat" with two letters swapped. Only its presence is checked, since the order of
    // the suggestions is up to Hunspell.
    const std::vector<std::string> suggestions = speller->GetSuggestions("chta");
    EXPECT_NE(std::find(suggestions.begin(), suggestions.end(), "chat"), suggestions.end());
    speller->AddWord("bof");
    EXPECT_TRUE(speller->IsWord("bof"));

    // An affix file alone, or nothing, is no dictionary.
    WriteWholeFile(LanguageFolder("Half") + "half.aff", "SET UTF-8\n");
    EXPECT_EQ(mKit.OpenSpeller(LanguageFolder("Half")), nullptr);
    EXPECT_EQ(mKit.OpenSpeller(LanguageFolder("Empty")), nullptr);
    // GetLanguageFolder gives the empty path when no language is installed, so it must be answered
    // with null as well.
    EXPECT_EQ(mKit.OpenSpeller(""), nullptr);
}

TEST_F(OMGlossaAPIFactoryTest, ThesaurusMeaningsSortTheirWordsByNote)
{
    // The files go one level below the language folder, yet the kit is handed the language folder
    // itself, so its search has to reach into this subfolder.
    const std::string folder = LanguageFolder("English") + "thesaurus";
    WriteThesaurus(folder, "th_en",
                   {{"cat",
                     {"(noun)|true cat|kitty|feline (generic term)|tabby (similar term)|pet "
                      "(related term)|dog (antonym)",
                      "(verb)|vomit"}},
                    {"caf\xC3\xA9", {"(noun)|coffee shop"}}});
    EXPECT_TRUE(mKit.HoldsThesaurus(LanguageFolder("English")));
    // LanguageFolder creates the folder, so this asks about one that exists but holds nothing.
    EXPECT_FALSE(mKit.HoldsThesaurus(LanguageFolder("Empty")));

    const std::unique_ptr<OVGlossaThesaurus> thesaurus =
        mKit.OpenThesaurus(LanguageFolder("English"));
    ASSERT_NE(thesaurus, nullptr);
    EXPECT_EQ(thesaurus->GetCharacterSet(), OMGlossaAPIFactory::kUtf8);
    const std::vector<OVThesaurusMeaning> meanings = thesaurus->LookUp("Cat");
    ASSERT_EQ(meanings.size(), 2u);
    const OVThesaurusMeaning& noun = meanings[0];
    EXPECT_EQ(noun.mPartOfSpeech, "noun");
    // The definition is the first word after the part of speech. It is also counted among the
    // synonyms below, with "kitty", as neither carries a note.
    EXPECT_EQ(noun.mDefinition, "true cat");
    using Set = std::set<std::string>;
    EXPECT_EQ(noun.mWordLists[OMGlossaThesaurus::kSynonyms], (Set{"kitty", "true cat"}));
    // The note picks the list and is then cut off: "tabby (similar term)" is stored as "tabby".
    EXPECT_EQ(noun.mWordLists[OMGlossaThesaurus::kSimilarTerms], Set{"tabby"});
    EXPECT_EQ(noun.mWordLists[OMGlossaThesaurus::kRelatedTerms], Set{"pet"});
    EXPECT_EQ(noun.mWordLists[OMGlossaThesaurus::kGenericTerms], Set{"feline"});
    EXPECT_EQ(noun.mWordLists[OMGlossaThesaurus::kAntonyms], Set{"dog"});
    EXPECT_EQ(meanings[1].mPartOfSpeech, "verb");

    // The word is "CAFÉ" in UTF-8, so the lookup has to lower the accented capital too and not
    // just the ASCII letters.
    EXPECT_EQ(thesaurus->LookUp("CAF\xC3\x89").size(), 1u);
    // "dog" stands in the data only as an antonym of "cat"; without an entry of its own it has no
    // meanings.
    EXPECT_TRUE(thesaurus->LookUp("dog").empty());
    EXPECT_EQ(mKit.OpenThesaurus(LanguageFolder("Empty")), nullptr);
}

} // namespace
