/*
 * Checks how pages are locked, relocked, unlocked, added, relabelled and moved in a script that is
 * laid out on real pages. A test first calls FillPages, then locks pages or sets a list of runs,
 * performs one operation at a text position and compares the result as tuples from Runs. The
 * fixture counts beeps and records message boxes, which is how refusals are seen. Choices of a
 * page are answered by a scripted chooser that sits in the static slot of OVRelockPageDialog while
 * it exists.
 */
#include "OVLockedPageMgr.h"

#include "OMUserLiason.h"
#include "OVOrvaneStrings.h"
#include "OVPageRangeSpec.h"
#include "OVRelockPageDialog.h"
#include "OVRevisionMgr.h"
#include "OVStringResourceMgr.h"
#include "OVTextPosition.h"
#include "OVUserLiason.h"
#include "ScriptTestSupport.h"
#include "StFakeDialogFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// A run as (position, lock level, level index, label).
using LockedRun = std::tuple<std::int32_t, std::int32_t, std::int32_t, std::string>;

// Answers each choice from a script and keeps the labels it was offered.
class ScriptedLockedPageChooser : public OVRelockPageDialog
{
public:
    // The object puts itself into the static slot and clears the slot when it is destroyed, so a
    // chooser on a test's stack leaves no dangling pointer behind.
    ScriptedLockedPageChooser() { Install(this); }
    ~ScriptedLockedPageChooser() override { Install(nullptr); }
    Choice ChooseLockedPage(const std::vector<std::string>& labels) override
    {
        mOffered.push_back(labels);
        return mAnswer;
    }
    Choice mAnswer;
    // One entry for each time the chooser was asked, holding the labels in the order of their
    // rows.
    std::vector<std::vector<std::string>> mOffered;
};

// A script of plain lines laid out on real pages; its locked-page manager is
// bound to its text.
class OVLockedPageMgrLockingTest : public ScriptTest
{
protected:
    OVLockedPageMgrLockingTest()
        : mText(*mScript.GetText()), mPages(mText.GetTextData().mLockedPageMgr)
    {}

    void SetUp() override
    {
        // The counter lambda holds a pointer to this fixture, so TearDown has to replace the
        // instance before the fixture is destroyed.
        OVUserLiason::SetInstance(new OMUserLiason([this] { ++mBeeps; }));
    }
    void TearDown() override { OVUserLiason::SetInstance(new OMUserLiason); }

    // Lines until the text has exactly the pages asked for.
    void FillPages(int pages)
    {
        // Each round replaces the whole text with ten more lines and lays it out again. The step
        // has to stay smaller than a page, or the count could jump past the number asked for.
        for (int lines = 10;; lines += 10) {
            std::string text;
            for (int i = 0; i < lines; ++i)
                text += "Line " + std::to_string(i) + "\r";
            SetText(mText, text);
            const int count = mText.GetPageCount(true);
            ASSERT_LE(count, pages) << "ten lines made two pages more";
            if (count == pages)
                return;
        }
    }

    std::int32_t PageStart(std::int32_t page) const
    {
        // Pages count from 0, so PageStart(1) is where the page labelled "2" begins. The value
        // comes from the current layout at the moment of the call.
        return mText.GetRange(OVPageRangeSpec(page)).mStart;
    }

    std::vector<LockedRun> Runs() const
    {
        // The runs are copied into plain tuples, so a list taken before an operation can be
        // compared with the one after it.
        std::vector<LockedRun> runs;
        for (const OVPageRun& run : mPages.GetLockedPagesList())
            runs.emplace_back(run.GetPosition(), run.GetLockLevel(), run.GetLevelIndex(),
                              run.GetPageLabel());
        return runs;
    }

    // mText and mPages refer to objects inside mScript, so mScript must be declared, and thereby
    // constructed, before them.
    OVScript mScript;
    OVSPText& mText;
    OVLockedPageMgr& mPages;
    StFakeDialogFactory mDialogs;
    int mBeeps = 0;
};

TEST_F(OVLockedPageMgrLockingTest, LockingAnUnlockedScriptLocksEveryPageWithItsNumber)
{
    FillPages(4);
    mPages.LockPages();
    // All four pages belong to lock level 0. The level index counts from 0 and the label from 1,
    // so index 3 carries the label "4".
    EXPECT_EQ(Runs(), (std::vector<LockedRun>{{0, 0, 0, "1"},
                                              {PageStart(1), 0, 1, "2"},
                                              {PageStart(2), 0, 2, "3"},
                                              {PageStart(3), 0, 3, "4"}}));
    EXPECT_FALSE(mPages.HasAPages());
    EXPECT_TRUE(mPages.HasPageNumber("3"));
    EXPECT_FALSE(mPages.HasPageNumber("5"));
    EXPECT_EQ(mPages.GetMaxLevelIndex(), 3);
    EXPECT_EQ(mPages.GetMaxLockLevel(), 0);
}

