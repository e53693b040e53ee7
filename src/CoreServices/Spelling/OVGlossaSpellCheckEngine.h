#pragma once

#include "OVSpellCheckEngineImp.h"

#include <future>
#include <memory>
#include <set>
#include <string>

class OVGlossaSpeller;
class OVGlossaThesaurus;
class OVGlossaUserDictionary;

// The spelling and thesaurus engine over the linguistic kit
// (OVGlossaAPIFactory): the spelling dictionary and the user dictionary of
// the spelling language, the thesaurus of the thesaurus language, the cache
// of words ignored while the program runs, and for each checking context
// the state that finds sentence starts and repeated words.
class OVGlossaSpellCheckEngine : public OVSpellCheckEngineImp
{
public:
    OVGlossaSpellCheckEngine();
    ~OVGlossaSpellCheckEngine() override;

    bool HasUserDictionary() override;
    OVUserDictionary* GetUserDictionary() override;
    // Cuts one trailing "!", "." or "?", then one trailing and one leading
    // apostrophe. True at once without spelling or for an empty word.
    bool AddIgnoredWord(const std::string& word) override;
    // The word exactly as it was cached.
    bool RemoveIgnoredWord(const std::string& word) override;
    void ClearIgnoredWords() override;
    // Opens the spelling language's speller on a thread of its own.
    void StartReadingDictionaries() override;
    void ExpectDictionaryRead() override;
    bool IsReadingDictionaries() const override;
    void LoadDictionaries() override;
    void UnloadDictionaries() override;
    bool HasSpelling() override;
    bool HasThesaurus() override;
    void SetSentenceStart(bool start, int context) override;
    std::vector<std::string> GetSuggestions(const std::string& word) override;
    void ResetContext(int context) override;
    // Answers kNoError for an empty word or one of more than 100 bytes, for
    // punctuation, numbers, ordinals and single letters (but the lone "i"),
    // and for words the dictionaries or the ignore cache know; a known word
    // is still a repetition (unless the word before it ended a clause) or a
    // lower-case sentence start, but not when it is both.
    int CheckWord(const std::string& word, int context) override;
    // The language folders that hold a thesaurus.
    std::set<std::string> GetThesaurusLanguages() override;
    std::deque<OVThesaurusMeaning> LookUpMeanings(const std::string& word) override;
    // The corrections of the word that the thesaurus holds.
    std::set<std::string> LookUpWords(const std::string& word) override;

private:
    // The running state of one checking context.
    struct Context
    {
        bool mSentenceStart = false;
        // The previous word, as compared: without its punctuation.
        std::string mPreviousWord;
        bool mPreviousEndedClause = false;
    };

    Context& GetContext(int context);
    // The tests that hold for the word (the k...Flag values of the .cpp);
    // moves the context on to the word.
    int Verify(const std::string& word, Context& context);
    bool IsKnown(const std::string& word);
    void LoadSpelling();
    void LoadThesaurus();
    void UnloadSpelling();
    void UnloadThesaurus();

    std::unique_ptr<OVGlossaSpeller> mSpeller;
    Context mIdleContext;
    Context mDialogContext;
    std::unique_ptr<OVGlossaThesaurus> mThesaurus;
    // The dictionaries are loaded but the thesaurus not yet: it loads on the
    // first question that needs it.
    bool mThesaurusWanted = false;
    // Goes before the speller it teaches.
    std::unique_ptr<OVGlossaUserDictionary> mUserDictionary;
    // In the speller's character set.
    std::set<std::string> mIgnoredWords;
    std::string mSpellingLanguage;
    // The speller being opened in the background, and its folder.
    std::future<std::unique_ptr<OVGlossaSpeller>> mSpellerBeingRead;
    std::string mSpellerBeingReadFrom;
    // A read is to start later.
    bool mReadExpected = false;
};
