/*
 * Tests the manager that walks the words of a text, asks the engine about each and decides which
 * answers to report. The fake engine answers from a word list or a function and records what it
 * was asked. The manager then trims the range or drops the error because of ignored ranges,
 * punctuation or options. The second group of tests covers ignoring and learning words, where a
 * change goes to the document data or user dictionary, to the engine's cache, and out as an
 * invalidation. The last argument of a search is the context, 0 for background checking and 1 for
 * the dialog.
 */
#include "OVSpellCheck.h"
#include "OVFakeSpelling.h"
#include "OVIgnoreUncapPolicy.h"
#include "OVNotification.h"
#include "OVObserver.h"
#include "OVPredefinedRangeSpecs.h"
#include "OVSpellCheckDocData.h"
#include "OVStringText.h"
#include "StTestNotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Range = OVGenericRange<int>;

// Start is the largest int and end is 0, so this cannot be mistaken for a place in a text.
const Range kNoErrorRange(2147483647, 0);

// Answers fixed kinds for some words, as they reach the engine.
std::function<int(const std::string&, int)> Kinds(std::map<std::string, int> kinds)
{
    // The map is captured by value, so the function stays usable after Kinds has returned. It
    // looks at the word alone and ignores the number that comes with it.
    return [kinds](const std::string& word, int) {
        const auto found = kinds.find(word);
        return found == kinds.end() ? OVSpellCheckEngineImp::kNoError : found->second;
    };
}

// A policy that lets every lower-case start pass, and says when it goes.
class LenientPolicy : public OVIgnoreUncapPolicy
{
public:
    // A null pointer means that nobody wants to know; otherwise the flag must outlive the policy.
    explicit LenientPolicy(bool* deleted = nullptr) : mDeleted(deleted) {}
    ~LenientPolicy() override
    {
        if (mDeleted)
            *mDeleted = true;
    }
    bool ShouldIgnoreUncapitalized(const Range&) override { return true; }

private:
    bool* mDeleted;
};

class CountingObserver : public OVObserver
{
public:
    void Notify(const OVNotification& notification) override
    {
        mNames.push_back(notification.GetName());
    }
    // Names in order of arrival, so a test can check both how many came and which.
    std::vector<std::string> mNames;
};

class OVSpellCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mEngine = new OVFakeSpellCheckEngine;
        OVSpellCheckEngineImp::SetInstance(mEngine);
    }
    void TearDown() override { OVSpellCheckEngineImp::DeleteInstance(); }

    // The first error of the whole text, in the dialog's context.
    OVSpellingError FirstError(OVTextSpellCheck& spellCheck, const OVStringText& text)
    {
        return spellCheck.FindNextError(OVRangeSpec(0, text.GetTextLength()), 1);
    }

    StTestNotificationCenter mCenter;
    OVFakeSpellCheckEngine* mEngine = nullptr;
};

TEST_F(OVSpellCheckTest, AMisspelledWordIsMarkedWithoutItsSentenceMark)
{
    // The fourth word with its period is 10 to 15; the error reported below ends at 14, before the
    // period.
    OVStringText text("Here is a word. Done");
    OVTextSpellCheck spellCheck(&text);
    mEngine->mMisspelled = {"word"};
    const OVSpellingError error = FirstError(spellCheck, text);
    EXPECT_EQ(error.mKind, OVSpellingError::kMisspelled);
    EXPECT_EQ(error.mRange, Range(10, 14));
    // The engine saw the word as it stands, the period included.
    ASSERT_GE(mEngine->mChecks.size(), 4u);
    // Index 3 is the fourth word asked about, after Here, is and a. The size is asserted first
    // because a shorter list would be read past its end.
    EXPECT_EQ(mEngine->mChecks[3].mWord, "word.");
    EXPECT_EQ(mEngine->mChecks[3].mContext, 1);
}

TEST_F(OVSpellCheckTest, ALonePeriodKeepsItsLength)
{
    // Trimming the period here would leave an empty range at 2, so the word that is nothing but a
    // period keeps 2 to 3.
    OVStringText text("a . b");
    OVTextSpellCheck spellCheck(&text);
    mEngine->mCheckWord = Kinds({{".", OVSpellingError::kMisspelled}});
    const OVSpellingError error = FirstError(spellCheck, text);
    EXPECT_EQ(error.mKind, OVSpellingError::kMisspelled);
    EXPECT_EQ(error.mRange, Range(2, 3));
}

