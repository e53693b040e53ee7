#pragma once

#include "OVAbstractSingleton.h"
#include "OVStreamObject.h"
#include "OVThesaurusMeaning.h"

#include <deque>
#include <set>
#include <string>
#include <vector>

class OVUserDictionary;

// The process-wide spelling and thesaurus engine behind every spell manager.
// The platform layer installs it; callers reach it through
// EnsureDictionariesLoaded and do not keep it. Words and results are Mac OS
// Roman.
//
// Words are checked in a context: 0 is background checking while the user
// types, 1 the spelling dialog. The engine keeps the previous word of each
// context apart, so one never disturbs the other.
//
// The three options (check as you type, report repeated words, report
// lower-case sentence starts) are stored in the preference data store under
// kOptionsKey: read when the engine is made, written when it goes.
class OVSpellCheckEngineImp : public OVAbstractSingleton<OVSpellCheckEngineImp>,
                              public OVStreamObject
{
public:
    // CheckWord answers, the kinds of OVSpellingError.
    static constexpr int kMisspelled = 0;
    static constexpr int kRepeatedWord = 1;
    static constexpr int kUncapitalized = 2;
    static constexpr int kNoError = 3;

    static constexpr char kOptionsKey[] = "SpeL";
    static constexpr char kSpellingLanguagePrefKey[] = "Spelling Language";
    static constexpr char kThesaurusLanguagePrefKey[] = "Thesaurus Language";
    // Posted on the global centre, without a sender, when an option or the
    // spelling language changes.
    static constexpr char kOptionsChangedNotification[] = "Spelling Options Changed";
    // The numbered text of the default language: a dictionary folder name.
    static constexpr int kDefaultLanguageStringID = 65009;

    // Every option on, then the stored options when there are any.
    OVSpellCheckEngineImp();
    // Stores the options.
    ~OVSpellCheckEngineImp() override;

    OVSpellCheckEngineImp(const OVSpellCheckEngineImp&) = delete;
    OVSpellCheckEngineImp& operator=(const OVSpellCheckEngineImp&) = delete;

    // A user dictionary is open.
    virtual bool HasUserDictionary() = 0;
    // The open user dictionary, owned by the engine, or null.
    virtual OVUserDictionary* GetUserDictionary() = 0;
    // Adds the word to the cache of words accepted while the program runs;
    // false only when the cache cannot take it.
    virtual bool AddIgnoredWord(const std::string& word) = 0;
    virtual bool RemoveIgnoredWord(const std::string& word) = 0;
    virtual void ClearIgnoredWords() = 0;
    // Begins reading the spelling dictionary of the current language in the
    // background, so that the first load finds it read; the base has none.
    virtual void StartReadingDictionaries() {}
    // A background read is to start later: until it does, the checking
    // that would wait for it waits as well; a load asked for meanwhile reads
    // at once. The base reads nothing in the background.
    virtual void ExpectDictionaryRead() {}
    // That background read is still going or is expected: a load now would
    // wait for it or read at once.
    virtual bool IsReadingDictionaries() const { return false; }
    // Loads the spelling, user and thesaurus dictionaries of the current
    // languages; the base has none.
    virtual void LoadDictionaries();
    virtual void UnloadDictionaries();
    // A spelling dictionary is loaded and usable.
    virtual bool HasSpelling() = 0;
    virtual bool HasThesaurus() = 0;
    // The next word checked in the context starts a sentence.
    virtual void SetSentenceStart(bool start, int context) = 0;
    virtual std::vector<std::string> GetSuggestions(const std::string& word) = 0;
    // Forgets the previous word of the context.
    virtual void ResetContext(int context) = 0;
    // The word as it stands in the text, attached punctuation included:
    // kMisspelled, kRepeatedWord, kUncapitalized or kNoError.
    virtual int CheckWord(const std::string& word, int context) = 0;
    // The names of the installed thesaurus languages, sorted.
    virtual std::set<std::string> GetThesaurusLanguages() = 0;
    // The word's meanings in the thesaurus, in the thesaurus's order.
    virtual std::deque<OVThesaurusMeaning> LookUpMeanings(const std::string& word) = 0;
    // Words the thesaurus holds that could be meant by the word.
    virtual std::set<std::string> LookUpWords(const std::string& word) = 0;

    // The options: an empty text, then check capitalisation, check repeated
    // words, check as you type. A read that does not find all three whole
    // keeps the options as they were.
    void Read(OVIStream& stream) override;
    void Write(OVOStream& stream) override;

    // The installed engine, its dictionaries loaded on the first call; null
    // when no engine is installed. A load that throws passes the exception
    // on and is tried again on the next call.
    static OVSpellCheckEngineImp* EnsureDictionariesLoaded();
    // EnsureDictionariesLoaded would now wait for the background read: the
    // installed engine has not loaded its dictionaries and is reading them.
    static bool IsLoadWaitingForRead();

    bool IsSpellingAvailable() { return HasSpelling(); }
    // Empties the ignore cache, then adds each word in order.
    void SetIgnoredWords(const std::set<std::string>& words);

    bool GetAutoCheck() const { return mAutoCheck; }
    bool GetCheckCap() const { return mCheckCap; }
    bool GetCheckRepeat() const { return mCheckRepeat; }
    // Each setter posts kOptionsChangedNotification.
    void SetAutoCheck(bool check);
    void SetCheckCap(bool check);
    void SetCheckRepeat(bool check);

    // The default language, replaced by the preference when it is set.
    std::string GetSpellingLanguage() const;
    // Nothing when the language is the current one; otherwise the
    // dictionaries are loaded again for it and kOptionsChangedNotification
    // is posted.
    void SetSpellingLanguage(const std::string& language);
    // Like the spelling language, but a name that no installed thesaurus
    // has gives the first installed one.
    std::string GetThesaurusLanguage();
    // Nothing when unchanged; otherwise the dictionaries are loaded again.
    void SetThesaurusLanguage(const std::string& language);
    // The folders directly inside the dictionaries folder, in the folder's
    // order; empty when it does not exist.
    std::vector<std::string> GetSpellingLanguages() const;

private:
    static void PostOptionsChanged();

    bool mAutoCheck;
    bool mCheckRepeat;
    bool mCheckCap;
    bool mDictionariesLoaded;
};
