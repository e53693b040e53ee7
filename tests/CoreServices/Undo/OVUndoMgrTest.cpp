/*
 * Tests the undo manager: grouping of edits, its two histories, the notifications it posts, the
 * titles and the level limit. Groups are mostly opened by a scope guard on a fake undoable, which
 * creates a numbered undo object; edits tracked inside the scope go to that object, and leaving
 * the scope pushes it. Undoing or redoing applies the top object and keeps the inverse it returns
 * in the other history. The objects report edits, applications and deletions to a shared log, and
 * recorders collect the posts.
 */
#include "OVUndoMgr.h"

#include "OVCoreStrings.h"
#include "OVStringResourceMgr.h"
#include "OVUsageEvent.h"
#include "StTestNotificationCenter.h"
#include "StUndoGroup.h"
#include "UndoTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr int kTypingCommand = 1;
constexpr int kPasteCommand = 4;

class OVUndoMgrTest : public ::testing::Test
{
protected:
    // One group of the command in which the edits are tracked.
    void Group(int command, int edits = 1, bool reuseTop = false)
    {
        // The guard closes the group when the method returns, after the edits. With an edit count
        // of 0 the group therefore ends empty.
        StUndoGroup group(&mUndoable, command, reuseTop);
        for (int i = 0; i < edits; ++i)
            OVUndoable::TrackEdit(&mUndoable, command, nullptr, nullptr);
    }

    StTestNotificationCenter mCenter;
    PostRecorder mChanges{kUndoRedoChangedNotification};
    PostRecorder mUsage{kUsageEventNotification};
    // The undo objects write to this log when they are deleted, so it is declared before the
    // manager that holds them and outlives it.
    UndoLog mLog;
    OVUndoMgr mManager;
    FakeUndoable mUndoable{mLog, &mManager};
};

TEST_F(OVUndoMgrTest, MergingTypingGroupsLeaveOneStepAndPostOnce)
{
    // Allows a typing group to join the step on top when that step is also typing. The second and
    // third groups then create no object, and their edits land in step 1.
    mUndoable.mMergeCommand = kTypingCommand;
    Group(kTypingCommand);
    Group(kTypingCommand);
    Group(kTypingCommand);

    EXPECT_EQ(mManager.GetUndoCount(), 1);
    EXPECT_EQ(mUndoable.mCommands.size(), 1u);
    EXPECT_THAT(mLog.mEdits, ElementsAre("step 1:1", "step 1:1", "step 1:1"));
    EXPECT_EQ(mChanges.mPosts.size(), 1u);
    EXPECT_EQ(mLog.mDeleted, 0);
}

TEST_F(OVUndoMgrTest, AGroupOfAnotherCommandMakesANewStep)
{
    // Merging is allowed for typing only, so the second group joins the first while the paste
    // group gets a step and a post of its own.
    mUndoable.mMergeCommand = kTypingCommand;
    Group(kTypingCommand);
    Group(kPasteCommand);

    EXPECT_EQ(mManager.GetUndoCount(), 2);
    EXPECT_THAT(mUndoable.mCommands, ElementsAre(kTypingCommand, kPasteCommand));
    EXPECT_EQ(mChanges.mPosts.size(), 2u);
}

TEST_F(OVUndoMgrTest, EmptyGroupIsDroppedAndPostsNothing)
{
    Group(kPasteCommand);
    // Moves the step to the redo history, so that the empty group below has something it could
    // wrongly clear.
    mManager.Undo();
    mChanges.mPosts.clear();

    Group(kPasteCommand, 0);

    EXPECT_EQ(mManager.GetUndoCount(), 0);
    // Opening a new group keeps the redo history; only a push clears it.
    EXPECT_EQ(mManager.GetRedoCount(), 1);
    EXPECT_THAT(mChanges.mPosts, IsEmpty());
    EXPECT_FALSE(mManager.HasOpenGroup());
    // The undone step and the dropped group's object.
    EXPECT_EQ(mLog.mDeleted, 2);
}