TEST_F(OVSpellCheckTest, NothingToCheckGivesNoError)
{
    OVStringText text("Teh ,;  \t( ) cat");
    OVTextSpellCheck spellCheck(&text);
    mEngine->mMisspelled = {"Teh"};
    // Two empty ranges, one of them in front of the misspelled Teh, then a reversed one, then 4 to
    // 7, which holds only punctuation and a blank.
    for (const Range range : {Range(0, 0), Range(3, 3), Range(5, 2), Range(4, 7)}) {
        const OVSpellingError error = spellCheck.FindNextError(OVRangeSpec(range), 0);
        EXPECT_EQ(error.mKind, OVSpellingError::kNoError) << range.mStart << " " << range.mEnd;
        EXPECT_EQ(error.mRange, kNoErrorRange);
    }

    // No dictionary, or no text: nothing is even looked at.
    mEngine->mChecks.clear();
    mEngine->mHasSpelling = false;
    EXPECT_EQ(FirstError(spellCheck, text).mRange, kNoErrorRange);
    mEngine->mHasSpelling = true;
    // A manager may have no text at all; a search then ends without an error and without asking
    // the engine.
    OVTextSpellCheck withoutText(nullptr);
    EXPECT_EQ(withoutText.FindNextError(kDocumentRangeSpec, 0).mKind, OVSpellingError::kNoError);
    EXPECT_TRUE(mEngine->mChecks.empty());
}

TEST_F(OVSpellCheckTest, ARangePastTheTextEndStopsAtTheText)
{
    OVStringText text("Teh cat sat on teh mat");
    OVTextSpellCheck spellCheck(&text);
    mEngine->mMisspelled = {"Teh", "teh"};
    EXPECT_EQ(spellCheck.FindNextError(OVRangeSpec(0, 1000), 0).mRange, Range(0, 3));
    // Starts right after Teh, so the next error is the small teh at 15 to 18.
    EXPECT_EQ(spellCheck.FindNextError(OVRangeSpec(3, 1000), 0).mRange, Range(15, 18));
    mEngine->mChecks.clear();
    EXPECT_EQ(spellCheck.FindNextError(OVRangeSpec(18, 1000), 0).mRange, kNoErrorRange);
    // The last word only.
    ASSERT_EQ(mEngine->mChecks.size(), 1u);
    // From 18 the one word left is mat, which shows that the end of 1000 was cut back to the text.
    EXPECT_EQ(mEngine->mChecks[0].mWord, "mat");
    // Wholly past the end: nothing to look at.
    EXPECT_EQ(spellCheck.FindNextError(OVRangeSpec(500, 1000), 0).mRange, kNoErrorRange);
    EXPECT_EQ(mEngine->mChecks.size(), 1u);
}

TEST_F(OVSpellCheckTest, AWordReachedFromBeforeTheEndIsChecked)
{
    OVStringText text("ok    bad");
    OVTextSpellCheck spellCheck(&text);
    mEngine->mMisspelled = {"bad"};
    // The range ends at 3, among the blanks. The search for the next word begins before that end,
    // so it reaches bad at 6 to 9 and reports it although it lies outside the range.
    const OVSpellingError error = spellCheck.FindNextError(OVRangeSpec(0, 3), 0);
    EXPECT_EQ(error.mRange, Range(6, 9));
}

TEST_F(OVSpellCheckTest, AnOverlongWordIsCheckedIn255BytePieces)
{
    OVStringText text(std::string(300, 'q'));
    OVTextSpellCheck spellCheck(&text);
    // 300 bytes are cut into pieces of 255 and 45, and both pieces are listed so that each can be
    // found.
    mEngine->mMisspelled = {std::string(255, 'q'), std::string(45, 'q')};
    EXPECT_EQ(FirstError(spellCheck, text).mRange, Range(0, 255));
    EXPECT_EQ(spellCheck.FindNextError(OVRangeSpec(255, 300), 1).mRange, Range(255, 300));
}

TEST_F(OVSpellCheckTest, TheFirstWordOfTheTextStartsASentence)
{
    OVStringText text("one two");
    OVTextSpellCheck spellCheck(&text);
    // Starts at 0 in context 1, so the engine is told of a sentence start there. The next search
    // starts at 3 and tells it nothing, which leaves a single entry.
    spellCheck.FindNextError(OVRangeSpec(0, 7), 1);
    spellCheck.FindNextError(OVRangeSpec(3, 7), 0);
    EXPECT_EQ(mEngine->mSentenceStarts, (std::vector<int>{1}));
    spellCheck.ResetContext(0);
    EXPECT_EQ(mEngine->mResetContexts, (std::vector<int>{0}));
}

