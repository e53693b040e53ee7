#include "OVSpellCheck.h"

#include "OVDocumentRangeSpec.h"
#include "OVIgnoreUncapPolicy.h"
#include "OVMacRoman.h"
#include "OVNotificationCenter.h"
#include "OVSpellCheckDocData.h"
#include "OVSpellCheckEngineImp.h"
#include "OVSpellCheckGlue.h"
#include "OVUserDictionary.h"

#include <algorithm>

namespace {

bool WordEndsClause(char c)
{
    return c == '!' || c == '.' || c == '?' || c == '\r' || c == ',' || c == ';';
}

// The engine when it can spell, else null.
OVSpellCheckEngineImp* GetSpellingEngine()
{
    OVSpellCheckEngineImp* engine = OVSpellCheckEngineImp::EnsureDictionariesLoaded();
    return engine && engine->IsSpellingAvailable() ? engine : nullptr;
}

} // namespace

OVSpellCheck::OVSpellCheck(OVSpellCheckDocData* docData, OVIgnoreUncapPolicy* policy)
    : mDocData(docData), mPolicy(policy ? policy : new OVIgnoreUncapPolicy),
      mBroadcastInvalidations(-1)
{}

OVSpellCheck::~OVSpellCheck() = default;

OVSpellingError OVSpellCheck::FindNextError(const OVRangeSpec& spec, int context)
{
    OVSpellCheckEngineImp* engine = GetSpellingEngine();
    if (!engine)
        return {};
    RefreshIgnoreCache();
    const OVGenericRange<int> range = GetRange(spec);
    int position = range.mStart;
    // The first word of a text starts a sentence.
    if (position == 0)
        engine->SetSentenceStart(true, context);
    while (position < range.mEnd) {
        const OVWordToken word = GetWordAt(position);
        // A word that does not move on would hold the search for ever.
        if (!word.mFound || word.mEnd <= position)
            break;
        position = word.mEnd;
        if (word.mWord.empty())
            continue;
        const int kind = engine->CheckWord(word.mWord, context);
        if (kind < OVSpellingError::kMisspelled || kind >= OVSpellingError::kNoError)
            continue;
        // The engine saw the attached sentence marks; the mark covers the
        // word alone.
        std::size_t length = word.mWord.size();
        while (length >= 2 && WordEndsClause(word.mWord[length - 1]))
            --length;
        OVSpellingError error;
        error.mKind = kind;
        error.mRange = {word.mStart, word.mStart + static_cast<int>(length)};
        if (!IsIgnoredError(error))
            return error;
    }
    return {};
}

bool OVSpellCheck::IsIgnoredError(const OVSpellingError& error)
{
    const OVSpellCheckEngineImp* engine = OVSpellCheckEngineImp::Instance();
    if (error.mKind == OVSpellingError::kRepeatedWord && engine && !engine->GetCheckRepeat())
        return true;
    if (error.mKind == OVSpellingError::kUncapitalized && engine && !engine->GetCheckCap())
        return true;
    if (mDocData) {
        const auto& ranges = mDocData->GetIgnoreRanges();
        if (std::find(ranges.begin(), ranges.end(), error.mRange) != ranges.end())
            return true;
    }
    if (error.mKind == OVSpellingError::kUncapitalized)
        return IsIgnoredUncap(error.mRange);
    if (error.mKind == OVSpellingError::kRepeatedWord)
        return IsIgnoredRepeat(error.mRange);
    return false;
}

char OVSpellCheck::GetCharAt(int offset)
{
    const OVWordToken word = GetWordAt(offset);
    if (word.mFound && word.mStart == offset && !word.mWord.empty())
        return word.mWord.front();
    return ' ';
}

bool OVSpellCheck::IsIgnoredRepeat(const OVGenericRange<int>& range)
{
    int position = range.mStart - 1;
    if (position < 0)
        return false;
    char c = GetCharAt(position);
    // A repetition across paragraphs is two separate lines.
    if (c == '\n' || c == '\r')
        return true;
    for (int examined = 0; examined < 3; ++examined) {
        const auto byte = static_cast<unsigned char>(c);
        if (!OVMacRoman::IsSpace(byte))
            return !OVMacRoman::IsAlnum(byte);
        if (--position < 0)
            break;
        c = GetCharAt(position);
    }
    return false;
}

bool OVSpellCheck::IsIgnoredUncap(const OVGenericRange<int>& range)
{
    if (range.mStart > 0) {
        // The bracket is a delimiter, which the words show as a blank.
        if (GetTextByte(range.mStart - 1) == '(')
            return true;
        int position = range.mStart - 1;
        char c = GetCharAt(position);
        // An ellipsis does not end the sentence.
        int periods = 0;
        for (int examined = 0; examined < 9; ++examined) {
            if (c != '\r' && c != '.' && c != '\t' && c != ' ')
                break;
            if (c == '.')
                ++periods;
            if (--position < 0)
                break;
            c = GetCharAt(position);
        }
        if (periods >= 2)
            return true;
    }
    return mPolicy->ShouldIgnoreUncapitalized(range);
}

void OVSpellCheck::ResetContext(int context)
{
    if (OVSpellCheckEngineImp* engine = OVSpellCheckEngineImp::EnsureDictionariesLoaded())
        engine->ResetContext(context);
}

void OVSpellCheck::RefreshIgnoreCache()
{
    // A window becoming main while the dictionary is read beside the program
    // does not wait for the read: the first check after it refreshes the
    // cache, as every check does.
    if (OVSpellCheckEngineImp::IsLoadWaitingForRead())
        return;
    OVSpellCheckEngineImp* engine = GetSpellingEngine();
    if (!engine || !mDocData)
        return;
    if (mCacheCenter)
        mCacheCenter->Post(kUpdateSpellingCacheNotification);
    // Adds to what the cache holds: the words of other texts stay.
    for (const std::string& word : mDocData->GetIgnoreWords())
        engine->AddIgnoredWord(word);
    InvalidateRange(OVDocumentRangeSpec(), false);
}

void OVSpellCheck::IgnoreRange(const OVGenericRange<int>& range)
{
    if (mDocData)
        mDocData->GetIgnoreRanges().AddRange(range);
}

void OVSpellCheck::IgnoreAll(const std::string& word)
{
    if (word.empty() || !mDocData || !GetSpellingEngine())
        return;
    mDocData->GetIgnoreWords().insert(word);
    // When the cache refused every form, send it the whole list again.
    if (!IgnoreWordAllCases(word))
        RefreshIgnoreCache();
    InvalidateRange(OVDocumentRangeSpec(), false);
}

void OVSpellCheck::LearnWord(const std::string& word)
{
    OVSpellCheckEngineImp* engine = GetSpellingEngine();
    if (word.empty() || !engine)
        return;
    OVUserDictionary* dictionary = engine->GetUserDictionary();
    if (!dictionary)
        return;
    dictionary->AddWord(word);
    InvalidateRange(OVDocumentRangeSpec(), false);
}

void OVSpellCheck::AddCacheObserver(OVObserver* observer)
{
    if (!mCacheCenter)
        mCacheCenter = std::make_unique<OVNotificationCenter>();
    mCacheCenter->AddObserver(observer, kUpdateSpellingCacheNotification);
}

void OVSpellCheck::RemoveCacheObserver(OVObserver* observer)
{
    if (mCacheCenter)
        mCacheCenter->RemoveObserver(observer, kUpdateSpellingCacheNotification);
}
