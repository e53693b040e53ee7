#pragma once

#include "OVGenericRange.h"
#include "OVSpellingError.h"
#include "OVWordToken.h"

#include <memory>
#include <string>

class OVIgnoreUncapPolicy;
class OVNotificationCenter;
class OVObserver;
class OVRangeSpec;
class OVSpellCheckDocData;

// The spell manager of one text: finds the spelling problems of a range
// through the process-wide engine, leaving out what the user told it to
// ignore, and carries the user's Ignore and Learn decisions. The subclass
// reaches the text. Checks run in a context: 0 is the background checker, 1
// the spelling dialog; the engine keeps the previous word of each apart.
class OVSpellCheck
{
public:
    static constexpr int kBackgroundContext = 0;
    static constexpr int kInteractiveContext = 1;
    // Posted on the manager's own centre before it sends the document's
    // ignored words to the engine.
    static constexpr char kUpdateSpellingCacheNotification[] = "Update Spelling Cache";

    // The doc data is not owned and may be null; several managers may share
    // one. The policy is owned from here on; null means the base policy.
    OVSpellCheck(OVSpellCheckDocData* docData, OVIgnoreUncapPolicy* policy);
    virtual ~OVSpellCheck();

    OVSpellCheck(const OVSpellCheck&) = delete;
    OVSpellCheck& operator=(const OVSpellCheck&) = delete;

    // Resolves the range against the text and tells the text's automatic
    // checkers to check it again ("Invalidate Range", the text as sender).
    virtual void InvalidateRange(const OVRangeSpec& range, bool priority) = 0;
    // The next word at or after the offset (OVWordTokenizer::NextWord).
    virtual OVWordToken GetWordAt(int offset) = 0;
    // The range resolved against the text; a start of 0x7FFFFFFF without one.
    virtual OVGenericRange<int> GetRange(const OVRangeSpec& range) = 0;
    // The text's own byte at the offset, delimiters included; a blank
    // outside the text or without one.
    virtual char GetTextByte(int offset) = 0;
    // Sends the document's ignored words to the engine's cache and checks
    // the whole document again; nothing without spelling or doc data, nor
    // while a load would wait for the dictionary's background read.
    virtual void RefreshIgnoreCache();

    OVSpellCheckDocData* GetSpellCheckData() const { return mDocData; }
    // Decides where a missing capital is fine; never null.
    OVIgnoreUncapPolicy& GetIgnoreUncapPolicy() const { return *mPolicy; }
    void SetSpellCheckData(OVSpellCheckDocData* docData) { mDocData = docData; }

    // The first spelling problem of the range that is not ignored, or kind
    // kNoError with the range {0x7FFFFFFF, 0}.
    OVSpellingError FindNextError(const OVRangeSpec& range, int context);
    // The engine forgets the previous word of the context; callers do it
    // before they check a range.
    void ResetContext(int context);
    // Ignore Word: this occurrence only. Nothing without doc data.
    void IgnoreRange(const OVGenericRange<int>& range);
    // Ignore All: the word is kept with the document and accepted
    // everywhere. Nothing without spelling or doc data.
    void IgnoreAll(const std::string& word);
    // Adds the word to the user dictionary; nothing without spelling or a
    // user dictionary.
    void LearnWord(const std::string& word);

    // Observers of kUpdateSpellingCacheNotification, from any sender.
    void AddCacheObserver(OVObserver* observer);
    void RemoveCacheObserver(OVObserver* observer);

    // -1 until an automatic checker binds to this manager and sets 0. While
    // it is not 0, every automatic checker of the text takes this manager's
    // invalidations; once it is 0, only the bound one does.
    int GetBroadcastInvalidations() const { return mBroadcastInvalidations; }
    void SetBroadcastInvalidations(int broadcast) { mBroadcastInvalidations = broadcast; }

private:
    bool IsIgnoredError(const OVSpellingError& error);
    bool IsIgnoredRepeat(const OVGenericRange<int>& range);
    bool IsIgnoredUncap(const OVGenericRange<int>& range);
    // The character at the offset as the words show it: the first byte of
    // the word that starts there, or a blank for a delimiter between words.
    char GetCharAt(int offset);

    // Made when the first observer comes: without observers a post reaches
    // no one.
    std::unique_ptr<OVNotificationCenter> mCacheCenter;
    OVSpellCheckDocData* mDocData;
    std::shared_ptr<OVIgnoreUncapPolicy> mPolicy;
    int mBroadcastInvalidations;
};