TEST_F(OVSpellCheckTest, AnIgnoreRangeHidesOnlyAnEqualRange)
{
    OVStringText text("Here is a word. Done");
    OVSpellCheckDocData docData;
    OVTextSpellCheck spellCheck(&text, &docData);
    mEngine->mMisspelled = {"word"};

    // Takes in the period, while the error is 10 to 14. A range that merely covers the error does
    // not hide it.
    docData.GetIgnoreRanges().AddRange({10, 15});
    EXPECT_EQ(FirstError(spellCheck, text).mRange, Range(10, 14));
    docData.GetIgnoreRanges().AddRange({10, 14});
    EXPECT_EQ(FirstError(spellCheck, text).mKind, OVSpellingError::kNoError);
}

TEST_F(OVSpellCheckTest, RepeatedWordsAcrossParagraphsOrPunctuationAreNotReported)
{
    // The fake calls each of these words a repeat wherever it stands, so it is the manager that
    // must look at what lies between the two.
    mEngine->mCheckWord = Kinds(
        {{"sat", OVSpellingError::kRepeatedWord}, {"caf\x8E", OVSpellingError::kRepeatedWord}});
    struct Case
    {
        const char* text;
        // The place of the second word. A blank, a no-break space or an opening bracket between
        // the words leaves them a repeat; a comma or a return does not.
        Range expected;
    } cases[] = {
        {"We sat sat down", {7, 10}},
        {"We sat\rsat down", kNoErrorRange},
        {"We sat, sat down", kNoErrorRange},
        {"We sat (sat) down", {8, 11}},
        {"sat", kNoErrorRange},
        // Mac OS Roman classes, whatever the locale: 0x8E is a letter (e
        // acute), 0xCA a no-break space.
        {"Un caf\x8E caf\x8E noir", {8, 12}},
        {"Un caf\x8E\xCA caf\x8E noir", {9, 13}},
        {"Un caf\x8E,\xCA caf\x8E noir", kNoErrorRange},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that neither text nor manager carries anything over.
        OVStringText text(c.text);
        OVTextSpellCheck spellCheck(&text);
        // The first "sat" of each text is its own word: the engine's answer
        // counts only for the second.
        const OVSpellingError error =
            spellCheck.FindNextError(OVRangeSpec(4, text.GetTextLength()), 0);
        EXPECT_EQ(error.mRange, c.expected) << c.text;
    }

    OVStringText text("We sat sat down");
    OVTextSpellCheck spellCheck(&text);
    mEngine->SetCheckRepeat(false);
    EXPECT_EQ(FirstError(spellCheck, text).mKind, OVSpellingError::kNoError);
}

TEST_F(OVSpellCheckTest, ALowerCaseStartAfterAnEllipsisIsNotReported)
{
    // The fake reports every then, even one at the very start of the text; the cases show which of
    // these reports the manager lets through.
    mEngine->mCheckWord = Kinds({{"then", OVSpellingError::kUncapitalized}});
    struct Case
    {
        const char* text;
        // True where the error must come out. Two periods are enough to hide it, one is not. The
        // two long cases differ by a single blank: across seven the periods still count, across
        // eight they are too far back.
        bool reported;
    } cases[] = {
        {"Wait. then go", true},
        {"Wait.. then go", false},
        {"Wait...\r\tthen go", false},
        {"Wait..       then go", false},
        {"Wait..        then go", true},
        {"then go", true},
        // An opening bracket right before the word, though the words show
        // it as a blank; a closing one does not count.
        {"Wait (then go", false},
        {"Wait) then go", true},
        {"Caf\x8E... then go", false},
    };
    for (const Case& c : cases) {
        OVStringText text(c.text);
        OVTextSpellCheck spellCheck(&text);
        const OVSpellingError error = FirstError(spellCheck, text);
        EXPECT_EQ(error.mKind == OVSpellingError::kUncapitalized, c.reported) << c.text;
    }

    OVStringText text("Wait. then go");
    // The manager takes over the policy and deletes it, so the bare new is not released here.
    OVTextSpellCheck lenient(&text, nullptr, new LenientPolicy);
    EXPECT_EQ(FirstError(lenient, text).mKind, OVSpellingError::kNoError);
    OVTextSpellCheck strict(&text);
    mEngine->SetCheckCap(false);
    // The manager without a policy would report this text, as the first case shows; with the
    // option off it does not.
    EXPECT_EQ(FirstError(strict, text).mKind, OVSpellingError::kNoError);
}

