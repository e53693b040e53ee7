#include "OVGlossaSpellCheckEngine.h"

#include "OVDirectory.h"
#include "OVDirectoryFactory.h"
#include "OVDirectoryIterator.h"
#include "OVException.h"
#include "OVFileSysObj.h"
#include "OVGlossaAPIFactory.h"
#include "OVGlossaSpeller.h"
#include "OVGlossaThesaurus.h"
#include "OVGlossaUserDictionary.h"
#include "OVMacRoman.h"
#include "OVSpellCheckGlue.h"
#include "OVStringUtilities.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>

namespace {

// The tests Verify reports, each set when it holds for the word.
// No letter and no digit: punctuation only.
constexpr int kNoWordFlag = 0x2;
// One letter alone, perhaps with a full stop.
constexpr int kSingleLetterFlag = 0x80;
// A number with an ordinal ending ("21st").
constexpr int kOrdinalFlag = 0x800;
// Digits only.
constexpr int kNumberFlag = 0x1000;
// A lower-case word where a sentence starts.
constexpr int kUncapitalizedFlag = 0x4000;
// The same word as the one before it.
constexpr int kRepeatFlag = 0x8000;
constexpr int kNoCheckFlags = kSingleLetterFlag | kOrdinalFlag | kNumberFlag;

constexpr std::size_t kMaxCheckedWordLength = 100;

bool GlossaEndsClause(char c)
{
    return c == '\r' || c == '!' || c == ',' || c == '.' || c == ';' || c == '?';
}

bool IsLetter(char c)
{
    return OVMacRoman::IsAlpha(static_cast<unsigned char>(c));
}

bool IsGlossaDigit(char c)
{
    return OVMacRoman::IsDigit(static_cast<unsigned char>(c));
}

bool IsLetterOrDigit(char c)
{
    return IsLetter(c) || IsGlossaDigit(c);
}

// The word without the punctuation and line ends around it.
std::string CoreOf(const std::string& word)
{
    std::size_t first = 0;
    std::size_t last = word.size();
    while (first < last && !IsLetterOrDigit(word[first]))
        ++first;
    while (last > first && !IsLetterOrDigit(word[last - 1]))
        --last;
    return word.substr(first, last - first);
}

// The word ends a sentence: its last mark, behind closing quotes and
// brackets, is a full stop, an exclamation or a question mark.
bool EndsSentence(const std::string& word)
{
    std::size_t last = word.size();
    while (last > 0) {
        const auto c = static_cast<unsigned char>(word[last - 1]);
        if (c == '\r' || c == '\n' || c == '\'' || c == '"' || c == ')' || c == ']' || c == 0xD3 ||
            c == 0xD5)
            --last;
        else
            break;
    }
    if (last == 0)
        return false;
    const char c = word[last - 1];
    return c == '.' || c == '!' || c == '?';
}

bool IsOrdinal(const std::string& core)
{
    static const std::array<const char*, 4> kEndings = {"st", "nd", "rd", "th"};
    if (core.size() < 3)
        return false;
    const std::string ending = OVMacRoman::ToLower(core.substr(core.size() - 2));
    if (std::find_if(kEndings.begin(), kEndings.end(),
                     [&](const char* e) { return ending == e; }) == kEndings.end())
        return false;
    return std::all_of(core.begin(), core.end() - 2, IsGlossaDigit);
}

bool IsNumber(const std::string& core)
{
    // Separators inside a number ("1,000", "3.5", "9:30") keep it a number.
    return std::none_of(core.begin(), core.end(), IsLetter) &&
           std::all_of(core.begin(), core.end(), [](char c) {
               return IsGlossaDigit(c) || c == ',' || c == '.' || c == ':' || c == '/' || c == '-';
           });
}

} // namespace

OVGlossaSpellCheckEngine::OVGlossaSpellCheckEngine() = default;

OVGlossaSpellCheckEngine::~OVGlossaSpellCheckEngine()
{
    UnloadSpelling();
    UnloadThesaurus();
    // A speller still being read is waited for and dropped.
    if (mSpellerBeingRead.valid())
        mSpellerBeingRead.wait();
}

bool OVGlossaSpellCheckEngine::HasUserDictionary()
{
    return mUserDictionary && mUserDictionary->IsOpen();
}

OVUserDictionary* OVGlossaSpellCheckEngine::GetUserDictionary()
{
    return mUserDictionary.get();
}

bool OVGlossaSpellCheckEngine::AddIgnoredWord(const std::string& word)
{
    if (!HasSpelling() || word.empty())
        return true;
    const std::string trimmed =
        OVGlossaUserDictionary::TrimWord(ToEngineText(word, mSpeller->GetCharacterSet()));
    if (!trimmed.empty())
        mIgnoredWords.insert(trimmed);
    return true;
}

bool OVGlossaSpellCheckEngine::RemoveIgnoredWord(const std::string& word)
{
    if (word.empty())
        return true;
    if (!HasSpelling())
        return false;
    return mIgnoredWords.erase(ToEngineText(word, mSpeller->GetCharacterSet())) != 0;
}

