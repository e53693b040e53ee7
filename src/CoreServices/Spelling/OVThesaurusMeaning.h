#pragma once

#include <array>
#include <set>
#include <string>

// One meaning of a word in the thesaurus: what kind of word it is there, a
// short definition and up to five lists of related words (the first holds
// the synonyms).
struct OVThesaurusMeaning
{
    static constexpr std::size_t kWordListCount = 5;

    std::string mPartOfSpeech;
    // Filled only when there is a part of speech.
    std::string mInflection;
    std::string mDefinition;
    std::array<std::set<std::string>, kWordListCount> mWordLists;
};
