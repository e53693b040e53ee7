/*
 * Checks which notifications put ranges into an automatic checker's pending and priority queues,
 * and what its context menu actions leave in the document data and the user dictionary. The tests
 * build a manager over the fixture's text and hand it to a checker, then invalidate ranges or
 * change an engine option and read the queues back. A new checker starts with its whole text
 * pending, so tests that follow a single range drain the queues first. The engine is a shared
 * instance that must be installed before a checker is made.
 */
#include "OVAutoSpellChecker.h"
#include "OVFakeSpelling.h"
#include "OVNotification.h"
#include "OVSpellCheckDocData.h"
#include "OVStringText.h"
#include "StTestNotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Range = OVGenericRange<int>;
using Ranges = std::vector<Range>;

// Copied into a vector so that EXPECT_EQ can compare the region with a literal list of ranges.
Ranges AutoCheckRegionRanges(const OVRangeRegion& region)
{
    return Ranges(region.begin(), region.end());
}

// Idle passes until the checker's queues are empty.
void Drain(OVAutoSpellChecker& checker)
{
    // The limit of 20 passes turns a queue that never empties into a failed assertion instead of a
    // hang. The assertion leaves this helper alone; the calling test goes on.
    for (int pass = 0; pass < 20 && !checker.GetActiveRegion().empty(); ++pass)
        checker.DoPeriodicAction();
    ASSERT_TRUE(checker.GetActiveRegion().empty());
}

// Counts the cache updates it hears, as the script checker answers them.
class CacheCountingChecker : public OVAutoSpellChecker
{
public:
    CacheCountingChecker(OVTextInterface* text, std::shared_ptr<OVSpellCheck> spellCheck,
                         int& updates)
        : OVAutoSpellChecker(text, std::move(spellCheck)), mUpdates(updates)
    {}
    void Notify(const OVNotification& notification) override
    {
        // Counted before the base class sees it, and passed on in either case, so the checker
        // still reacts as an ordinary one.
        if (notification.GetName() == OVSpellCheck::kUpdateSpellingCacheNotification)
            ++mUpdates;
        OVAutoSpellChecker::Notify(notification);
    }

private:
    // Refers to the test's own counter, so the count can be read after the checker is gone. The
    // counter must outlive the checker.
    int& mUpdates;
};

class OVAutoSpellCheckerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The fixture keeps a plain pointer and never deletes the engine itself; it leaves that to
        // DeleteInstance in TearDown.
        mEngine = new OVFakeSpellCheckEngine;
        OVSpellCheckEngineImp::SetInstance(mEngine);
        // The caret after the last blank is in no word, so no word waits
        // for it.
        mText.SetSelectionRange({28, 28});
    }
    void TearDown() override { OVSpellCheckEngineImp::DeleteInstance(); }

    // Declared first, so it is built before the text and destroyed after it.
    StTestNotificationCenter mCenter;
    OVFakeSpellCheckEngine* mEngine = nullptr;
    // 28 bytes, with range ends exclusive: One is 0 to 3, two 4 to 7, three 8 to 13, four 14 to
    // 18, five 19 to 23, six 24 to 27. The ranges in the tests depend on these offsets.
    OVStringText mText{"One two three four five six "};
};

TEST_F(OVAutoSpellCheckerTest, ANewCheckerHasTheWholeTextPendingAndBindsItsManager)
{
    auto manager = std::make_shared<OVTextSpellCheck>(&mText);
    OVAutoSpellChecker checker(&mText, manager);
    EXPECT_EQ(checker.GetText(), &mText);
    EXPECT_TRUE(checker.IsEnabled());
    EXPECT_EQ(AutoCheckRegionRanges(checker.GetPendingRegion()), (Ranges{{0, 28}}));
    EXPECT_TRUE(checker.GetPriorityRegion().empty());
    // An unbound manager answers -1 here, so 0 shows that the checker's constructor has bound it.
    EXPECT_EQ(manager->GetBroadcastInvalidations(), 0);
}

TEST_F(OVAutoSpellCheckerTest, AnotherManagersRangesCountOnlyWhileItIsUnbound)
{
    auto manager = std::make_shared<OVTextSpellCheck>(&mText);
    OVAutoSpellChecker checker(&mText, manager);
    Drain(checker);

    auto dialogManager = std::make_shared<OVTextSpellCheck>(&mText);
    // No checker is bound to this manager yet, so the checker over the same text takes its range;
    // the true flag sends it to the priority queue.
    dialogManager->InvalidateRange(OVRangeSpec(4, 7), true);
    EXPECT_EQ(AutoCheckRegionRanges(checker.GetPriorityRegion()), (Ranges{{4, 7}}));

    OVAutoSpellChecker dialogChecker(&mText, dialogManager);
    Drain(dialogChecker);
    // Now the manager has a checker of its own. The first checker still holds 4 to 7 in its
    // priority queue, so its pending queue, where a range sent with false would go, is the one to
    // look at.
    dialogManager->InvalidateRange(OVRangeSpec(14, 18), false);
    EXPECT_TRUE(checker.GetPendingRegion().empty());
    EXPECT_EQ(AutoCheckRegionRanges(dialogChecker.GetPendingRegion()), (Ranges{{14, 18}}));

    manager->InvalidateRange(OVRangeSpec(19, 23), false);
    EXPECT_EQ(AutoCheckRegionRanges(checker.GetPendingRegion()), (Ranges{{19, 23}}));
    EXPECT_EQ(AutoCheckRegionRanges(dialogChecker.GetPendingRegion()), (Ranges{{14, 18}}));
}