TEST_F(OVUndoMgrTest, NestedGroupsPushOnceAtTheOuterEnd)
{
    mManager.BeginUndoGroup(kPasteCommand, false, &mUndoable);
    // The inner begin only deepens the nesting. It creates no object, so the edit 7 goes to the
    // one made for the paste command.
    mManager.BeginUndoGroup(kTypingCommand, false, &mUndoable);
    mManager.TrackEdit(7, nullptr, nullptr);
    mManager.EndUndoGroup(&mUndoable);

    // The first end closes just the inner level: the group stays open and nothing is pushed or
    // posted yet.
    EXPECT_EQ(mManager.GetUndoCount(), 0);
    EXPECT_TRUE(mManager.HasOpenGroup());
    EXPECT_THAT(mChanges.mPosts, IsEmpty());

    mManager.EndUndoGroup(&mUndoable);

    EXPECT_EQ(mManager.GetUndoCount(), 1);
    EXPECT_FALSE(mManager.HasOpenGroup());
    EXPECT_EQ(mChanges.mPosts.size(), 1u);
    EXPECT_THAT(mUndoable.mCommands, ElementsAre(kPasteCommand));
    EXPECT_THAT(mLog.mEdits, ElementsAre("step 1:7"));
}

TEST_F(OVUndoMgrTest, EndWithoutAGroupDoesNothing)
{
    // An end with no matching begin must leave no trace, or the group that follows would not open
    // and push normally.
    mManager.EndUndoGroup(&mUndoable);
    Group(kPasteCommand);
    EXPECT_EQ(mManager.GetUndoCount(), 1);
}

TEST_F(OVUndoMgrTest, PushPostsWithTheUndoableAsSender)
{
    Group(kPasteCommand);
    ASSERT_EQ(mChanges.mPosts.size(), 1u);
    // The sender is the address of the OVSubject part, which can differ from that of the whole
    // object, so the cast goes through OVSubject before void.
    EXPECT_EQ(mChanges.mPosts[0].mSender,
              static_cast<const void*>(static_cast<const OVSubject*>(&mUndoable)));
}

// An undoable that sends no notifications.
class SilentUndoable : public OVUndoable
{
public:
    SilentUndoable(UndoLog& log, OVUndoMgr* manager) : mLog(log), mManager(manager) {}
    OVUndoMgr* GetUndoMgr() override { return mManager; }
    std::unique_ptr<OVUndoObject> CreateUndoObject(int) override
    {
        return std::make_unique<FakeUndoObject>(mLog, "silent");
    }

private:
    UndoLog& mLog;
    OVUndoMgr* mManager;
};

TEST_F(OVUndoMgrTest, PushFromAnUndoableThatIsNoSubjectPostsWithoutSender)
{
    SilentUndoable undoable(mLog, &mManager);
    {
        StUndoGroup group(&undoable, kPasteCommand);
        OVUndoable::TrackEdit(&undoable, 1, nullptr, nullptr);
    }
    // The sender is looked for as a subject. This undoable is none, so the post still goes out,
    // with a null sender.
    ASSERT_EQ(mChanges.mPosts.size(), 1u);
    EXPECT_EQ(mChanges.mPosts[0].mSender, nullptr);
}

TEST_F(OVUndoMgrTest, UndoAndRedoMoveTheStepBetweenTheHistories)
{
    Group(kPasteCommand);
    mChanges.mPosts.clear();

    mManager.Undo();
    EXPECT_FALSE(mManager.CanUndo());
    EXPECT_TRUE(mManager.CanRedo());
    EXPECT_TRUE(mManager.LastActionWasUndo());

    mManager.Redo();
    EXPECT_TRUE(mManager.CanUndo());
    EXPECT_FALSE(mManager.CanRedo());
    EXPECT_FALSE(mManager.LastActionWasUndo());

    mManager.Undo();
    // Each call applies the inverse that the previous one returned. The first two inverses have
    // been applied and deleted in their turn or replaced the step, and the latest one waits in the
    // redo history.
    EXPECT_THAT(mLog.mUndone, ElementsAre("step 1", "redo step 1", "step 1"));
    // Each applied object is deleted once its inverse is kept.
    EXPECT_EQ(mLog.mDeleted, 3);
    // The undo objects announce their own changes.
    EXPECT_THAT(mChanges.mPosts, IsEmpty());
}

