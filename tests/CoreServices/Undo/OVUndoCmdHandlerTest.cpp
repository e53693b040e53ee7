/*
 * Tests the handler that enables, titles and runs the Undo and Redo commands. An update wraps a
 * recording item, passes it to the handler and returns what was written to it. The handler reads
 * its text and undo manager from a test subclass, where either can be set to null. Steps are
 * pushed through a fake undoable into the fixture's manager, so the titles and states come from a
 * real history.
 */
#include "OVUndoCmdHandler.h"

#include "OVCommandUIObject.h"
#include "OVCommandUIObjectImp.h"
#include "OVCoreStrings.h"
#include "OVStringResourceMgr.h"
#include "OVStringText.h"
#include "OVTestApp.h"
#include "StTestNotificationCenter.h"
#include "StUndoGroup.h"
#include "UndoTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

struct UndoItemState
{
    int mTag = 0;
    // A starting value that no title uses, so a missing write can be told from an empty title.
    std::string mText = "untouched";
    int mTextWrites = 0;
    // Counting writes shows whether the handler touched the item at all, which the false in
    // mEnabled alone could not.
    int mEnabledWrites = 0;
    bool mEnabled = false;
};

// Writes into a state owned by the caller, so the results can still be read once the item is gone.
// The state has to outlive the item.
class UndoRecordingItem : public OVCommandUIObjectImp
{
public:
    explicit UndoRecordingItem(UndoItemState& state) : mState(state) {}

    void SetText(const std::string& text) override
    {
        mState.mText = text;
        ++mState.mTextWrites;
    }
    std::string GetText() const override { return mState.mText; }
    void SetEnabled(bool enabled) override
    {
        mState.mEnabled = enabled;
        ++mState.mEnabledWrites;
    }
    void SetChecked(bool) override {}
    void SetMarked(bool) override {}
    int GetTag() const override { return mState.mTag; }

private:
    UndoItemState& mState;
};

// A text whose secure flag the test sets.
class SecureText : public OVStringText
{
public:
    bool IsSecure() const override { return mSecure; }
    bool mSecure = false;
};

class Handler : public OVUndoCmdHandler
{
public:
    OVTextInterface* GetTextInterface() override { return mText; }
    std::shared_ptr<OVTextInterface> GetTextObject() override { return nullptr; }
    OVUndoMgr* GetUndoMgr() override { return mManager; }

    OVTextInterface* mText = nullptr;
    OVUndoMgr* mManager = nullptr;
};

// An application that keeps the menu's own titles.
class TitleKeepingApp : public OVTestApp
{
public:
    bool KeepsCommandTitles() const override { return true; }
};

class OVUndoCmdHandlerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mHandler.mManager = &mManager;
        mHandler.mText = &mText;
    }

    // The item's state after the handler updated the command.
    UndoItemState Update(int tag, bool* handled = nullptr)
    {
        // Declared before the item that refers to it, so it is destroyed after it. A fresh state
        // per call keeps the write counts of separate updates apart.
        UndoItemState state;
        state.mTag = tag;
        OVCommandUIObject item(new UndoRecordingItem(state));
        const bool result = mHandler.UpdateCommand(item);
        if (handled != nullptr)
            *handled = result;
        return state;
    }

    // Adds one step with the given name. The tracked edit gives the group content, as an empty
    // group would be dropped. The name is set while the group is still open, and the guard pushes
    // the step when the method returns.
    void Push(const std::string& name)
    {
        StUndoGroup group(&mUndoable, 1);
        OVUndoable::TrackEdit(&mUndoable, 1, nullptr, nullptr);
        mUndoable.mLastMade->mShownName = name;
    }

    StTestNotificationCenter mCenter;
    // Declared before the manager and so destroyed after it, because the undo objects the manager
    // still holds report their deletion to this log.
    UndoLog mLog;
    OVUndoMgr mManager;
    FakeUndoable mUndoable{mLog, &mManager};
    SecureText mText;
    Handler mHandler;
    const std::string mUndoWord = GetResourceString(kCoreUndoStr);
    const std::string mRedoWord = GetResourceString(kCoreRedoStr);
    const std::string mNoUndo = GetResourceString(kCoreUndoNothingStr);
    const std::string mNoRedo = GetResourceString(kCoreRedoNothingStr);
};

TEST_F(OVUndoCmdHandlerTest, OnlyUndoAndRedoAreItsCommands)
{
    bool handled = false;
    Update(OVUndoCmdHandler::kUndoCommandId, &handled);
    EXPECT_TRUE(handled);
    Update(OVUndoCmdHandler::kRedoCommandId, &handled);
    EXPECT_TRUE(handled);

    // 12, 27 and 29 are direct neighbours of the ids 11 and 28. For a command that is not its own,
    // the handler answers false and writes nothing to the item.
    for (int tag : {0, 12, 27, 29}) {
        const UndoItemState state = Update(tag, &handled);
        EXPECT_FALSE(handled) << tag;
        EXPECT_EQ(state.mTextWrites + state.mEnabledWrites, 0) << tag;
    }
    EXPECT_EQ(OVUndoCmdHandler::kUndoCommandId, 11);
    EXPECT_EQ(OVUndoCmdHandler::kRedoCommandId, 28);
}