TEST_F(OVLockedPageMgrLockingTest, LockingAgainMakesUnlockedPageStartsAPagesOfThePageBefore)
{
    FillPages(4);
    // Pages 1 and 4 are locked; page 2 and 3 begin where no locked page does.
    mPages.SetLockedPagesList({{0, 0, 0, ""}, {PageStart(3), 3, 0, ""}});
    mPages.LockPages();
    // Mind the order of the numbers: a page run is built with the level index before the lock
    // level, while LockedRun has the lock level first. The run given as {PageStart(3), 3, 0}
    // therefore appears here as {PageStart(3), 0, 3}. Pages 2 and 3 get level 1 with indices 0 and
    // 1, and the empty labels are filled in.
    EXPECT_EQ(Runs(), (std::vector<LockedRun>{{0, 0, 0, "1"},
                                              {PageStart(1), 1, 0, "1A"},
                                              {PageStart(2), 1, 1, "1B"},
                                              {PageStart(3), 0, 3, "4"}}));
    EXPECT_TRUE(mPages.HasAPages());
    EXPECT_EQ(mPages.GetMaxLockLevel(), 1);

    // A page after the last locked one opens a page of the first lock.
    mPages.SetLockedPagesList({{0, 0, 0, "1"}, {PageStart(1), 1, 0, "2"}});
    mPages.LockPages();
    // Element 1 of the tuple is the lock level and element 2 the level index. Pages 3 and 4
    // continue the first lock with indices 2 and 3.
    EXPECT_EQ(std::get<1>(Runs()[2]), 0);
    EXPECT_EQ(std::get<2>(Runs()[2]), 2);
    EXPECT_EQ(std::get<2>(Runs()[3]), 3);
}

TEST_F(OVLockedPageMgrLockingTest, ANewlyLockedPageRemembersTheHighestRevisionOnIt)
{
    FillPages(3);
    OVRevisionMgr& revisions = mText.GetTextData().mRevisionMgr;
    revisions.CreateDefaultRevision();
    const std::int32_t id = revisions.GetRevisionID(0);
    // Four characters inside the third page are marked, well clear of the page start.
    mText.MarkRevision(id, OVRangeSpec(PageStart(2) + 2, PageStart(2) + 6));
    // The page is asked for the index of its highest revision, here 0, whereas a run records the
    // revision's id. In both, -1 stands for no revision.
    EXPECT_EQ(mPages.GetPageHighestRevision(2), 0);
    EXPECT_EQ(mPages.GetPageHighestRevision(1), -1);

    // Page 3 counts from the locked page that holds its start: page 2, once
    // it is locked.
    mPages.SetLockedPagesList({{0, 0, 0, "1"}});
    mPages.LockPages();
    ASSERT_EQ(mPages.GetLockedPageCount(), 3);
    EXPECT_EQ(mPages.GetRunAt(0).GetRevisionIDAtPageCreation(), -1);
    EXPECT_EQ(mPages.GetRunAt(1).GetRevisionIDAtPageCreation(), -1);
    EXPECT_EQ(mPages.GetRunAt(2).GetRevisionIDAtPageCreation(), id);
}

TEST_F(OVLockedPageMgrLockingTest, RelockingKeepsThePagesUpToTheCaretAndNumbersTheRestOn)
{
    FillPages(4);
    // The third run is an A-page that starts 20 characters into page 2.
    mPages.SetLockedPagesList({{0, 0, 0, "1"},
                               {PageStart(1), 1, 0, "2"},
                               {PageStart(1) + 20, 0, 1, "1A"},
                               {PageStart(3), 3, 0, "4"}});
    // The caret lies after the start of "2" but before that of "1A", so the first two runs stay.
    // The runs "1A" and "4" are dropped, and the remaining pages are locked afresh as 3 and 4.
    mPages.RelockPages(OVTextPosition(PageStart(1) + 3));
    EXPECT_EQ(Runs(), (std::vector<LockedRun>{{0, 0, 0, "1"},
                                              {PageStart(1), 0, 1, "2"},
                                              {PageStart(2), 0, 2, "3"},
                                              {PageStart(3), 0, 3, "4"}}));

    // The caret on the last locked page: every run stays, later pages join.
    mPages.SetLockedPagesList({{0, 0, 0, "1"}, {PageStart(1), 1, 0, "2"}});
    mPages.RelockPages(OVTextPosition(PageStart(1) + 3));
    EXPECT_EQ(mPages.GetLockedPageCount(), 4);
    EXPECT_EQ(std::get<3>(Runs()[1]), "2");
    EXPECT_EQ(std::get<3>(Runs()[3]), "4");
}

