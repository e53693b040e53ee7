#pragma once

#include "OVGlossaThesaurus.h"

#include <memory>
#include <string>

class MyThes;

// A MyThes thesaurus: the index file and the data file beside it. Each
// meaning's part of speech and headword come from its first field; the
// related words are sorted by their notes: plain synonyms into the first
// list, then similar, related and generic terms, then antonyms.
class OMGlossaThesaurus : public OVGlossaThesaurus
{
public:
    // The lists of OVThesaurusMeaning::mWordLists.
    static constexpr std::size_t kSynonyms = 0;
    static constexpr std::size_t kSimilarTerms = 1;
    static constexpr std::size_t kRelatedTerms = 2;
    static constexpr std::size_t kGenericTerms = 3;
    static constexpr std::size_t kAntonyms = 4;

    // Native paths of the two files.
    OMGlossaThesaurus(const std::string& indexPath, const std::string& dataPath);
    ~OMGlossaThesaurus() override;

    // The files could be read.
    bool IsOpen() const { return mOpen; }

    int GetCharacterSet() const override { return mCharacterSet; }
    // A word not found as written is looked up again in lower case.
    std::vector<OVThesaurusMeaning> LookUp(const std::string& word) override;

private:
    std::vector<OVThesaurusMeaning> LookUpExactly(const std::string& word);

    std::unique_ptr<MyThes> mThesaurus;
    bool mOpen;
    int mCharacterSet;
};
