/*
 * Checks how a script window reacts to notifications and how it lays out its split view, with fake
 * panes and a fake platform document in place of real ones. Tests post by name and sender through
 * the notification center; the window's response is read back from the panes' refresh counts, the
 * split view's call log and the document log. Nothing is heard until RegisterNotifications is
 * called, so the notification tests call it first. The layout tests call the window directly and
 * compare the logged calls.
 */
#include "OVSPWindow.h"

#include "OVFakeDocument.h"
#include "OVMultiPageText.h"
#include "OVNotificationCenter.h"
#include "OVSPDocument.h"
#include "OVScript.h"
#include "OVSplitViewState.h"
#include "ScriptTestSupport.h"
#include "SplitViewLayout.h"
#include "SplitViewTestSupport.h"
#include "StTestNotificationCenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A script window over a split view of fake panes.
class TestSPWindow : public OVSPWindow
{
public:
    explicit TestSPWindow(OVSPDocument* document) : mDocument(document)
    {
        SetSplitView(&mSplitView);
    }

    OVSPDocument* GetSPDocument() override { return mDocument; }
    void SetSplitViewState(const OVSplitViewState& state) override
    {
        // ApplyTo runs only for a valid state, and the default layout covers both an invalid state
        // and one that ApplyTo refuses.
        if (!state.IsValid() || !SplitViewLayout::ApplyTo(state, mSplitView))
            ApplyDefaultLayout();
        // Assigned on either path, so a rejected layout still sets the lock and a later unlocked
        // state clears it.
        mSplitView.GetCommandFactory().mLocked = state.mPanelLock;
    }

    OVSPDocument* mDocument;
    SplitViewTesting::RecordingSplitView mSplitView;
};

class OVSPWindowTest : public ScriptTest
{
protected:
    // The document and its platform document are linked both ways before the window is built on
    // the document.
    OVSPWindowTest()
    {
        mDocument = new OVSPDocument(mPlatform.get());
        mPlatform->SetDocument(mDocument);
        mWindow = std::make_unique<TestSPWindow>(mDocument);
    }
    ~OVSPWindowTest() override
    {
        // The window keeps a plain pointer to the document, so it goes before the platform
        // document that was handed that document.
        mWindow.reset();
        mPlatform.reset();
    }

    // Counts from the start of the test, since the log is not cleared in between; other entries,
    // such as a differently valued SetDirty, do not match.
    int DirtyMarks() const
    {
        return static_cast<int>(std::count(mLog.mCalls.begin(), mLog.mCalls.end(), "SetDirty 1"));
    }

    void Post(const char* name, const void* sender)
    {
        OVNotificationCenter::Instance()->Post(name, sender);
    }

    const void* ScriptSender() const { return mDocument->GetScript()->GetSender(); }

    // Members are destroyed in reverse order, so the center outlasts the window registered with
    // it. The log must likewise precede mPlatform, whose initializer takes it.
    StTestNotificationCenter mCenter;
    OVFakeDocumentLog mLog;
    std::unique_ptr<OVFakePlatformDocument> mPlatform =
        std::make_unique<OVFakePlatformDocument>(mLog);
    OVSPDocument* mDocument = nullptr;
    std::unique_ptr<TestSPWindow> mWindow;
};

TEST_F(OVSPWindowTest, ScriptChangedRedrawsTheOtherPaneUnlessBothShowTheScriptText)
{
    struct Case
    {
        std::int16_t mFirst;
        std::int16_t mSecond;
        int mActive;
        int mFirstRefreshes;
        int mSecondRefreshes;
    };
    // The pane that is not active is the one redrawn. In the second row pane 1 is active, so pane
    // 2 refreshes once; in the third pane 2 is active, so pane 1 does, although it shows the
    // script text.
    const Case cases[] = {
        {OVView::kScriptPanel, OVView::kScriptPanel, 1, 0, 0},
        {OVView::kScriptPanel, OVView::kIndexCardPanel, 1, 0, 1},
        {OVView::kScriptPanel, OVView::kOutlinePanel, 2, 1, 0},
        {OVView::kIndexCardPanel, OVView::kOutlinePanel, 2, 1, 0},
    };
    // Registering again (a window set up twice) still hears each post once.
    mWindow->RegisterNotifications();
    mWindow->RegisterNotifications();
    for (const Case& c : cases) {
        SplitViewTesting::RecordingSplitView& splitView = mWindow->mSplitView;
        // Splitting anew for each row starts the refresh counts again, so the expected numbers do
        // not add up across rows.
        splitView.Split(c.mFirst, c.mSecond);
        splitView.mActive = c.mActive;
        Post("Script Changed", ScriptSender());
        EXPECT_EQ(splitView.mFirst->mRefreshes, c.mFirstRefreshes) << c.mFirst << c.mSecond;
        EXPECT_EQ(splitView.mSecond->mRefreshes, c.mSecondRefreshes) << c.mFirst << c.mSecond;
    }
    EXPECT_EQ(DirtyMarks(), 0);
}

TEST_F(OVSPWindowTest, ScriptChangedWithOnePaneOrFromAnotherScriptRedrawsNothing)
{
    mWindow->RegisterNotifications();
    SplitViewTesting::RecordingSplitView& splitView = mWindow->mSplitView;
    splitView.mFirst = std::make_unique<SplitViewTesting::FakeView>(OVView::kIndexCardPanel);
    splitView.mActive = 1;
    Post("Script Changed", ScriptSender());
    EXPECT_EQ(splitView.mFirst->mRefreshes, 0);

    splitView.Split(OVView::kScriptPanel, OVView::kIndexCardPanel);
    // The same split redraws pane 2 for its own script, so a zero here shows that the sender is
    // compared.
    OVSPDocument other(nullptr);
    Post("Script Changed", other.GetScript()->GetSender());
    EXPECT_EQ(splitView.mSecond->mRefreshes, 0);
}

