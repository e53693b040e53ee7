#pragma once

#include "OVThesaurusMeaning.h"

#include <string>
#include <vector>

// One open thesaurus of the linguistic kit. Words and meanings are in the
// kit's own character set (GetCharacterSet).
class OVGlossaThesaurus
{
public:
    OVGlossaThesaurus() = default;
    virtual ~OVGlossaThesaurus();

    OVGlossaThesaurus(const OVGlossaThesaurus&) = delete;
    OVGlossaThesaurus& operator=(const OVGlossaThesaurus&) = delete;

    virtual int GetCharacterSet() const = 0;
    // The word's meanings in the thesaurus's order; empty for a word it
    // does not hold.
    virtual std::vector<OVThesaurusMeaning> LookUp(const std::string& word) = 0;
};
