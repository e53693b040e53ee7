#pragma once

#include "OVGlossaAPIFactory.h"

#include <array>
#include <map>
#include <string>

// The linguistic kit on Hunspell and MyThes. A language folder holds a
// Hunspell dictionary (a ".aff" file beside the ".dic" file of the same
// name) and may hold, there or below, a MyThes thesaurus (".idx" beside
// ".dat"). Character sets are the encodings those files declare, numbered
// by kCharacterSetNames; UTF-8 is 0.
class OMGlossaAPIFactory : public OVGlossaAPIFactory
{
public:
    static constexpr int kUtf8 = 0;
    static constexpr int kLatin1 = 1;

    OMGlossaAPIFactory();
    ~OMGlossaAPIFactory() override;

    std::string FromMacRoman(const std::string& text, int characterSet) override;
    std::string ToMacRoman(const std::string& text, int characterSet) override;
    std::unique_ptr<OVGlossaSpeller> OpenSpeller(const std::string& folderPath) override;
    std::unique_ptr<OVGlossaThesaurus> OpenThesaurus(const std::string& folderPath) override;
    bool HoldsThesaurus(const std::string& folderPath) override;

    // The number of an encoding as the dictionary files name it ("UTF-8",
    // "ISO8859-1" ...); an unknown name counts as ISO 8859-1, the
    // dictionaries' default.
    static int GetCharacterSetNumber(const std::string& encoding);

private:
    // Byte tables between Mac OS Roman and one single-byte character set.
    struct ByteTables
    {
        std::array<char, 256> mFromMacRoman;
        std::array<char, 256> mToMacRoman;
    };

    const ByteTables& GetByteTables(int characterSet);

    std::map<int, ByteTables> mByteTables;
};