TEST_F(OVSpellCheckTest, IgnoreAllKeepsTheWordOnceAndCachesFourCaseForms)
{
    OVStringText text("the McWord here");
    OVSpellCheckDocData docData;
    OVTextSpellCheck spellCheck(&text, &docData);
    spellCheck.IgnoreAll("McWord");
    // The second call leaves the document's set as it is, but sends the four forms again and
    // invalidates again.
    spellCheck.IgnoreAll("McWord");
    EXPECT_EQ(docData.GetIgnoreWords(), (std::set<std::string>{"McWord"}));
    EXPECT_EQ(mEngine->mAddedIgnoredWords,
              (std::vector<std::string>{"McWord", "MCWORD", "Mcword", "mcword", "McWord", "MCWORD",
                                        "Mcword", "mcword"}));
    ASSERT_EQ(spellCheck.mInvalidations.size(), 2u);
    // The whole text, 0 to 15, because the word may occur elsewhere; it goes out without priority.
    EXPECT_EQ(spellCheck.mInvalidations[0].mRange, Range(0, 15));
    EXPECT_FALSE(spellCheck.mInvalidations[0].mPriority);
}

TEST_F(OVSpellCheckTest, AnIgnoreAllTheCacheRefusesSendsTheWholeListAgain)
{
    OVStringText text("words");
    OVSpellCheckDocData docData;
    // Already in the document before the call, so its arrival at the engine shows that the whole
    // list was sent.
    docData.GetIgnoreWords() = {"Older"};
    OVTextSpellCheck spellCheck(&text, &docData);
    CountingObserver observer;
    spellCheck.AddCacheObserver(&observer);
    // The fake still logs each word while refusing it, which is why the log below is complete.
    mEngine->mRefuseIgnoredWords = true;

    spellCheck.IgnoreAll("new");
    EXPECT_EQ(docData.GetIgnoreWords(), (std::set<std::string>{"Older", "new"}));
    EXPECT_EQ(observer.mNames, (std::vector<std::string>{"Update Spelling Cache"}));
    // First the four forms of the new word, then the document's list in set order, each word just
    // as it was stored and without case forms.
    EXPECT_EQ(mEngine->mAddedIgnoredWords,
              (std::vector<std::string>{"new", "NEW", "New", "new", "Older", "new"}));
    // The refresh and the Ignore All each check the whole text again.
    EXPECT_EQ(spellCheck.mInvalidations.size(), 2u);
    // The observer is destroyed before the manager, being declared later, so it is taken off by
    // hand.
    spellCheck.RemoveCacheObserver(&observer);
}

TEST_F(OVSpellCheckTest, EveryCheckSendsTheDocumentsWordsToTheCacheFirst)
{
    OVStringText text("Zorp is here");
    OVSpellCheckDocData docData;
    docData.GetIgnoreWords() = {"Zorp", "Blix"};
    OVTextSpellCheck spellCheck(&text, &docData);
    CountingObserver observer;
    spellCheck.AddCacheObserver(&observer);
    mEngine->mMisspelled = {"Zorp"};

    // Zorp is listed as misspelled, so finding no error means that the document's words reached
    // the cache before the first word was checked.
    EXPECT_EQ(FirstError(spellCheck, text).mKind, OVSpellingError::kNoError);
    EXPECT_EQ(mEngine->mAddedIgnoredWords, (std::vector<std::string>{"Blix", "Zorp"}));
    EXPECT_EQ(observer.mNames.size(), 1u);
    // The words are added to what the cache holds; a check does not empty it first.
    EXPECT_EQ(mEngine->mClearCount, 0);

    spellCheck.RemoveCacheObserver(&observer);
    spellCheck.RefreshIgnoreCache();
    EXPECT_EQ(observer.mNames.size(), 1u);
}

