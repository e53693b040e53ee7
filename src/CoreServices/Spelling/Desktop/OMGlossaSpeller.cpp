/*
 * Passes spelling questions to one Hunspell object. Words go in and come out in the dictionary's
 * own character set, which GetCharacterSet reports; nothing is converted here.
 */
#include "OMGlossaSpeller.h"

#include "OMGlossaAPIFactory.h"

#include <hunspell.hxx>

// mHunspell must stay declared before mCharacterSet, whose initializer asks it for the encoding.
OMGlossaSpeller::OMGlossaSpeller(const std::string& affixPath, const std::string& dictionaryPath)
    : mHunspell(std::make_unique<Hunspell>(affixPath.c_str(), dictionaryPath.c_str())),
      mCharacterSet(OMGlossaAPIFactory::GetCharacterSetNumber(mHunspell->get_dic_encoding()))
{}

OMGlossaSpeller::~OMGlossaSpeller() = default;

bool OMGlossaSpeller::IsWord(const std::string& word)
{
    return mHunspell->spell(word);
}

std::vector<std::string> OMGlossaSpeller::GetSuggestions(const std::string& word)
{
    return mHunspell->suggest(word);
}

void OMGlossaSpeller::AddWord(const std::string& word)
{
    if (!word.empty())
        mHunspell->add(word);
}

void OMGlossaSpeller::RemoveWord(const std::string& word)
{
    if (!word.empty())
        mHunspell->remove(word);
}
