/*
 * Checks what split view commands do to a layout and what they report to their user interface
 * items. Each command is made by id from the view's own factory, then executed or asked to update
 * a recording item. A fake split view logs the setter calls as text, while a recorder collects
 * change notifications, so a test can tell a real change from a command that was merely handled.
 * The display manager and collaboration factory are installed through static calls, so the tests
 * that replace them also take them out again.
 */
#include "OVSplitViewCommandFactory.h"

#include "OVCollabFactory.h"
#include "OVCommandUIObject.h"
#include "OVDisplayMgr.h"
#include "OVPageRun.h"
#include "OVSPDocument.h"
#include "OVSPText.h"
#include "OVSplitView.h"
#include "ScriptTestSupport.h"
#include "SplitViewTestSupport.h"
#include "StTestNotificationCenter.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

class OVSplitViewCommandFactoryTest : public testing::Test
{
protected:
    // Makes a new command on each call, so every check sees the current state of the split view
    // and not one kept from an earlier step.
    OVCommand Command(int id)
    {
        return mSplitView.GetCommandFactory().CreateCommand(id, &mSplitView);
    }

    // The recording item reports into the local state, which is returned afterwards. Whether the
    // command answered at all goes to mAnswered, which the next Update overwrites, so read it
    // before updating another id.
    SplitViewTesting::ItemState Update(int id)
    {
        SplitViewTesting::ItemState state;
        state.mTag = id;
        OVCommandUIObject item(new SplitViewTesting::RecordingItem(state));
        mAnswered = Command(id).UpdateUI(item);
        return state;
    }

    // Counts posts since the last Clear that have both the right name and this view as sender. The
    // cast to OVSplitView comes first because a base subobject may have another address than the
    // whole object, and the comparison is between plain void pointers.
    int SplitViewChanges() const
    {
        int posts = 0;
        for (const auto& post : mRecorder.mPosts)
            posts += post.first == "Split View Changed" &&
                             post.second == static_cast<const void*>(
                                                static_cast<const OVSplitView*>(&mSplitView))
                         ? 1
                         : 0;
        return posts;
    }

    // Members are constructed in this order and destroyed in reverse, so the notification center
    // exists before the recorder and the view and outlives both.
    StTestNotificationCenter mCenter;
    SenderRecorder mRecorder{{"Split View Changed"}};
    SplitViewTesting::RecordingSplitView mSplitView;
    bool mAnswered = false;
};

TEST_F(OVSplitViewCommandFactoryTest, PanelCommandsPutTheirTypeAndModeInTheActivePane)
{
    // The expected log text reads pane, panel type, mode: "SetPanel 2 3 4" puts type 3 in mode 4
    // into the second pane.
    struct Case
    {
        int mId;
        const char* mSetPanel;
    };
    const Case cases[] = {
        {7102, "SetPanel 2 1 0"}, {50308, "SetPanel 2 1 1"}, {50309, "SetPanel 2 1 2"},
        {7103, "SetPanel 2 3 3"}, {1703, "SetPanel 2 3 4"},  {1705, "SetPanel 2 5 5"},
    };
    for (const Case& c : cases) {
        // The second pane is active and shows something else: the outline
        // in a mode no command uses.
        mSplitView.Split(OVView::kScriptPanel, OVView::kOutlinePanel);
        // Mode 9 matters for 1705, which also asks for the outline: with mode 5 here the pane
        // would already match and nothing would be logged.
        mSplitView.mSecond->mDisplayPane.mMode = 9;
        mSplitView.mActive = 2;
        // The view is reused for each case, so the previous case's log entry and posts must go
        // before the exact comparisons below.
        mSplitView.mLog.clear();
        mRecorder.Clear();

        EXPECT_TRUE(Command(c.mId).Execute()) << c.mId;
        EXPECT_EQ(mSplitView.mLog, std::vector<std::string>{c.mSetPanel}) << c.mId;
        EXPECT_EQ(SplitViewChanges(), 1) << c.mId;
    }
}

TEST_F(OVSplitViewCommandFactoryTest, APanelCommandForWhatTheActivePaneShowsChangesNothing)
{
    mSplitView.Split(OVView::kIndexCardPanel, OVView::kScriptPanel);
    mSplitView.mFirst->mDisplayPane.mMode = 3;

    // 7103 asks for type 3 in mode 3, just what the first pane shows. Execute still returns true,
    // since handled does not mean changed.
    EXPECT_TRUE(Command(7103).Execute());
    EXPECT_TRUE(mSplitView.mLog.empty());
    EXPECT_TRUE(mRecorder.mPosts.empty());

    const SplitViewTesting::ItemState summary = Update(7103);
    EXPECT_TRUE(mAnswered);
    EXPECT_TRUE(summary.mEnabled);
    EXPECT_TRUE(summary.mChecked);
    // Same panel type, other mode: not checked.
    EXPECT_FALSE(Update(1703).mChecked);
}