void OVGlossaSpellCheckEngine::ClearIgnoredWords()
{
    mIgnoredWords.clear();
}

// The thesaurus (its whole index read into memory) loads when it is first
// asked for: checking spelling never needs it.
void OVGlossaSpellCheckEngine::LoadDictionaries()
{
    LoadSpelling();
    UnloadThesaurus();
    mThesaurusWanted = true;
}

void OVGlossaSpellCheckEngine::UnloadDictionaries()
{
    UnloadSpelling();
    UnloadThesaurus();
    mThesaurusWanted = false;
}

// Reading a dictionary (a tenth of a second for English) needs nothing of
// the program but the files: it runs beside the program, and the first load
// takes what it read.
void OVGlossaSpellCheckEngine::StartReadingDictionaries()
{
    mReadExpected = false;
    OVGlossaAPIFactory* kit = OVGlossaAPIFactory::Instance();
    if (!kit || mSpeller || mSpellerBeingRead.valid())
        return;
    OVDirectory folder = GetLanguageFolder(GetSpellingLanguage());
    if (!folder.GetDirectory().Exists())
        return;
    mSpellerBeingReadFrom = folder.GetPath();
    mSpellerBeingRead = std::async(
        std::launch::async, [kit, path = mSpellerBeingReadFrom] { return kit->OpenSpeller(path); });
}

// The program reads the dictionary once its first window is drawn, so that
// the reading neither slows that drawing nor adds to its memory.
void OVGlossaSpellCheckEngine::ExpectDictionaryRead()
{
    if (!mSpeller && !mSpellerBeingRead.valid())
        mReadExpected = true;
}

