/*
 * Tests the processor that checks a text in the background and marks misspelled words through
 * their adornment. A test queues ranges or types into the text, calls DoPeriodicAction in place of
 * the timer, and compares the marks read from the text with the expected ones. The timer factory
 * and the engine are shared instances. The factory must be installed before a processor is made,
 * because construction starts the timer.
 */
#include "OVSpellCheckProcessor.h"
#include "OVFakePeriodicActionFactory.h"
#include "OVFakeSpelling.h"
#include "OVStringText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Range = OVGenericRange<int>;
using Ranges = std::vector<Range>;

Ranges ProcessorRegionRanges(const OVRangeRegion& region)
{
    return Ranges(region.begin(), region.end());
}

// The marks a text should carry: '-' over the first occurrence of each word
// listed, '.' elsewhere.
std::string Expected(const OVStringText& text, const std::vector<std::string>& misspelled)
{
    // One character for each byte of the text, so the result lines up with what Marks returns.
    std::string marks(static_cast<std::size_t>(text.GetTextLength()), '.');
    for (const std::string& word : misspelled) {
        const std::size_t at = text.GetString().find(word);
        // EXPECT does not stop the function, so the test below is still needed: replace would
        // throw for a word that was not found.
        EXPECT_NE(at, std::string::npos) << word;
        if (at != std::string::npos)
            marks.replace(at, word.size(), word.size(), '-');
    }
    return marks;
}

} // namespace

// Records the rate of the timers it makes.
class SpellCheckRateRecordingFactory : public OVFakePeriodicActionFactory
{
public:
    std::unique_ptr<OVPeriodicActionInvoker> CreateRepeatingWithRate(OVPeriodicAction* action,
                                                                     double rate) override
    {
        // Notes the rate and lets the fake make the timer as usual, so its own records stay right.
        mRates.push_back(rate);
        return OVFakePeriodicActionFactory::CreateRepeatingWithRate(action, rate);
    }
    std::vector<double> mRates;
};

class OVSpellCheckProcessorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mFactory = new SpellCheckRateRecordingFactory;
        OVPeriodicActionFactory::SetInstance(mFactory);
        mEngine = new OVFakeSpellCheckEngine;
        OVSpellCheckEngineImp::SetInstance(mEngine);
    }

    void TearDown() override
    {
        // Processors are locals of the test bodies and are gone by now, so neither instance is
        // removed under a living one.
        OVSpellCheckEngineImp::DeleteInstance();
        OVPeriodicActionFactory::DeleteInstance();
    }

    // A processor over the text, enabled; the installed engine finds the
    // listed words misspelled. The caret goes to the end of the text, out of the way of the
    // words the tests misspell.
    std::unique_ptr<OVSpellCheckProcessor> MakeProcessor(OVStringText& text,
                                                         std::set<std::string> misspelled)
    {
        text.SetSelectionRange({text.GetTextLength(), text.GetTextLength()});
        // With no engine installed the cast gives null and the word list is dropped; such a test
        // must fill the list of its later engine itself. A second call replaces the list of the
        // first.
        if (auto* engine = dynamic_cast<OVFakeSpellCheckEngine*>(OVSpellCheckEngineImp::Instance()))
            engine->mMisspelled = std::move(misspelled);
        // Holds the manager of the processor made last; an earlier one is no longer reachable
        // through the fixture.
        mSpellCheck = std::make_shared<OVTextSpellCheck>(&text);
        auto processor = std::make_unique<OVSpellCheckProcessor>(&text, mSpellCheck, true);
        processor->SetEnabled(true);
        return processor;
    }

    static void RunUntilIdle(OVSpellCheckProcessor& processor)
    {
        // Stops after 50 passes, so work that never ends shows up as wrong marks or leftover
        // ranges and not as a hang.
        for (int pass = 0; pass < 50 && processor.HasPendingWork(); ++pass)
            processor.DoPeriodicAction();
    }

    // The adornment of every byte, as one string: '-' misspelled, '.' correct.
    static std::string Marks(const OVStringText& text)
    {
        std::string marks;
        // An adornment other than -1 and 0 gives '?', which Expected never writes, so a stray
        // value fails the comparison.
        for (int i = 0; i < text.GetTextLength(); ++i)
            marks += text.GetAdornment(i) == -1 ? '-' : text.GetAdornment(i) == 0 ? '.' : '?';
        return marks;
    }

    SpellCheckRateRecordingFactory* mFactory = nullptr;
    OVFakeSpellCheckEngine* mEngine = nullptr;
    std::shared_ptr<OVTextSpellCheck> mSpellCheck;
};