TEST_F(OVLockedPageMgrLockingTest, UnlockingTheFirstPageIsRefusedAndAnotherRenumbersItsRow)
{
    FillPages(4);
    mPages.LockPages();
    const std::vector<LockedRun> locked = Runs();
    // Offset 5 lies on page 1. The refusal shows one message with just an OK button and leaves the
    // runs as they were.
    mPages.UnlockPageAt(OVTextPosition(5));
    EXPECT_EQ(Runs(), locked);
    ASSERT_EQ(mDialogs.Factory().mMessageBoxes.size(), 1u);
    EXPECT_EQ(mDialogs.Factory().mMessages[0], GetResourceString(kOrvaneLockedPageChangeStr));
    EXPECT_EQ(mDialogs.Factory().mMessageBoxes[0].mButtonSet, OVDialogFactory::kOKButtons);

    mPages.UnlockPageAt(OVTextPosition(PageStart(1) + 4));
    // Removing page 2 moves the later level indices down from 2 and 3 to 1 and 2. The labels stay,
    // so from here on a label is no longer its index plus one.
    EXPECT_EQ(Runs(), (std::vector<LockedRun>{
                          {0, 0, 0, "1"}, {PageStart(2), 0, 1, "3"}, {PageStart(3), 0, 2, "4"}}));
    // The count is still one, so the second, accepted call showed no message.
    EXPECT_EQ(mDialogs.Factory().mMessageBoxes.size(), 1u);
}

TEST_F(OVLockedPageMgrLockingTest, ANewLockedPageJoinsTheRowOfThePageBeforeIt)
{
    FillPages(3);
    mPages.LockPages();
    // The position is measured before the page is added, because PageStart asks the layout anew on
    // each call.
    const std::int32_t inside = PageStart(1) + 12;
    mPages.AddLockedPageAt(OVTextPosition(inside));
    const std::vector<LockedRun> runs = Runs();
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(std::get<0>(runs[2]), inside);
    EXPECT_EQ(std::get<1>(runs[2]), 0);
    EXPECT_EQ(std::get<2>(runs[2]), 2) << "the index of the page it goes before";
    EXPECT_EQ(std::get<2>(runs[3]), 3) << "the pages after it move up by one";
    EXPECT_EQ(std::get<3>(runs[3]), "3") << "their labels stay";

    // Where a locked page starts nothing is added.
    mPages.AddLockedPageAt(OVTextPosition(inside));
    // The second call names the exact start of an existing run, which would otherwise become a
    // duplicate.
    EXPECT_EQ(mPages.GetLockedPageCount(), 4);
    // After the last locked start, a page of the first lock follows.
    mPages.AddLockedPageAt(OVTextPosition(PageStart(2) + 30));
    EXPECT_EQ(std::get<1>(Runs()[4]), 0);
    EXPECT_EQ(std::get<2>(Runs()[4]), 4);
}

TEST_F(OVLockedPageMgrLockingTest, UnlockingAPagesTakesOnlyTheLatestLevel)
{
    FillPages(2);
    // In these initialisers the lock level is the third number: "1A" has level 1 and "1AA" level
    // 2, while "1" and "2" belong to level 0.
    mPages.SetLockedPagesList(
        {{0, 0, 0, "1"}, {10, 0, 1, "1A"}, {20, 1, 2, "1AA"}, {PageStart(1), 1, 0, "2"}});
    // The first call takes the highest level present, 2, and so removes "1AA" alone. The next one
    // removes "1A" at level 1. With just level 0 left, a third call clears the whole list.
    mPages.UnlockPages(false);
    EXPECT_EQ(Runs(), (std::vector<LockedRun>{
                          {0, 0, 0, "1"}, {10, 1, 0, "1A"}, {PageStart(1), 0, 1, "2"}}));
    mPages.UnlockPages(false);
    EXPECT_EQ(mPages.GetLockedPageCount(), 2);
    EXPECT_FALSE(mPages.HasAPages());
    // Without A-pages, and with all, everything goes.
    mPages.UnlockPages(false);
    EXPECT_FALSE(mPages.HasLockedPages());
    mPages.SetLockedPagesList({{0, 0, 0, "1"}, {10, 0, 1, "1A"}});
    mPages.UnlockPages(true);
    EXPECT_FALSE(mPages.HasLockedPages());
}