TEST_F(OVUndoMgrTest, ANewStepClearsTheRedoHistory)
{
    Group(kPasteCommand);
    Group(kTypingCommand);
    mManager.Undo();
    mManager.Undo();
    ASSERT_EQ(mManager.GetRedoCount(), 2);

    Group(kPasteCommand);

    EXPECT_FALSE(mManager.CanRedo());
    EXPECT_EQ(mManager.GetUndoCount(), 1);
}

TEST_F(OVUndoMgrTest, AStepWithoutInverseLeavesTheOtherHistoryAlone)
{
    Group(kPasteCommand);
    // Makes the step return null from Undo(), so the step is deleted and nothing is pushed for
    // redo.
    mUndoable.mLastMade->mAnswersInverse = false;

    mManager.Undo();

    EXPECT_FALSE(mManager.CanUndo());
    EXPECT_FALSE(mManager.CanRedo());
    EXPECT_EQ(mLog.mDeleted, 1);
}

TEST_F(OVUndoMgrTest, AStepThatThrowsClearsBothHistories)
{
    Group(kPasteCommand);
    Group(kTypingCommand);
    Group(kPasteCommand);
    // Leaves two steps to undo and one to redo, so the test can see that both histories are
    // cleared and not just the one that failed.
    mManager.Undo();
    auto* top = static_cast<FakeUndoObject*>(mManager.GetUndoTop());
    top->mThrows = true;
    ASSERT_EQ(mManager.GetUndoCount(), 2);
    ASSERT_EQ(mManager.GetRedoCount(), 1);

    EXPECT_NO_THROW(mManager.Undo());

    EXPECT_EQ(mManager.GetUndoCount(), 0);
    EXPECT_EQ(mManager.GetRedoCount(), 0);
    // The direction is recorded even though the step threw.
    EXPECT_TRUE(mManager.LastActionWasUndo());
}

// A redo step that throws.
class ThrowingStep : public FakeUndoObject
{
public:
    explicit ThrowingStep(UndoLog& log) : FakeUndoObject(log, "throwing") {}
    // Throws an int, which is no std::exception, so the manager has to catch exceptions of any
    // type.
    std::unique_ptr<OVUndoObject> Undo() override { throw 42; }
};

// Undoing answers a redo step that throws.
class StepWithThrowingInverse : public FakeUndoObject
{
public:
    explicit StepWithThrowingInverse(UndoLog& log) : FakeUndoObject(log, "step"), mLog(log) {}
    std::unique_ptr<OVUndoObject> Undo() override { return std::make_unique<ThrowingStep>(mLog); }

private:
    UndoLog& mLog;
};

TEST_F(OVUndoMgrTest, ARedoStepThatThrowsClearsBothHistories)
{
    Group(kPasteCommand);
    // Puts a special object in as the open group in place of one made by the undoable. The edit
    // that follows gives it content, and the end pushes it above the paste step.
    mManager.SetOpenGroup(std::make_unique<StepWithThrowingInverse>(mLog));
    mManager.TrackEdit(1, nullptr, nullptr);
    mManager.EndUndoGroup(&mUndoable);
    // Applies the special step, whose throwing inverse goes to the redo history. The paste step
    // stays, which gives one step on either side.
    mManager.Undo();
    ASSERT_EQ(mManager.GetUndoCount(), 1);
    ASSERT_EQ(mManager.GetRedoCount(), 1);

    EXPECT_NO_THROW(mManager.Redo());

    EXPECT_FALSE(mManager.CanUndo());
    EXPECT_FALSE(mManager.CanRedo());
    EXPECT_FALSE(mManager.LastActionWasUndo());
}

