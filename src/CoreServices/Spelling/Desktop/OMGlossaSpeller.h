#pragma once

#include "OVGlossaSpeller.h"

#include <memory>
#include <string>

class Hunspell;

// A Hunspell dictionary: the affix file and the word list beside it, in the
// character set that the affix file names.
class OMGlossaSpeller : public OVGlossaSpeller
{
public:
    // Native paths of the two files.
    OMGlossaSpeller(const std::string& affixPath, const std::string& dictionaryPath);
    ~OMGlossaSpeller() override;

    int GetCharacterSet() const override { return mCharacterSet; }
    bool IsWord(const std::string& word) override;
    std::vector<std::string> GetSuggestions(const std::string& word) override;
    void AddWord(const std::string& word) override;
    void RemoveWord(const std::string& word) override;

private:
    std::unique_ptr<Hunspell> mHunspell;
    int mCharacterSet;
};