TEST_F(OVAutoSpellCheckerTest, InvalidationsOfAnotherTextChangeNothing)
{
    OVStringText other("Another text");
    auto manager = std::make_shared<OVTextSpellCheck>(&mText);
    OVAutoSpellChecker checker(&mText, manager);
    Drain(checker);
    // Nothing is bound to this manager, so the different text is what keeps its range out; over
    // the same text it would have been queued.
    OVTextSpellCheck otherManager(&other);
    otherManager.InvalidateRange(OVRangeSpec(0, 5), true);
    EXPECT_TRUE(checker.GetPendingRegion().empty());
    EXPECT_TRUE(checker.GetPriorityRegion().empty());
}

TEST_F(OVAutoSpellCheckerTest, AnOptionChangeQueuesTheWholeTextFirst)
{
    OVStringText other("Another text");
    OVAutoSpellChecker checker(&mText, std::make_shared<OVTextSpellCheck>(&mText));
    OVAutoSpellChecker otherChecker(&other, std::make_shared<OVTextSpellCheck>(&other));
    // One option change reaches both checkers, and each queues its own text: 28 bytes for one, 12
    // for the other.
    mEngine->SetCheckRepeat(false);
    EXPECT_EQ(AutoCheckRegionRanges(checker.GetPriorityRegion()), (Ranges{{0, 28}}));
    EXPECT_EQ(AutoCheckRegionRanges(otherChecker.GetPriorityRegion()), (Ranges{{0, 12}}));
}

TEST_F(OVAutoSpellCheckerTest, ContextMenuActionsRecheckTheVisibleTextFirst)
{
    OVSpellCheckDocData docData;
    auto manager = std::make_shared<OVTextSpellCheck>(&mText, &docData);
    // Learning a word needs a user dictionary; without one LearnWord does nothing.
    mEngine->mUserDictionary = std::make_unique<OVFakeUserDictionary>();
    mText.SetVisibleRange({4, 18});
    OVAutoSpellChecker checker(&mText, manager);

    checker.LearnWordIn({4, 7});
    EXPECT_EQ(mEngine->mUserDictionary->mWords, (std::vector<std::string>{"two"}));
    EXPECT_EQ(AutoCheckRegionRanges(checker.GetPriorityRegion()), (Ranges{{4, 18}}));

    checker.IgnoreAllIn({8, 13});
    EXPECT_EQ(docData.GetIgnoreWords(), (std::set<std::string>{"three"}));

    mText.SetSelectionRange({14, 18});
    checker.IgnoreSelection();
    checker.IgnoreRange({19, 23});
    EXPECT_EQ(Ranges(docData.GetIgnoreRanges().begin(), docData.GetIgnoreRanges().end()),
              (Ranges{{14, 18}, {19, 23}}));
    ASSERT_FALSE(manager->mInvalidations.empty());
    // The last action ignored 19 to 23, which lies outside the visible 4 to 18, yet the manager
    // sends the visible range.
    EXPECT_EQ(manager->mInvalidations.back().mRange, Range(4, 18));
    EXPECT_TRUE(manager->mInvalidations.back().mPriority);
}

TEST_F(OVAutoSpellCheckerTest, FindsErrorsInTheBackgroundContext)
{
    OVAutoSpellChecker checker(&mText, std::make_shared<OVTextSpellCheck>(&mText));
    mEngine->mMisspelled = {"three"};
    checker.ResetContext();
    const OVSpellingError error = checker.FindErrorIn({0, 28});
    EXPECT_EQ(error.mRange, Range(8, 13));
    // Context 0 belongs to background checking; the manager's tests use 1 for the dialog.
    EXPECT_EQ(mEngine->mResetContexts, (std::vector<int>{0}));
    EXPECT_EQ(mEngine->LastContext(), 0);
}

TEST_F(OVAutoSpellCheckerTest, AfterDestructionCacheUpdatesReachNoObserver)
{
    OVSpellCheckDocData docData;
    auto manager = std::make_shared<OVTextSpellCheck>(&mText, &docData);
    int updates = 0;
    {
        // The inner scope destroys the checker while the manager lives on, so the second refresh
        // shows whether the manager still knows it.
        CacheCountingChecker checker(&mText, manager, updates);
        manager->RefreshIgnoreCache();
        EXPECT_EQ(updates, 1);
    }
    manager->RefreshIgnoreCache();
    EXPECT_EQ(updates, 1);
    // The global registrations went too.
    manager->InvalidateRange(OVRangeSpec(0, 3), true);
    // No expectation follows: a registration left behind would make this call or the one before it
    // reach a destroyed checker.
    mEngine->SetCheckCap(false);
}

} // namespace
