#include "OVUndoMgr.h"

#include "StTestNotificationCenter.h"
#include "StUndoGroup.h"
#include "UndoTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// A step that runs the callback while it is undone, as a step whose changes
// reach panels that commit their fields or commands of their own.
class CallbackUndoObject : public FakeUndoObject
{
public:
    CallbackUndoObject(UndoLog& log, std::string name, std::function<void()> whileUndone)
        : FakeUndoObject(log, std::move(name)), mWhileUndone(std::move(whileUndone))
    {}
    std::unique_ptr<OVUndoObject> Undo() override
    {
        mWhileUndone();
        return FakeUndoObject::Undo();
    }

private:
    std::function<void()> mWhileUndone;
};

class UndoHistoryStaysTrueTest : public ::testing::Test
{
protected:
    void Group(int command)
    {
        StUndoGroup group(&mUndoable, command);
        OVUndoable::TrackEdit(&mUndoable, command, nullptr, nullptr);
    }

    StTestNotificationCenter mCenter;
    UndoLog mLog;
    OVUndoMgr mManager;
    FakeUndoable mUndoable{mLog, &mManager};
};

// A group opened while a step is undone or redone (a field committed as
// the step's notification reaches its panel) is no step of its own: the
// redo history waiting behind the step stays whole, every Undo is matched
// by its Redo.
TEST_F(UndoHistoryStaysTrueTest, GroupsOpenedWhileAStepIsAppliedMakeNoStepOfTheirOwn)
{
    Group(1);
    Group(2);
    int opened = 0;
    {
        StUndoGroup group(&mUndoable, 3);
        OVUndoable::TrackEdit(&mUndoable, 3, nullptr, nullptr);
        mManager.SetOpenGroup(std::make_unique<CallbackUndoObject>(mLog, "step 3", [&] {
            ++opened;
            StUndoGroup inner(&mUndoable, 9);
            OVUndoable::TrackEdit(&mUndoable, 9, nullptr, nullptr);
        }));
        OVUndoable::TrackEdit(&mUndoable, 3, nullptr, nullptr);
    }
    ASSERT_EQ(mManager.GetUndoCount(), 3);
    for (int each = 0; each < 3; ++each)
        mManager.Undo();
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(mManager.GetUndoCount(), 0);
    EXPECT_EQ(mManager.GetRedoCount(), 3);
    EXPECT_FALSE(mManager.HasOpenGroup());
    for (int each = 0; each < 3; ++each)
        mManager.Redo();
    EXPECT_EQ(mManager.GetUndoCount(), 3);
    EXPECT_EQ(mManager.GetRedoCount(), 0);
    // The edits of the group opened meanwhile went to no step.
    for (const std::string& edit : mLog.mEdits)
        EXPECT_EQ(edit.find(":9"), std::string::npos) << edit;
}

// A change no group records spoils both histories, which go; a change while
// a group is open or while a step is applied belongs to that step.
TEST_F(UndoHistoryStaysTrueTest, AChangeOutsideAStepClearsBothHistories)
{
    Group(1);
    Group(2);
    mManager.Undo();
    {
        StUndoGroup group(&mUndoable, 4);
        mManager.WillChangeOutsideAStep();
        OVUndoable::TrackEdit(&mUndoable, 4, nullptr, nullptr);
    }
    EXPECT_EQ(mManager.GetUndoCount(), 2);
    EXPECT_EQ(mManager.GetRedoCount(), 0);

    {
        StUndoGroup group(&mUndoable, 5);
        OVUndoable::TrackEdit(&mUndoable, 5, nullptr, nullptr);
        mManager.SetOpenGroup(std::make_unique<CallbackUndoObject>(
            mLog, "step 5", [this] { mManager.WillChangeOutsideAStep(); }));
        OVUndoable::TrackEdit(&mUndoable, 5, nullptr, nullptr);
    }
    mManager.Undo();
    EXPECT_EQ(mManager.GetUndoCount(), 2);
    EXPECT_EQ(mManager.GetRedoCount(), 1);

    mManager.WillChangeOutsideAStep();
    EXPECT_FALSE(mManager.CanUndo());
    EXPECT_FALSE(mManager.CanRedo());
}

} // namespace