TEST_F(OVUndoMgrTest, UndoAndRedoReportTheirUsageEventsEvenWithNothingToDo)
{
    // Both histories are empty here, so neither call changes anything, yet each still posts its
    // usage event.
    mManager.Undo();
    mManager.Redo();
    Group(kPasteCommand);
    mManager.Undo();

    EXPECT_THAT(mUsage.Arguments(), ElementsAre("Undo", "Redo", "Undo"));
    EXPECT_EQ(mUsage.mPosts[0].mSender, nullptr);
}

TEST_F(OVUndoMgrTest, TitlesNameTheMostRecentStep)
{
    const std::string undoWord = GetResourceString(kCoreUndoStr);
    const std::string redoWord = GetResourceString(kCoreRedoStr);
    EXPECT_EQ(mManager.GetUndoTitle(), "");
    EXPECT_EQ(mManager.GetRedoTitle(), "");

    Group(kPasteCommand);
    // The step is already pushed when it gets its name. The title shows it all the same, because
    // it is built when asked for.
    mUndoable.mLastMade->mShownName = "Paste";
    EXPECT_EQ(mManager.GetUndoTitle(), undoWord + " Paste");

    Group(kTypingCommand);
    // A step without a name gives the bare word, without a trailing blank.
    EXPECT_EQ(mManager.GetUndoTitle(), undoWord);

    mManager.Undo();
    mManager.Undo();
    // The inverse objects carry no shown name.
    EXPECT_EQ(mManager.GetRedoTitle(), redoWord);
    EXPECT_EQ(mManager.GetUndoTitle(), "");
}

TEST_F(OVUndoMgrTest, LevelLimitDropsTheOldestSteps)
{
    for (int i = 0; i < 4; ++i)
        Group(kPasteCommand);
    // A limit of 0 means no limit, so the four steps stay.
    EXPECT_EQ(mManager.GetLevelLimit(), 0u);
    EXPECT_EQ(mManager.GetUndoCount(), 4);

    // The new limit takes effect at once and deletes steps 1 and 2.
    mManager.SetLevelLimit(2);
    EXPECT_EQ(mManager.GetUndoCount(), 2);
    EXPECT_EQ(mLog.mDeleted, 2);

    mManager.Undo();
    mManager.Undo();
    // The two newest steps were kept: step 4, then step 3.
    EXPECT_THAT(mLog.mUndone, ElementsAre("step 4", "step 3"));

    // The limit also holds for later pushes: the third of these groups pushes the oldest one out.
    Group(kPasteCommand);
    Group(kPasteCommand);
    Group(kPasteCommand);
    EXPECT_EQ(mManager.GetUndoCount(), 2);
}

TEST_F(OVUndoMgrTest, LimitAppliesToTheRedoHistoryToo)
{
    for (int i = 0; i < 3; ++i)
        Group(kPasteCommand);
    mManager.Undo();
    mManager.Undo();
    // The inverses are stacked in the order 3, 2, 1, so the one for step 1 is on top and is what a
    // limit of 1 keeps.
    mManager.Undo();

    mManager.SetLevelLimit(1);

    EXPECT_EQ(mManager.GetRedoCount(), 1);
    mManager.Redo();
    // The most recent redo step (for step 1) stayed.
    EXPECT_EQ(mLog.mUndone.back(), "redo step 1");
}

TEST_F(OVUndoMgrTest, ReuseTopOnAnEmptyHistoryOpensNoGroup)
{
    {
        // The last argument asks to reopen the top step. Without one, no group opens and no object
        // is created, so the edit below is ignored.
        StUndoGroup group(&mUndoable, kPasteCommand, true);
        EXPECT_FALSE(mManager.HasOpenGroup());
        OVUndoable::TrackEdit(&mUndoable, 1, nullptr, nullptr);
    }
    EXPECT_THAT(mUndoable.mCommands, IsEmpty());
    EXPECT_THAT(mLog.mEdits, IsEmpty());
    EXPECT_EQ(mManager.GetUndoCount(), 0);
    EXPECT_THAT(mChanges.mPosts, IsEmpty());
}

