#pragma once

#include <string>
#include <vector>

// One open spelling dictionary of the linguistic kit. Words pass in the
// kit's own character set (GetCharacterSet), already converted.
class OVGlossaSpeller
{
public:
    OVGlossaSpeller() = default;
    virtual ~OVGlossaSpeller();

    OVGlossaSpeller(const OVGlossaSpeller&) = delete;
    OVGlossaSpeller& operator=(const OVGlossaSpeller&) = delete;

    // The kit's number of the dictionary's character set, for
    // OVGlossaAPIFactory's conversions.
    virtual int GetCharacterSet() const = 0;
    // The dictionary knows the word, in the case it is written or in one the
    // dictionary allows for it (a capitalised or all-capitals form).
    virtual bool IsWord(const std::string& word) = 0;
    // Corrections, best first.
    virtual std::vector<std::string> GetSuggestions(const std::string& word) = 0;
    // Accepts the word from now on, until the dictionary is closed.
    virtual void AddWord(const std::string& word) = 0;
    // No longer accepts a word added before; nothing for a speller that
    // cannot forget.
    virtual void RemoveWord(const std::string& word);
};