// The layout is written with the next save, but a view alone, this window's
// or another's, leaves the script unchanged.
TEST_F(OVSPWindowTest, NoLayoutChangeMarksTheDocumentChanged)
{
    mWindow->RegisterNotifications();
    SplitViewTesting::RecordingSplitView& splitView = mWindow->mSplitView;
    splitView.Split(OVView::kScriptPanel, OVView::kIndexCardPanel);
    SplitViewTesting::RecordingSplitView otherSplitView;
    otherSplitView.Split(OVView::kScriptPanel, OVView::kScriptPanel);
    // Converts to the base class before dropping the type, because the window knows its split view
    // by the OVSplitView address, which may differ from the derived object's.
    const auto sender = [](OVSplitView& view) { return static_cast<const void*>(&view); };

    Post("Split View Changed", sender(otherSplitView));
    Post("Split View Changed", nullptr);
    Post("change display mode", otherSplitView.mFirst->GetDisplayPane());
    Post("change display mode", nullptr);
    EXPECT_EQ(DirtyMarks(), 0);

    Post("Split View Changed", sender(splitView));
    Post("change display mode", splitView.mFirst->GetDisplayPane());
    Post("change display mode", splitView.mSecond->GetDisplayPane());
    EXPECT_EQ(DirtyMarks(), 0);
}

TEST_F(OVSPWindowTest, NothingIsHeardBeforeRegisteringOrAfterTheWindowIsGone)
{
    SplitViewTesting::RecordingSplitView& splitView = mWindow->mSplitView;
    splitView.Split(OVView::kScriptPanel, OVView::kIndexCardPanel);
    Post("Split View Changed", static_cast<const void*>(static_cast<OVSplitView*>(&splitView)));
    Post("Script Changed", ScriptSender());
    EXPECT_EQ(DirtyMarks(), 0);
    EXPECT_EQ(splitView.mSecond->mRefreshes, 0);

    mWindow->RegisterNotifications();
    // The splitView reference dangles from here on, so the later posts avoid it and only the
    // document log, which outlives the window, is checked.
    mWindow.reset();
    // A deleted window must not be delivered to.
    Post("Split View Changed", nullptr);
    Post("Script Changed", ScriptSender());
    Post("change display mode", nullptr);
    EXPECT_EQ(DirtyMarks(), 0);
}

TEST_F(OVSPWindowTest, TheDefaultLayoutShowsTheScriptTextInTheModeOfItsLayout)
{
    struct Case
    {
        const char* mLayout;
        const char* mSetPanel;
    };
    const Case cases[] = {
        {"continuous", "SetPanel 1 1 1"},
        {"page view", "SetPanel 1 1 0"},
        {"normal view", "SetPanel 1 1 2"},
    };
    OVMultiPageText& text = *mDocument->GetTextPtr();
    for (const Case& c : cases) {
        const std::string layout = c.mLayout;
        if (layout == "continuous")
            text.SetContinuousView();
        else if (layout == "page view")
            text.SetPageView();
        else
            text.SetNormalView();
        // Drops the calls of the previous layout, so the comparison also proves that
        // ApplyDefaultLayout makes exactly one call.
        mWindow->mSplitView.mLog.clear();
        mWindow->ApplyDefaultLayout();
        EXPECT_EQ(mWindow->mSplitView.mLog, std::vector<std::string>{c.mSetPanel}) << layout;
    }
}

TEST_F(OVSPWindowTest, AnInvalidStoredLayoutGivesTheDefaultLayoutYetItsLock)
{
    // Continuous view gives mode 1 while the invalid state carries mode 0 for the first pane, so
    // the logged SetPanel 1 1 1 can only come from the default layout.
    mDocument->GetTextPtr()->SetContinuousView();
    OVSplitViewState invalid(0, 0, 1, 0, 2, 0, 0);
    invalid.mPanelLock = true;
    mWindow->SetSplitViewState(invalid);
    EXPECT_EQ(mWindow->mSplitView.mLog, std::vector<std::string>{"SetPanel 1 1 1"});
    EXPECT_TRUE(mWindow->mSplitView.GetCommandFactory().mLocked);

    // Divider 300, orientation 2, panel types 1 and 5, active pane 2, modes 0 and 5. The panes are
    // filled before one is activated, hence ActivatePane comes last in the log.
    const OVSplitViewState valid(300, 2, 1, 5, 2, 0, 5);
    EXPECT_TRUE(valid.IsValid());
    mWindow->mSplitView.mLog.clear();
    mWindow->SetSplitViewState(valid);
    EXPECT_EQ(mWindow->mSplitView.mLog,
              (std::vector<std::string>{"SetSplitOrientation 2", "SetDividerPosition 300",
                                        "SetPanel 1 1 0", "SetPanel 2 5 5", "ActivatePane 2"}));
    EXPECT_FALSE(mWindow->mSplitView.GetCommandFactory().mLocked);
}

TEST_F(OVSPWindowTest, GetScriptIsTheDocumentsScript)
{
    EXPECT_EQ(mWindow->GetScript(), mDocument->GetScript());
    // Without a document there is no script and no text to take a mode from, so the default layout
    // must leave the split view untouched.
    TestSPWindow windowless(nullptr);
    EXPECT_EQ(windowless.GetScript(), nullptr);
    windowless.ApplyDefaultLayout();
    EXPECT_TRUE(windowless.mSplitView.mLog.empty());
}

} // namespace