TEST_F(OVSpellCheckProcessorTest, ConstructionLoadsTheDictionariesOnceAndStartsATimer)
{
    OVStringText text("Some words");
    auto processor = MakeProcessor(text, {});
    auto second = MakeProcessor(text, {});
    // Two processors share the engine, and the second finds the dictionaries already loaded.
    EXPECT_EQ(mEngine->mLoadCount, 1);
    EXPECT_TRUE(processor->IsSpellingAvailable());
    EXPECT_FALSE(processor->IsSuspended());
    // One entry for each processor: both start a timer of their own at the same rate.
    EXPECT_EQ(mFactory->mRates, (std::vector<double>{2.0, 2.0}));
    EXPECT_EQ(mFactory->mLastAction, second.get());
    EXPECT_TRUE(mFactory->mLastRepeats);
}

TEST_F(OVSpellCheckProcessorTest, ADictionaryStillBeingReadIsWaitedForWithoutHoldingTheProgram)
{
    mEngine->mReading = true;
    OVStringText text("A smal dog");
    // Built while the read is still going on, so neither the constructor nor the pass below may
    // ask for a load.
    auto processor = MakeProcessor(text, {"smal"});
    processor->AddRange({0, text.GetTextLength()}, false);
    processor->DoPeriodicAction();
    EXPECT_EQ(mEngine->mLoadCount, 0) << "a load would wait for the read";
    EXPECT_FALSE(processor->IsSpellingAvailable());
    EXPECT_TRUE(text.mAppliedFonts.empty());
    EXPECT_TRUE(processor->HasPendingWork()) << "the work waits for the dictionary";

    mEngine->mReading = false;
    // No range is added again: the one queued during the read is still there and gets checked once
    // the load has worked.
    RunUntilIdle(*processor);
    EXPECT_EQ(mEngine->mLoadCount, 1);
    EXPECT_TRUE(processor->IsSpellingAvailable());
    EXPECT_EQ(Marks(text), Expected(text, {"smal"}));
}

TEST_F(OVSpellCheckProcessorTest, MarksMisspelledWordsWithoutUndoInOneLockedPass)
{
    // The return splits the text into two paragraphs, and a single pass below has to check both.
    OVStringText text("A smal dog, a bigg cat.\rNo erors here");
    auto processor = MakeProcessor(text, {"smal", "bigg", "erors"});
    processor->AddRange({0, text.GetTextLength()}, false);
    processor->DoPeriodicAction();

    EXPECT_EQ(Marks(text), Expected(text, {"smal", "bigg", "erors"}));
    EXPECT_FALSE(processor->HasPendingWork());
    EXPECT_EQ(mEngine->mResetContexts, (std::vector<int>{0}));
    EXPECT_EQ(mEngine->LastContext(), 0);
    ASSERT_FALSE(text.mAppliedFonts.empty());
    for (const OVStringText::AppliedFont& applied : text.mAppliedFonts) {
        // Marks are no edits of the user's, so none of them may be recorded for undo.
        EXPECT_EQ(applied.mRecordUndo, 0);
        EXPECT_LT(applied.mRange.mStart, applied.mRange.mEnd);
    }
    // All three words are marked under one lock that is released without a refresh, and the view
    // is invalidated once at the end, so the text is not redrawn word by word.
    EXPECT_EQ(text.mMostLocks, 1);
    EXPECT_EQ(text.mLockLevel, 0);
    EXPECT_EQ(text.mUnlocksWithRefresh, 0);
    EXPECT_EQ(text.mInvalidateViewCount, 1);
}

TEST_F(OVSpellCheckProcessorTest, TextAlreadyMarkedRightIsLeftAlone)
{
    OVStringText text("A smal dog");
    // Bytes 2 to 6 are smal, so the text already carries the mark that the check would set.
    text.SetAdornments({2, 6}, -1);
    auto processor = MakeProcessor(text, {"smal"});
    processor->AddRange({0, 10}, false);
    processor->DoPeriodicAction();
    EXPECT_EQ(Marks(text), Expected(text, {"smal"}));
    EXPECT_TRUE(text.mAppliedFonts.empty());
    EXPECT_EQ(text.mInvalidateViewCount, 0);
}

TEST_F(OVSpellCheckProcessorTest, AnEditChecksTheWholeParagraphAroundIt)
{
    OVStringText text("Frist line\rA second linne here\rLast lnie");
    auto processor = MakeProcessor(text, {"Frist", "linne", "lnie"});
    text.Type(16, "x");
    // The x occupies 16 to 17, and the queued range reaches two bytes further on both sides: 14 to
    // 19. The pass then widens it to the paragraph.
    EXPECT_EQ(ProcessorRegionRanges(processor->GetPriorityRegion()), (Ranges{{14, 19}}));
    processor->DoPeriodicAction();
    // Only the middle paragraph was checked, all of it.
    EXPECT_EQ(text.GetString(), "Frist line\rA secxond linne here\rLast lnie");
    // Frist and lnie are misspelled as well; that they stay unmarked shows the other paragraphs
    // were not checked.
    EXPECT_EQ(Marks(text), Expected(text, {"linne"}));
}

