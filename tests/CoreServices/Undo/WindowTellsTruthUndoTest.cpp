#include "OVUndoMgr.h"

#include "StTestNotificationCenter.h"
#include "StUndoGroup.h"
#include "UndoTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <random>
#include <string>

// Undo and Redo that come back to the state a document was saved in find it
// clean; every other state has changes.
namespace {

constexpr int kSavedTypingCommand = 1;
constexpr int kSavedPasteCommand = 4;

} // namespace

// An undo manager that records what it told its document.
class SavedStateManager : public OVUndoMgr
{
public:
    int mToldClean = 0;
    int mToldChanged = 0;

protected:
    void UndoneOrRedone() override { ++(IsAtSavedState() ? mToldClean : mToldChanged); }
};

class WindowTellsTruthUndoTest : public ::testing::Test
{
protected:
    void Group(int command)
    {
        StUndoGroup group(&mUndoable, command, false);
        OVUndoable::TrackEdit(&mUndoable, command, nullptr, nullptr);
    }

    StTestNotificationCenter mCenter;
    UndoLog mLog;
    SavedStateManager mManager;
    FakeUndoable mUndoable{mLog, &mManager};
};

TEST_F(WindowTellsTruthUndoTest, UndoBackToTheSaveFindsTheDocumentAsSaved)
{
    mUndoable.mMergeCommand = kSavedTypingCommand;
    Group(kSavedTypingCommand);
    mManager.MarkSavedState();
    EXPECT_TRUE(mManager.IsAtSavedState());
    // Typing on after the save is a step of its own, not merged into the
    // one before the save.
    Group(kSavedTypingCommand);
    Group(kSavedTypingCommand);
    EXPECT_EQ(mManager.GetUndoCount(), 2);
    EXPECT_FALSE(mManager.IsAtSavedState());
    mManager.Undo();
    EXPECT_TRUE(mManager.IsAtSavedState());
    EXPECT_EQ(mManager.mToldClean, 1);
    mManager.Undo();
    EXPECT_FALSE(mManager.IsAtSavedState());
    mManager.Redo();
    EXPECT_TRUE(mManager.IsAtSavedState());
    EXPECT_EQ(mManager.mToldClean, 2);
    EXPECT_EQ(mManager.mToldChanged, 1);
}

// A seeded walk of edits, undos, redos, saves and trims, checked at every
// step against a model of the states the histories lead to.
TEST_F(WindowTellsTruthUndoTest, EveryStepAgreesWithAModelOfTheHistories)
{
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        SavedStateManager manager;
        UndoLog log;
        FakeUndoable undoable(log, &manager);
        undoable.mMergeCommand = kSavedTypingCommand;
        const std::uint32_t limit = seed % 3 == 0 ? 4 : 0;
        manager.SetLevelLimit(limit);

        // States by number; the histories hold the state each step leads
        // back to, as the manager's do.
        int next = 1;
        int current = 0;
        int saved = 0;
        std::deque<int> undoStates;
        std::deque<int> redoStates;
        const auto push = [limit](std::deque<int>& states, int state) {
            states.push_back(state);
            if (limit != 0 && states.size() > limit)
                states.pop_front();
        };
        for (int step = 0; step < 120; ++step) {
            const int choice = static_cast<int>(random() % 10);
            std::string what;
            if (choice < 4) {
                const int command = choice < 3 ? kSavedTypingCommand : kSavedPasteCommand;
                const std::size_t made = undoable.mCommands.size();
                {
                    StUndoGroup group(&undoable, command, false);
                    OVUndoable::TrackEdit(&undoable, command, nullptr, nullptr);
                }
                // A new step leads back to the state before it; a merged one
                // still leads back to where it did.
                if (undoable.mCommands.size() != made)
                    push(undoStates, current);
                redoStates.clear();
                current = next++;
                what = "edit";
            } else if (choice < 6) {
                if (!undoStates.empty()) {
                    push(redoStates, current);
                    current = undoStates.back();
                    undoStates.pop_back();
                }
                manager.Undo();
                what = "undo";
            } else if (choice < 8) {
                if (!redoStates.empty()) {
                    push(undoStates, current);
                    current = redoStates.back();
                    redoStates.pop_back();
                }
                manager.Redo();
                what = "redo";
            } else {
                manager.MarkSavedState();
                saved = current;
                what = "save";
            }
            ASSERT_EQ(manager.GetUndoCount(), static_cast<int>(undoStates.size())) << what;
            ASSERT_EQ(manager.IsAtSavedState(), current == saved)
                << "step " << step << " (" << what << ")";
        }
    }
}