TEST_F(OVUndoCmdHandlerTest, EmptyHistoriesDisableBothWithTheNothingTitles)
{
    const UndoItemState undo = Update(OVUndoCmdHandler::kUndoCommandId);
    EXPECT_FALSE(undo.mEnabled);
    EXPECT_EQ(undo.mText, mNoUndo);
    const UndoItemState redo = Update(OVUndoCmdHandler::kRedoCommandId);
    EXPECT_FALSE(redo.mEnabled);
    EXPECT_EQ(redo.mText, mNoRedo);
}

TEST_F(OVUndoCmdHandlerTest, StepsEnableTheCommandsAndNameThem)
{
    Push("Paste");
    Push("Cut");
    // Leaves "Paste" to undo and the inverse of "Cut" to redo, so both commands have a step.
    mManager.Undo();

    const UndoItemState undo = Update(OVUndoCmdHandler::kUndoCommandId);
    EXPECT_TRUE(undo.mEnabled);
    EXPECT_EQ(undo.mText, mUndoWord + " Paste");
    const UndoItemState redo = Update(OVUndoCmdHandler::kRedoCommandId);
    EXPECT_TRUE(redo.mEnabled);
    EXPECT_EQ(redo.mText, mManager.GetRedoTitle());
}

TEST_F(OVUndoCmdHandlerTest, SecureTextDisablesUndoButNotRedo)
{
    Push("Paste");
    Push("Cut");
    mManager.Undo();
    mText.mSecure = true;

    // A step is there, yet secure text hides it: the title is the one for an empty history.
    const UndoItemState undo = Update(OVUndoCmdHandler::kUndoCommandId);
    EXPECT_FALSE(undo.mEnabled);
    EXPECT_EQ(undo.mText, mNoUndo);
    EXPECT_TRUE(Update(OVUndoCmdHandler::kRedoCommandId).mEnabled);
}

TEST_F(OVUndoCmdHandlerTest, WithoutTextUndoIsStillOffered)
{
    Push("Paste");
    // Only a text that says it is secure holds undo back, so a missing text must not disable it.
    mHandler.mText = nullptr;
    EXPECT_TRUE(Update(OVUndoCmdHandler::kUndoCommandId).mEnabled);
}

TEST_F(OVUndoCmdHandlerTest, WithoutManagerOrWhenSwitchedOffNothingIsOffered)
{
    Push("Paste");
    Push("Cut");
    // Both histories now hold a step, so the disabled results below can only come from the switch
    // or the missing manager.
    mManager.Undo();

    mHandler.SetEnabled(false);
    EXPECT_FALSE(Update(OVUndoCmdHandler::kUndoCommandId).mEnabled);
    EXPECT_FALSE(Update(OVUndoCmdHandler::kRedoCommandId).mEnabled);

    mHandler.SetEnabled(true);
    mHandler.mManager = nullptr;
    EXPECT_FALSE(Update(OVUndoCmdHandler::kUndoCommandId).mEnabled);
    EXPECT_FALSE(Update(OVUndoCmdHandler::kRedoCommandId).mEnabled);
}

TEST_F(OVUndoCmdHandlerTest, AnApplicationThatKeepsTitlesGetsOnlyTheEnabling)
{
    // Nothing here passes the application to the handler; that it exists during the updates is
    // enough for the handler to ask it about titles.
    TitleKeepingApp app;
    Push("Paste");

    const UndoItemState undo = Update(OVUndoCmdHandler::kUndoCommandId);
    EXPECT_TRUE(undo.mEnabled);
    EXPECT_EQ(undo.mTextWrites, 0);
    const UndoItemState redo = Update(OVUndoCmdHandler::kRedoCommandId);
    // One step was pushed and none undone, so there is nothing to redo. The enabled state is still
    // written, only the title is not.
    EXPECT_FALSE(redo.mEnabled);
    EXPECT_EQ(redo.mTextWrites, 0);
}

TEST_F(OVUndoCmdHandlerTest, UndoAndRedoActOnTheManager)
{
    Push("Paste");
    mHandler.Undo();
    EXPECT_TRUE(mManager.CanRedo());
    mHandler.Redo();
    EXPECT_TRUE(mManager.CanUndo());
    EXPECT_FALSE(mManager.CanRedo());

    // Both calls must return without a manager. The fixture's own manager keeps the step it had.
    mHandler.mManager = nullptr;
    mHandler.Undo();
    mHandler.Redo();
    EXPECT_TRUE(mManager.CanUndo());
}

} // namespace