bool OVGlossaSpellCheckEngine::IsReadingDictionaries() const
{
    if (mReadExpected)
        return true;
    return mSpellerBeingRead.valid() &&
           mSpellerBeingRead.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void OVGlossaSpellCheckEngine::LoadSpelling()
{
    // Whatever read was expected is this one.
    mReadExpected = false;
    UnloadSpelling();
    OVGlossaAPIFactory* kit = OVGlossaAPIFactory::Instance();
    if (!kit)
        return;
    mSpellingLanguage = GetSpellingLanguage();
    OVDirectory folder = GetLanguageFolder(mSpellingLanguage);
    if (!folder.GetDirectory().Exists())
        return;
    bool read = false;
    if (mSpellerBeingRead.valid()) {
        std::future<std::unique_ptr<OVGlossaSpeller>> reading = std::move(mSpellerBeingRead);
        if (mSpellerBeingReadFrom == folder.GetPath()) {
            // What a failed read threw is thrown here, as a read here would.
            read = true;
            mSpeller = reading.get();
        } else {
            // Another language since: that read is dropped.
            reading.wait();
        }
    }
    if (!read)
        mSpeller = kit->OpenSpeller(folder.GetPath());
    if (!mSpeller)
        return;
    mIdleContext = Context();
    mDialogContext = Context();
    // Spelling works without a user dictionary; Learn then has none.
    try {
        OVDirectory userFolder = GetUserDictionaryFolder(mSpellingLanguage);
        if (userFolder.GetDirectory().Exists())
            mUserDictionary =
                std::make_unique<OVGlossaUserDictionary>(userFolder.GetPath(), *mSpeller);
    } catch (const OVException&) {
        mUserDictionary.reset();
    }
}

void OVGlossaSpellCheckEngine::LoadThesaurus()
{
    UnloadThesaurus();
    OVGlossaAPIFactory* kit = OVGlossaAPIFactory::Instance();
    if (!kit)
        return;
    OVDirectory folder = GetLanguageFolder(GetThesaurusLanguage());
    if (folder.GetDirectory().Exists())
        mThesaurus = kit->OpenThesaurus(folder.GetPath());
}

void OVGlossaSpellCheckEngine::UnloadSpelling()
{
    mUserDictionary.reset();
    mIgnoredWords.clear();
    mSpeller.reset();
}

void OVGlossaSpellCheckEngine::UnloadThesaurus()
{
    mThesaurus.reset();
}

bool OVGlossaSpellCheckEngine::HasSpelling()
{
    return mSpeller != nullptr;
}

bool OVGlossaSpellCheckEngine::HasThesaurus()
{
    if (mThesaurusWanted) {
        // A load that fails leaves the thesaurus off; the next question
        // tries again.
        try {
            LoadThesaurus();
            mThesaurusWanted = false;
        } catch (...) {
            UnloadThesaurus();
            return false;
        }
    }
    return mThesaurus != nullptr;
}

OVGlossaSpellCheckEngine::Context& OVGlossaSpellCheckEngine::GetContext(int context)
{
    return context == 1 ? mDialogContext : mIdleContext;
}

void OVGlossaSpellCheckEngine::SetSentenceStart(bool start, int context)
{
    GetContext(context).mSentenceStart = start;
}

void OVGlossaSpellCheckEngine::ResetContext(int context)
{
    if (HasSpelling())
        GetContext(context) = Context();
}

std::vector<std::string> OVGlossaSpellCheckEngine::GetSuggestions(const std::string& word)
{
    std::vector<std::string> suggestions;
    if (!HasSpelling() || word.empty())
        return suggestions;
    const int characterSet = mSpeller->GetCharacterSet();
    for (const std::string& suggestion : mSpeller->GetSuggestions(ToEngineText(word, characterSet)))
        suggestions.push_back(FromEngineText(suggestion, characterSet));
    return suggestions;
}

int OVGlossaSpellCheckEngine::Verify(const std::string& word, Context& context)
{
    const std::string core = CoreOf(word);
    int flags = 0;
    if (core.empty()) {
        flags |= kNoWordFlag;
    } else {
        const auto letters = std::count_if(core.begin(), core.end(), IsLetter);
        if (letters == 1 && core.size() == 1)
            flags |= kSingleLetterFlag;
        if (letters == 0 && IsNumber(core))
            flags |= kNumberFlag;
        if (IsOrdinal(core))
            flags |= kOrdinalFlag;
        if (context.mSentenceStart && OVMacRoman::IsLower(static_cast<unsigned char>(core[0])))
            flags |= kUncapitalizedFlag;
        if (!context.mPreviousWord.empty() && EqualsNoCase(core, context.mPreviousWord))
            flags |= kRepeatFlag;
    }
    // Punctuation alone neither starts nor ends a run of words.
    if (!core.empty()) {
        context.mPreviousWord = core;
        context.mSentenceStart = EndsSentence(word);
    }
    return flags;
}

bool OVGlossaSpellCheckEngine::IsKnown(const std::string& word)
{
    const std::string converted = ToEngineText(word, mSpeller->GetCharacterSet());
    return mIgnoredWords.count(converted) != 0 || mSpeller->IsWord(converted);
}

int OVGlossaSpellCheckEngine::CheckWord(const std::string& word, int contextNumber)
{
    if (word.empty() || word.size() > kMaxCheckedWordLength || !HasSpelling())
        return kNoError;
    Context& context = GetContext(contextNumber);
    const int flags = Verify(word, context);
    const std::string core = CoreOf(word);

    int result = kNoError;
    if (flags & kNoWordFlag) {
        result = kNoError;
    } else if (flags & kNoCheckFlags) {
        // The pronoun is written "I" in English.
        if (core == "i" && mSpellingLanguage != "Swedish" && mIgnoredWords.count("i") == 0)
            result = kMisspelled;
    } else if (!IsKnown(core)) {
        result = kMisspelled;
    } else if (flags == kUncapitalizedFlag) {
        result = kUncapitalized;
    } else if (flags == kRepeatFlag) {
        result = context.mPreviousEndedClause ? kNoError : kRepeatedWord;
    }

    // A line end ends no sentence by itself: a title page's "by" on a line
    // of its own, or a word after a break inside a sentence, is checked as
    // any other word (Verify starts a sentence after a full stop, also one
    // before the line end).
    context.mPreviousEndedClause = GlossaEndsClause(word.back());
    return result;
}

std::set<std::string> OVGlossaSpellCheckEngine::GetThesaurusLanguages()
{
    std::set<std::string> languages;
    OVGlossaAPIFactory* kit = OVGlossaAPIFactory::Instance();
    OVDirectoryFactory* factory = OVDirectoryFactory::Instance();
    if (!kit || !factory)
        return languages;
    OVDirectory dictionaries = factory->GetSpellingDirectory();
    if (!dictionaries.GetDirectory().Exists())
        return languages;
    for (OVDirectoryIterator entry = dictionaries.Begin(false); entry != dictionaries.End();
         entry.Next()) {
        const OVFileSysObj* current = entry.GetCurrent();
        if (current && !current->IsFile() && kit->HoldsThesaurus(current->GetPath()))
            languages.insert(current->GetName());
    }
    return languages;
}

std::deque<OVThesaurusMeaning> OVGlossaSpellCheckEngine::LookUpMeanings(const std::string& word)
{
    std::deque<OVThesaurusMeaning> meanings;
    if (!HasThesaurus() || word.empty())
        return meanings;
    const int characterSet = mThesaurus->GetCharacterSet();
    for (const OVThesaurusMeaning& found : mThesaurus->LookUp(ToEngineText(word, characterSet))) {
        OVThesaurusMeaning meaning;
        meaning.mPartOfSpeech = FromEngineText(found.mPartOfSpeech, characterSet);
        if (!meaning.mPartOfSpeech.empty())
            meaning.mInflection = FromEngineText(found.mInflection, characterSet);
        meaning.mDefinition = FromEngineText(found.mDefinition, characterSet);
        for (std::size_t list = 0; list < found.mWordLists.size(); ++list)
            for (const std::string& related : found.mWordLists[list])
                meaning.mWordLists[list].insert(FromEngineText(related, characterSet));
        meanings.push_back(std::move(meaning));
    }
    return meanings;
}

std::set<std::string> OVGlossaSpellCheckEngine::LookUpWords(const std::string& word)
{
    std::set<std::string> words;
    if (!HasThesaurus())
        return words;
    for (const std::string& suggestion : GetSuggestions(word))
        if (!LookUpMeanings(suggestion).empty())
            words.insert(suggestion);
    return words;
}