TEST_F(OVSpellCheckProcessorTest, TheWordAtTheCaretIsLeftForLater)
{
    OVStringText text("The dgo ran. Teh end");
    auto processor = MakeProcessor(text, {"dgo", "Teh"});
    // Offset 7 is the end of dgo, 4 to 7. A caret touching the end counts as being in the word, as
    // it does while typing.
    text.SetSelectionRange({7, 7});
    processor->AddRange({0, text.GetTextLength()}, false);
    processor->DoPeriodicAction();

    EXPECT_EQ(Marks(text), Expected(text, {"Teh"}));
    EXPECT_EQ(ProcessorRegionRanges(processor->GetPendingRegion()), (Ranges{{4, 7}}));
    // The word being typed alone keeps no idle loop busy.
    EXPECT_FALSE(processor->HasPendingWork());

    // Moving the caret is enough to turn the waiting word into work; no range is added.
    text.SetSelectionRange({20, 20});
    EXPECT_TRUE(processor->HasPendingWork());
    RunUntilIdle(*processor);
    EXPECT_EQ(Marks(text), Expected(text, {"dgo", "Teh"}));
    EXPECT_TRUE(processor->GetPendingRegion().empty());
}

TEST_F(OVSpellCheckProcessorTest, TurningSpellingOffMarksTheWholeTextCorrect)
{
    OVStringText text("bad words and more bad words");
    auto processor = MakeProcessor(text, {"bad"});
    processor->AddRange({0, text.GetTextLength()}, false);
    RunUntilIdle(*processor);
    // Expected marks just the first bad, at 0 to 3; the second one, at 19 to 22, is put in by
    // hand.
    const std::string both = Expected(text, {"bad"}).replace(19, 3, "---");
    EXPECT_EQ(Marks(text), both);

    mEngine->mHasSpelling = false;
    // No range is queued here. The pass itself notices that spelling has gone and clears the marks
    // of the whole text.
    processor->DoPeriodicAction();
    EXPECT_FALSE(processor->IsSpellingAvailable());
    EXPECT_EQ(Marks(text), std::string(28, '.'));

    // Back on: everything is checked again.
    mEngine->mHasSpelling = true;
    // The change back is noticed in the same way, and one pass restores both marks.
    processor->DoPeriodicAction();
    EXPECT_EQ(Marks(text), both);
}

TEST_F(OVSpellCheckProcessorTest, ASuspendedProcessorMarksEverythingCorrect)
{
    OVStringText text("bad words");
    // A mark from before, to show that a suspended pass removes it as well as setting none.
    text.SetAdornments({0, 3}, -1);
    auto processor = MakeProcessor(text, {"bad"});
    processor->SetSuspended(true);
    processor->AddRange({0, 9}, false);
    processor->DoPeriodicAction();
    EXPECT_EQ(Marks(text), ".........");
    // The engine was not asked about a single word, so the text was cleared without a check.
    EXPECT_TRUE(mEngine->mChecks.empty());
}

TEST_F(OVSpellCheckProcessorTest, LonelyCaretWordIsNoWorkButOtherVisibleWorkIs)
{
    OVStringText text("one twoo three");
    auto processor = MakeProcessor(text, {});
    // The caret stands at the end of twoo, 4 to 8, so the range queued next covers exactly the
    // word being typed.
    text.SetSelectionRange({8, 8});
    processor->AddRange({4, 8}, false);
    EXPECT_FALSE(processor->HasPendingWork());
    // Lies inside three, 9 to 14, away from the caret.
    processor->AddRange({10, 12}, false);
    EXPECT_TRUE(processor->HasPendingWork());
    // Disabling hides the ranges still queued, so an idle loop has nothing to run for.
    processor->SetEnabled(false);
    EXPECT_FALSE(processor->HasPendingWork());
}

TEST_F(OVSpellCheckProcessorTest, NoEngineOrAFailedLoadMeansNoSpellingUntilALoadWorks)
{
    // Must come before MakeProcessor, so that the processor is built without an engine.
    OVSpellCheckEngineImp::DeleteInstance();
    OVStringText text("bad words");
    text.SetAdornments({0, 3}, -1);
    auto processor = MakeProcessor(text, {"bad"});
    EXPECT_FALSE(processor->IsSpellingAvailable());
    processor->AddRange({0, 9}, false);
    processor->DoPeriodicAction();
    EXPECT_EQ(Marks(text), ".........");

    auto* engine = new OVFakeSpellCheckEngine;
    // The list given to MakeProcessor had no engine to go to, so it is set again here.
    engine->mMisspelled = {"bad"};
    engine->mFailLoads = 1;
    OVSpellCheckEngineImp::SetInstance(engine);
    // The first pass meets the failed load and leaves spelling unavailable; the next one tries
    // again. That makes two loads.
    processor->DoPeriodicAction();
    EXPECT_FALSE(processor->IsSpellingAvailable());
    processor->DoPeriodicAction();
    EXPECT_TRUE(processor->IsSpellingAvailable());
    EXPECT_EQ(engine->mLoadCount, 2);
    // Nothing was queued after the engine arrived: once spelling is available the processor checks
    // the text by itself.
    EXPECT_EQ(Marks(text), Expected(text, {"bad"}));
}