TEST_F(OVUndoMgrTest, ReuseTopAddsToTheMostRecentStepAndClearsRedo)
{
    Group(kPasteCommand);
    Group(kTypingCommand);
    mManager.Undo();
    mChanges.mPosts.clear();

    // The command differs from that of step 1 and merging is not set up, yet the edit still joins
    // it. The count does not change, so nothing is posted, but the redo history is cleared.
    Group(kTypingCommand, 1, true);

    EXPECT_EQ(mManager.GetUndoCount(), 1);
    EXPECT_FALSE(mManager.CanRedo());
    EXPECT_EQ(mLog.mEdits.back(), "step 1:1");
    EXPECT_THAT(mChanges.mPosts, IsEmpty());
}

TEST_F(OVUndoMgrTest, GuardWithoutUndoManagerDoesNothing)
{
    FakeUndoable scratch(mLog, nullptr);
    {
        // A null manager makes the guard and the tracking call do nothing; not even an undo object
        // is created.
        StUndoGroup group(&scratch, kPasteCommand);
        OVUndoable::TrackEdit(&scratch, 1, nullptr, nullptr);
    }
    EXPECT_THAT(scratch.mCommands, IsEmpty());
    EXPECT_THAT(mLog.mEdits, IsEmpty());
}

TEST_F(OVUndoMgrTest, EditsOutsideAGroupAreIgnored)
{
    Group(kPasteCommand);
    // The group is closed by now, so neither the static call nor the manager's own adds a 9 to the
    // log.
    OVUndoable::TrackEdit(&mUndoable, 9, nullptr, nullptr);
    mManager.TrackEdit(9, nullptr, nullptr);
    EXPECT_THAT(mLog.mEdits, ElementsAre("step 1:4"));
}

TEST_F(OVUndoMgrTest, EditsCarryTheirText)
{
    const std::string text = "abc";
    {
        StUndoGroup group(&mUndoable, kTypingCommand);
        OVUndoable::TrackEdit(&mUndoable, 2, nullptr, &text);
    }
    EXPECT_THAT(mLog.mEdits, ElementsAre("step 1:2:abc"));
}

TEST_F(OVUndoMgrTest, ClearingWhileAReusedGroupIsOpenLeavesNoDanglingGroup)
{
    Group(kPasteCommand);
    {
        // The open group is the step already in the history, so clearing deletes the very object
        // that edits would go to. The manager must forget it, or the edit below would reach a
        // deleted object. Both guards then end their groups with nothing open.
        StUndoGroup outer(&mUndoable, kTypingCommand, true);
        StUndoGroup inner(&mUndoable, kTypingCommand);
        mManager.Clear();
        EXPECT_FALSE(mManager.HasOpenGroup());
        OVUndoable::TrackEdit(&mUndoable, 1, nullptr, nullptr);
    }
    Group(kPasteCommand);
    // The two late ends left the nesting intact, so a new group opens and pushes as usual.
    EXPECT_EQ(mManager.GetUndoCount(), 1);
    EXPECT_THAT(mLog.mEdits, ElementsAre("step 1:4", "step 2:4"));
}

TEST_F(OVUndoMgrTest, ClearEmptiesBothHistories)
{
    Group(kPasteCommand);
    Group(kPasteCommand);
    mManager.Undo();
    mManager.Clear();
    EXPECT_FALSE(mManager.CanUndo());
    EXPECT_FALSE(mManager.CanRedo());
    // One step was still to undo; the other had been applied and deleted, and its inverse was
    // waiting for redo.
    EXPECT_EQ(mLog.mDeleted, 3);
}

TEST(OVUndoMgrLifetimeTest, DestroyingTheManagerDeletesEveryStep)
{
    UndoLog log;
    {
        OVUndoMgr manager;
        // Declared after the manager and so destroyed before it. The steps have to be deletable
        // without the undoable that made them.
        FakeUndoable undoable(log, &manager);
        for (int i = 0; i < 3; ++i) {
            StUndoGroup group(&undoable, kPasteCommand);
            OVUndoable::TrackEdit(&undoable, 1, nullptr, nullptr);
        }
        manager.Undo();
    }
    // Three steps plus the inverse of the one undone.
    EXPECT_EQ(log.mDeleted, 4);
}

} // namespace