// A window becoming main while the dictionary is read beside the program
// does not wait for the read; the first check after it fills the cache.
TEST_F(OVSpellCheckTest, ARefreshDuringTheDictionaryReadLeavesTheCacheToTheFirstCheck)
{
    OVStringText text("Zorp is here");
    OVSpellCheckDocData docData;
    docData.GetIgnoreWords() = {"Zorp"};
    OVTextSpellCheck spellCheck(&text, &docData);
    mEngine->mMisspelled = {"Zorp"};
    // Stands for a dictionary that is still being read; a load now would have to wait for it.
    mEngine->mReading = true;

    spellCheck.RefreshIgnoreCache();
    EXPECT_EQ(mEngine->mLoadCount, 0);
    EXPECT_TRUE(mEngine->mAddedIgnoredWords.empty());
    // Nothing was sent to the cache, so there is no reason to have the text checked again.
    EXPECT_TRUE(spellCheck.mInvalidations.empty());

    mEngine->mReading = false;
    EXPECT_EQ(FirstError(spellCheck, text).mKind, OVSpellingError::kNoError);
    // The check itself does the load that the refresh left out, then sends the words, and so Zorp
    // passes.
    EXPECT_EQ(mEngine->mLoadCount, 1);
    EXPECT_EQ(mEngine->mAddedIgnoredWords, (std::vector<std::string>{"Zorp"}));
}

TEST_F(OVSpellCheckTest, LearnWordAddsToTheUserDictionary)
{
    OVStringText text("Blorf");
    OVTextSpellCheck spellCheck(&text);
    // The fake has no user dictionary until one is given to it.
    mEngine->mUserDictionary = std::make_unique<OVFakeUserDictionary>();
    spellCheck.LearnWord("Blorf");
    spellCheck.LearnWord("");
    EXPECT_EQ(mEngine->mUserDictionary->mWords, (std::vector<std::string>{"Blorf"}));
    ASSERT_EQ(spellCheck.mInvalidations.size(), 1u);
    // The whole text again, 0 to 5, since a learned word is right wherever it stands.
    EXPECT_EQ(spellCheck.mInvalidations[0].mRange, Range(0, 5));
}

TEST_F(OVSpellCheckTest, WithoutWhatTheyNeedIgnoreAndLearnDoNothing)
{
    OVStringText text("Blorf");
    // Made without document data, and the engine has no user dictionary, so neither list of words
    // exists.
    OVTextSpellCheck spellCheck(&text);
    spellCheck.LearnWord("Blorf");
    spellCheck.IgnoreAll("Blorf");
    spellCheck.IgnoreRange({0, 5});
    spellCheck.RefreshIgnoreCache();
    EXPECT_TRUE(mEngine->mAddedIgnoredWords.empty());
    EXPECT_TRUE(spellCheck.mInvalidations.empty());

    // No spelling: even with doc data and a user dictionary.
    OVSpellCheckDocData docData;
    // The data can also be handed over after construction; the manager keeps the pointer and the
    // test keeps the object.
    spellCheck.SetSpellCheckData(&docData);
    EXPECT_EQ(spellCheck.GetSpellCheckData(), &docData);
    mEngine->mUserDictionary = std::make_unique<OVFakeUserDictionary>();
    // Both lists exist now, so the missing spelling is the one thing that stops the calls below.
    mEngine->mHasSpelling = false;
    spellCheck.LearnWord("Blorf");
    spellCheck.IgnoreAll("Blorf");
    EXPECT_TRUE(docData.GetIgnoreWords().empty());
    EXPECT_TRUE(mEngine->mUserDictionary->mWords.empty());
    EXPECT_TRUE(spellCheck.mInvalidations.empty());

    // Ignore Word needs no spelling, and invalidates nothing itself.
    spellCheck.IgnoreRange({0, 5});
    EXPECT_EQ(docData.GetIgnoreRanges().size(), 1u);
    EXPECT_TRUE(spellCheck.mInvalidations.empty());
}

TEST_F(OVSpellCheckTest, TheManagerOwnsItsPolicyAndStartsUnbound)
{
    bool deleted = false;
    {
        // The inner scope ends the manager, and the flag set by the policy's destructor shows that
        // the policy went with it.
        OVTextSpellCheck spellCheck(nullptr, nullptr, new LenientPolicy(&deleted));
        // -1 stands for unbound; an automatic checker built over the manager changes it to 0.
        EXPECT_EQ(spellCheck.GetBroadcastInvalidations(), -1);
    }
    EXPECT_TRUE(deleted);
}

} // namespace