TEST_F(OVSplitViewCommandFactoryTest, APanelCommandChangingOnlyTheModeOrNothingPostsAccordingly)
{
    mSplitView.Split(OVView::kScriptPanel, OVView::kIndexCardPanel);
    mSplitView.mFirst->mDisplayPane.mMode = 0;

    // Speed View in the script pane: the same pane in another mode.
    SplitViewTesting::FakeView* pane = mSplitView.mFirst.get();
    EXPECT_TRUE(Command(50308).Execute());
    EXPECT_EQ(mSplitView.mFirst.get(), pane);
    EXPECT_EQ(pane->mDisplayPane.mMode, 1);
    EXPECT_EQ(SplitViewChanges(), 1);

    // No outline pane can be made: the layout stays as it was.
    mSplitView.mUnavailableType = OVView::kOutlinePanel;
    EXPECT_TRUE(Command(1705).Execute());
    EXPECT_EQ(mSplitView.mFirst.get(), pane);
    EXPECT_EQ(SplitViewChanges(), 1);
}

// Neither pane has been made here. The command then declines both calls, and declining leaves the
// item enabled instead of greying it out.
TEST_F(OVSplitViewCommandFactoryTest, APanelCommandWithoutAnActivePaneIsNotHandled)
{
    EXPECT_FALSE(Command(50308).Execute());
    EXPECT_TRUE(mSplitView.mLog.empty());
    EXPECT_TRUE(mRecorder.mPosts.empty());

    const SplitViewTesting::ItemState state = Update(50308);
    EXPECT_FALSE(mAnswered);
    EXPECT_TRUE(state.mEnabled);
}

// Four commands are executed but three reach the view: the repeated 50305 finds the orientation
// already set and neither logs nor posts. The logged numbers are 2 for side by side, 1 for stacked
// and 0 for unsplit.
TEST_F(OVSplitViewCommandFactoryTest, SplitCommandsChangeTheOrientationOnlyWhenItDiffers)
{
    mSplitView.mFirst = std::make_unique<SplitViewTesting::FakeView>(OVView::kScriptPanel);
    mSplitView.mActive = 1;

    EXPECT_TRUE(Command(50305).Execute());
    EXPECT_EQ(mSplitView.mOrientation, OVSplitView::kSideBySide);
    EXPECT_EQ(SplitViewChanges(), 1);
    EXPECT_TRUE(Update(50305).mChecked);
    EXPECT_FALSE(Update(50304).mChecked);

    // Again: already side by side.
    EXPECT_TRUE(Command(50305).Execute());
    EXPECT_EQ(SplitViewChanges(), 1);

    EXPECT_TRUE(Command(50304).Execute());
    EXPECT_EQ(mSplitView.mOrientation, OVSplitView::kStacked);
    EXPECT_TRUE(Command(50306).Execute());
    EXPECT_EQ(mSplitView.mOrientation, OVSplitView::kUnsplit);
    EXPECT_EQ(SplitViewChanges(), 3);
    EXPECT_EQ(mSplitView.mLog,
              (std::vector<std::string>{"SetSplitOrientation 2", "SetSplitOrientation 1",
                                        "SetSplitOrientation 0"}));
    EXPECT_TRUE(Update(50306).mChecked);
}

TEST_F(OVSplitViewCommandFactoryTest, SwapPanelsWorksOnlyWhileSplit)
{
    mSplitView.mFirst = std::make_unique<SplitViewTesting::FakeView>(OVView::kScriptPanel);
    mSplitView.mActive = 1;
    EXPECT_FALSE(Update(50307).mEnabled);
    // Disabled is not the same as unhandled: executing the swap with one pane returns true and
    // leaves the log and the posts empty.
    EXPECT_TRUE(Command(50307).Execute());
    EXPECT_TRUE(mSplitView.mLog.empty());
    EXPECT_TRUE(mRecorder.mPosts.empty());

    mSplitView.Split(OVView::kScriptPanel, OVView::kIndexCardPanel);
    EXPECT_TRUE(Update(50307).mEnabled);
    EXPECT_TRUE(Command(50307).Execute());
    EXPECT_EQ(mSplitView.mLog, std::vector<std::string>{"SwapPanes"});
    EXPECT_EQ(mSplitView.mFirst->mType, OVView::kIndexCardPanel);
    EXPECT_EQ(SplitViewChanges(), 1);
}

TEST_F(OVSplitViewCommandFactoryTest, ALockedLayoutDisablesEveryCommandButKeepsTheChecks)
{
    mSplitView.Split(OVView::kScriptPanel, OVView::kScriptPanel);
    mSplitView.mFirst->mDisplayPane.mMode = 1;
    // The lock is a flag on the factory, read when an item is updated. The checks depend on the
    // panes and orientation alone: the first pane is a script in mode 1, which matches 50308, and
    // Split has left the view side by side, which matches 50305.
    mSplitView.GetCommandFactory().mLocked = true;
    for (const int id : {7102, 50308, 50309, 7103, 1703, 1705, 50304, 50305, 50306, 50307})
        EXPECT_FALSE(Update(id).mEnabled) << id;
    EXPECT_TRUE(Update(50308).mChecked);
    EXPECT_TRUE(Update(50305).mChecked);
}