TEST_F(OVLockedPageMgrLockingTest, ALockedPageTakesAnyLabelAsTyped)
{
    FillPages(3);
    mPages.LockPages();
    // The position can be anywhere on the page; seven characters after its start still finds run
    // 1.
    mPages.EditLockedPageNumber(OVTextPosition(PageStart(1) + 7), "2-bis");
    EXPECT_EQ(mPages.GetRunAt(1).GetPageLabel(), "2-bis");
    EXPECT_TRUE(mPages.HasPageNumber("2-bis"));
    EXPECT_FALSE(mPages.HasPageNumber("2"));
    mPages.EditLockedPageNumber(OVTextPosition(PageStart(2)), "");
    // An empty label is kept as typed and not rebuilt from the run's level and index.
    EXPECT_EQ(mPages.GetRunAt(2).GetPageLabel(), "");
}

TEST_F(OVLockedPageMgrLockingTest, AdjustingMovesTheChosenPageToTheParagraphAtTheCaret)
{
    FillPages(3);
    mPages.LockPages();
    ScriptedLockedPageChooser chooser;
    // The caret inside a line of page 2, after the line's start.
    const std::int32_t paragraph = mText.GetParagraphRange(PageStart(1) + 14).mStart;
    // The two assertions guard the setup: the paragraph must not begin at the page start, and the
    // caret must lie inside it, so that neither position can be mistaken for the expected one.
    ASSERT_GT(paragraph, PageStart(1));
    ASSERT_EQ(mText.GetParagraphRange(paragraph + 3).mStart, paragraph);

    chooser.mAnswer = {OVRelockPageDialog::kCancel, -1};
    mPages.AdjustCurrentLockedPage(OVTextPosition(paragraph + 3));
    ASSERT_EQ(chooser.mOffered.size(), 1u);
    // The page that holds the caret and the one after it are offered, in that order.
    EXPECT_EQ(chooser.mOffered[0], (std::vector<std::string>{"2", "3"}));
    EXPECT_EQ(mPages.GetRunAt(2).GetPosition(), PageStart(2)) << "cancel changes nothing";

    // Row 1 of the offered labels is "3", which is run 2: the caret's run 1 plus the row.
    chooser.mAnswer = {OVRelockPageDialog::kOK, 1};
    mPages.AdjustCurrentLockedPage(OVTextPosition(paragraph + 3));
    // The page starts at the beginning of the paragraph and not at the caret three characters
    // further on. It keeps its label.
    EXPECT_EQ(mPages.GetRunAt(2).GetPosition(), paragraph);
    EXPECT_EQ(mPages.GetRunAt(2).GetPageLabel(), "3");
    EXPECT_EQ(mBeeps, 0);
}

TEST_F(OVLockedPageMgrLockingTest, TheFirstPageAndPagesPastTheirNeighboursDoNotMove)
{
    FillPages(3);
    mPages.LockPages();
    const std::vector<LockedRun> locked = Runs();
    ScriptedLockedPageChooser chooser;
    // Row 0 is page 1 here, since the caret is on it. The first page has to stay at the start of
    // the text, so the request ends in a beep.
    chooser.mAnswer = {OVRelockPageDialog::kOK, 0};
    mPages.AdjustCurrentLockedPage(OVTextPosition(21));
    EXPECT_EQ(chooser.mOffered.back(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Runs(), locked);
    EXPECT_EQ(mBeeps, 1);

    // Page 3 cannot start before page 2 does: page 2 starts inside the
    // paragraph that holds the caret.
    const std::int32_t paragraph = mText.GetParagraphRange(PageStart(1) + 20).mStart;
    mPages.SetLockedPagesList(
        {{0, 0, 0, "1"}, {paragraph + 2, 1, 0, "2"}, {PageStart(2), 2, 0, "3"}});
    chooser.mAnswer = {OVRelockPageDialog::kOK, 1};
    // The caret is one character past the start of page 2, so "2" and "3" are offered. Moving page
    // 3 to the paragraph start would put it two characters before page 2, which is refused with a
    // second beep.
    mPages.AdjustCurrentLockedPage(OVTextPosition(paragraph + 3));
    EXPECT_EQ(mPages.GetRunAt(2).GetPosition(), PageStart(2));
    EXPECT_EQ(mBeeps, 2);
    // A row outside the offered ones changes nothing either.
    chooser.mAnswer = {OVRelockPageDialog::kOK, 5};
    mPages.AdjustCurrentLockedPage(OVTextPosition(paragraph + 3));
    EXPECT_EQ(mPages.GetRunAt(2).GetPosition(), PageStart(2));
}

TEST_F(OVLockedPageMgrLockingTest, WithoutAChooserAdjustingChangesNothing)
{
    FillPages(2);
    mPages.LockPages();
    const std::vector<LockedRun> locked = Runs();
    // The slot is empty here because the scripted chooser of other tests clears it on destruction.
    // An empty slot answers cancel.
    mPages.AdjustCurrentLockedPage(OVTextPosition(PageStart(1) + 3));
    EXPECT_EQ(Runs(), locked);
}

} // namespace
