/*
 * Looks words up in a MyThes thesaurus and turns each entry into an OVThesaurusMeaning. LookUp
 * tries the word as written, then in lower case; both tries go through LookUpExactly, which splits
 * the first field and sorts the related words by the note at their end. Text stays in the
 * thesaurus's own character set. Without an encoding the object stays closed and lookups return
 * nothing.
 */
#include "OMGlossaThesaurus.h"

#include "OMGlossaAPIFactory.h"

#include <QString>

#include <mythes.hxx>

#include <string>

namespace {

struct Note
{
    const char* mText;
    std::size_t mList;
};

// Each text starts with its space, so that cutting the note leaves no blank behind the word.
constexpr Note kNotes[] = {
    {" (similar term)", OMGlossaThesaurus::kSimilarTerms},
    {" (related term)", OMGlossaThesaurus::kRelatedTerms},
    {" (generic term)", OMGlossaThesaurus::kGenericTerms},
    {" (antonym)", OMGlossaThesaurus::kAntonyms},
};

bool EndsWith(const std::string& text, const std::string& ending)
{
    // The size test comes first: without it the subtraction would wrap around for a text shorter
    // than the ending.
    return text.size() >= ending.size() &&
           text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

} // namespace

OMGlossaThesaurus::OMGlossaThesaurus(const std::string& indexPath, const std::string& dataPath)
    : mThesaurus(std::make_unique<MyThes>(indexPath.c_str(), dataPath.c_str())), mOpen(false),
      mCharacterSet(OMGlossaAPIFactory::kLatin1)
{
    // The encoding is the index file's first line: no encoding, no index.
    if (const char* encoding = mThesaurus->get_th_encoding()) {
        mOpen = true;
        mCharacterSet = OMGlossaAPIFactory::GetCharacterSetNumber(encoding);
    }
}

OMGlossaThesaurus::~OMGlossaThesaurus() = default;

std::vector<OVThesaurusMeaning> OMGlossaThesaurus::LookUp(const std::string& word)
{
    std::vector<OVThesaurusMeaning> meanings = LookUpExactly(word);
    if (!meanings.empty())
        return meanings;
    std::string lower;
    if (mCharacterSet == OMGlossaAPIFactory::kUtf8) {
        lower = QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()))
                    .toLower()
                    .toStdString();
    } else {
        lower = word;
        // Only the ASCII letters: the other bytes mean different letters in
        // each character set.
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
    }
    return lower == word ? meanings : LookUpExactly(lower);
}

std::vector<OVThesaurusMeaning> OMGlossaThesaurus::LookUpExactly(const std::string& word)
{
    std::vector<OVThesaurusMeaning> meanings;
    if (!mOpen || word.empty())
        return meanings;
    mentry* entries = nullptr;
    const int count = mThesaurus->Lookup(word.c_str(), static_cast<int>(word.size()), &entries);
    for (int i = 0; i < count; ++i) {
        OVThesaurusMeaning meaning;
        // "(noun) true cat": the part of speech, then the meaning's headword.
        std::string first = entries[i].defn ? entries[i].defn : "";
        // For "(noun) true cat" close is 5: "noun" is copied out, six characters are erased and
        // then the space, leaving "true cat". Without a closing bracket the whole field stays as
        // the definition.
        if (first.size() > 1 && first.front() == '(') {
            const std::size_t close = first.find(')');
            if (close != std::string::npos) {
                meaning.mPartOfSpeech = first.substr(1, close - 1);
                first.erase(0, close + 1);
                if (!first.empty() && first.front() == ' ')
                    first.erase(0, 1);
            }
        }
        meaning.mDefinition = first;
        for (int j = 0; j < entries[i].count; ++j) {
            std::string related = entries[i].psyns[j] ? entries[i].psyns[j] : "";
            std::size_t list = kSynonyms;
            // "feline (similar term)" loses 15 characters and goes into list 1 as "feline"; a word
            // without a known note stays whole in list 0.
            for (const Note& note : kNotes) {
                if (EndsWith(related, note.mText)) {
                    related.erase(related.size() - std::char_traits<char>::length(note.mText));
                    list = note.mList;
                    break;
                }
            }
            if (!related.empty())
                meaning.mWordLists[list].insert(related);
        }
        meanings.push_back(std::move(meaning));
    }
    // MyThes allocated the entries and frees them here, after their strings have been copied into
    // meanings.
    mThesaurus->CleanUpAfterLookup(&entries, count);
    return meanings;
}