TEST_F(OVSplitViewCommandFactoryTest, ALiveSessionDisablesEveryCommand)
{
    // Reports a running session while denying that any document is collaborating, so the disabling
    // can come from IsSessionRunning alone.
    class RunningSession : public OVCollabFactory
    {
    public:
        bool IsCollaborating(const OVDocument*) const override { return false; }
        bool IsSessionRunning() const override { return true; }
    };
    mSplitView.Split(OVView::kScriptPanel, OVView::kScriptPanel);
    OVCollabFactory::Install(std::make_unique<RunningSession>());
    // The answers are collected first and judged after the session is uninstalled. The last line
    // then shows that commands are enabled again as soon as it is gone. The first entry belongs to
    // 7102, whose check survives the session.
    std::vector<SplitViewTesting::ItemState> states;
    for (const int id : {7102, 50308, 50309, 7103, 1703, 1705, 50304, 50305, 50306, 50307})
        states.push_back(Update(id));
    OVCollabFactory::Install(nullptr);
    for (const SplitViewTesting::ItemState& state : states)
        EXPECT_FALSE(state.mEnabled) << state.mTag;
    EXPECT_TRUE(states[0].mChecked);
    EXPECT_TRUE(Update(7102).mEnabled);
}

TEST_F(OVSplitViewCommandFactoryTest, OtherIdsGiveAnEmptyCommand)
{
    // With both panes present, a refusal must come from the id and not from the lack of an active
    // pane. 50303 and 50310 lie just outside the run 50304 to 50309.
    mSplitView.Split(OVView::kScriptPanel, OVView::kScriptPanel);
    for (const int id : {0, 14, 2205, 50303, 50310}) {
        EXPECT_FALSE(Command(id).IsValid()) << id;
        EXPECT_FALSE(Command(id).Execute()) << id;
        Update(id);
        EXPECT_FALSE(mAnswered) << id;
    }
    EXPECT_TRUE(mSplitView.mLog.empty());
}

// A display manager whose front document is the given one.
class FrontDocumentDisplays : public OVDisplayMgr
{
public:
    // Keeps a plain pointer and never deletes it, so the document must outlive its use here.
    // Passing null also makes IsFrontScriptWindow false.
    explicit FrontDocumentDisplays(OVQuireDocument* document) : mDocument(document) {}
    OVDisplayPane* GetFrontDisplayPane() override { return nullptr; }
    OVTextDisplay* GetFrontTextPane() override { return nullptr; }
    OVQuireDocument* GetFrontDocument() override { return mDocument; }
    OVSplitView* GetFrontSplitView() override { return nullptr; }
    bool IsFrontScriptWindow() override { return mDocument != nullptr; }

private:
    OVQuireDocument* mDocument;
};

class SpeedViewLockTest : public ScriptTest
{
protected:
    // A destructor body runs before the members are destroyed, so the display manager goes while
    // the document it points to is still alive.
    ~SpeedViewLockTest() override { OVDisplayMgr::DeleteInstance(); }

    bool Enabled(int id)
    {
        SplitViewTesting::ItemState state;
        state.mTag = id;
        OVCommandUIObject item(new SplitViewTesting::RecordingItem(state));
        mSplitView.GetCommandFactory().CreateCommand(id, &mSplitView).UpdateUI(item);
        return state.mEnabled;
    }

    SplitViewTesting::RecordingSplitView mSplitView;
    OVSPDocument mDocument{nullptr};
};

// Each step changes one condition: no display manager installed by the test, a front document
// without locked pages, then the same document with one locked run. Only the last disables 50308,
// and the other nine commands stay enabled.
TEST_F(SpeedViewLockTest, SpeedViewIsLockedWhileTheFrontScriptHasLockedPages)
{
    mSplitView.Split(OVView::kScriptPanel, OVView::kScriptPanel);
    EXPECT_TRUE(Enabled(50308));

    OVDisplayMgr::SetInstance(new FrontDocumentDisplays(&mDocument));
    EXPECT_TRUE(Enabled(50308));
    mDocument.GetSPText()->GetTextData().mLockedPageMgr.SetLockedPagesList(
        {OVPageRun(0, 0, 1, "1")});
    EXPECT_FALSE(Enabled(50308));
    for (const int id : {7102, 50309, 7103, 1703, 1705, 50304, 50305, 50306, 50307})
        EXPECT_TRUE(Enabled(id)) << id;

    // Without a document in front nothing is locked.
    OVDisplayMgr::SetInstance(new FrontDocumentDisplays(nullptr));
    EXPECT_TRUE(Enabled(50308));
}

TEST(OVSplitViewTest, TheBaseHasNoDividerToMove)
{
    SplitViewTesting::RecordingSplitView splitView;
    try {
        // The qualified name bypasses virtual dispatch, so the base version runs and not the
        // fake's own, which would log the call. If nothing is thrown, FAIL ends the test.
        splitView.OVSplitView::SetDividerPosition(200);
        FAIL() << "no exception";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "not implemented");
    }
}

} // namespace
