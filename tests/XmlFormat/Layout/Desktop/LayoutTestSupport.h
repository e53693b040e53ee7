#pragma once

// Shared by the window and split state tests: documents on a fake platform
// half whose window can be a recording script window, over the real engine
// and the shipped font and string lists.

#include "OVFakeDocument.h"
#include "OVNullWindow.h"
#include "OVSPDocument.h"
#include "OVSplitStateOutline.h"
#include "OVSplitStatePanel.h"
#include "OVSplitStateView.h"
#include "OVSplitStateWindow.h"
#include "OVSplitViewState.h"
#include "OVSplitViewStateHolder.h"
#include "ScriptTestSupport.h"
#include "StFakeDialogFactory.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the recording window was asked, in order, as readable lines
// ("Apply 1 300 3/4 1/0 2", "SetViewType 2 5 5", "Activate 2", "Sync 1").
using SplitLog = std::vector<std::string>;

class RecordingOutline : public OVSplitStateOutline
{
public:
    bool GetActionVisible() const override { return mAction; }
    bool GetSummaryVisible() const override { return mSummary; }
    bool GetTitleVisible() const override { return mTitle; }
    void SetActionVisible(bool visible) override { mAction = visible; }
    void SetSummaryVisible(bool visible) override { mSummary = visible; }
    void SetTitleVisible(bool visible) override { mTitle = visible; }

    // Hidden, so that a reader that skips a flag shows.
    bool mAction = false;
    bool mSummary = false;
    bool mTitle = false;
};

class RecordingPanel : public OVSplitStatePanel
{
public:
    RecordingPanel(SplitLog& log, int index, std::int16_t type, std::int32_t mode)
        : mLog(log), mIndex(index), mType(type), mMode(mode)
    {
        if (type == OVSplitStateView::kScenePanel)
            mOutline = std::make_unique<RecordingOutline>();
    }

    std::int16_t GetType() const override { return mType; }
    std::int32_t GetDisplayMode() const override { return mMode; }
    void SyncSelection() override { mLog.push_back("Sync " + std::to_string(mIndex)); }
    OVSplitStateOutline* GetOutlinePane() override { return mOutline.get(); }

    SplitLog& mLog;
    int mIndex;
    std::int16_t mType;
    std::int32_t mMode;
    std::unique_ptr<RecordingOutline> mOutline;
};

class RecordingSplitView : public OVSplitStateView
{
public:
    explicit RecordingSplitView(SplitLog& log) : mLog(log) {}

    OVSplitStatePanel* GetFirstView() override { return mFirst.get(); }
    OVSplitStatePanel* GetSecondView() override { return mSecond.get(); }
    bool IsSplit() const override { return mOrientation != 0; }
    void SetViewType(int panel, std::int16_t type, std::int32_t displayMode) override
    {
        mLog.push_back("SetViewType " + std::to_string(panel) + " " + std::to_string(type) + " " +
                       std::to_string(displayMode));
        Show(panel, type, displayMode);
    }
    void ActivateView(OVSplitStatePanel* view) override
    {
        mActive = view == mSecond.get() ? 2 : 1;
        mLog.push_back("Activate " + std::to_string(mActive));
    }

    // A panel of that type keeps its view; any other is replaced.
    void Show(int panel, std::int16_t type, std::int32_t mode)
    {
        std::unique_ptr<RecordingPanel>& view = panel == 1 ? mFirst : mSecond;
        if (view && view->mType == type)
            view->mMode = mode;
        else
            view = std::make_unique<RecordingPanel>(mLog, panel, type, mode);
    }

    RecordingPanel* First() const { return mFirst.get(); }
    RecordingPanel* Second() const { return mSecond.get(); }

    SplitLog& mLog;
    std::unique_ptr<RecordingPanel> mFirst;
    std::unique_ptr<RecordingPanel> mSecond;
    std::int16_t mOrientation = 0;
    std::int16_t mPosition = 0;
    int mActive = 1;
};

// A script window that applies layouts as the real one does: a valid layout
// as it stands, an invalid one as one script panel in normal view.
class RecordingScriptWindow : public OVNullWindow, public OVSplitStateWindow
{
public:
    RecordingScriptWindow() { mSplitView.Show(1, OVSplitStateView::kScriptPanel, 2); }

    void ApplySplitViewState(const OVSplitViewState& state) override
    {
        mLog.push_back("Apply " + std::to_string(state.mOrientation) + " " +
                       std::to_string(state.mDividerPosition) + " " +
                       std::to_string(state.mFirstType) + "/" + std::to_string(state.mFirstMode) +
                       " " + std::to_string(state.mSecondType) + "/" +
                       std::to_string(state.mSecondMode) + " " + std::to_string(state.mActivePane));
        if (!IsValid(state)) {
            mSplitView.mOrientation = 0;
            mSplitView.mSecond.reset();
            mSplitView.Show(1, OVSplitStateView::kScriptPanel, 2);
            mSplitView.mActive = 1;
            return;
        }
        mSplitView.mOrientation = state.mOrientation;
        mSplitView.mPosition = state.mDividerPosition;
        mSplitView.Show(1, state.mFirstType, state.mFirstMode);
        if (state.mSecondType != 0)
            mSplitView.Show(2, state.mSecondType, state.mSecondMode);
        else
            mSplitView.mSecond.reset();
        mSplitView.mActive = state.mActivePane == 2 ? 2 : 1;
    }
    OVSplitStateView* GetSplitStateView() override { return mHasSplitView ? &mSplitView : nullptr; }

    // Splits the window as a user would.
    void Split(std::int16_t orientation, std::int16_t position, std::int16_t secondType,
               std::int32_t secondMode)
    {
        mSplitView.mOrientation = orientation;
        mSplitView.mPosition = position;
        mSplitView.Show(2, secondType, secondMode);
    }

    static bool IsValid(const OVSplitViewState& state)
    {
        if (state.mDividerPosition < 0 || state.mOrientation < 0 || state.mOrientation > 2 ||
            state.mFirstType < 1 || state.mFirstType > 5 || state.mSecondType < 0 ||
            state.mSecondType > 5 || state.mActivePane < 0 || state.mActivePane > 2)
            return false;
        if (state.mSecondType != 0)
            return state.mDividerPosition != 0 && state.mOrientation != 0;
        return state.mOrientation == 0 && state.mActivePane != 2;
    }

    SplitLog mLog;
    RecordingSplitView mSplitView{mLog};
    bool mHasSplitView = true;
};

// A platform half whose window is the given one (none when null) and which
// keeps a pane layout for the script document to answer.
class WindowPlatformDocument : public OVFakePlatformDocument, public OVSplitViewStateHolder
{
public:
    using OVFakePlatformDocument::OVFakePlatformDocument;
    OVWindow* GetWindow() const override { return mScriptWindow; }
    OVSplitViewState GetSplitViewState() override { return mLayout; }
    void ApplySplitViewState(const OVSplitViewState& state) override { mLayout = state; }

    OVWindow* mScriptWindow = nullptr;
    OVSplitViewState mLayout;
};

// A script document on that platform half, which owns it.
struct ScriptDocumentPair
{
    explicit ScriptDocumentPair(OVFakeDocumentLog& log) : mPlatform(new WindowPlatformDocument(log))
    {
        mDocument = new OVSPDocument(mPlatform.get());
        mPlatform->SetDocument(mDocument);
    }

    std::unique_ptr<WindowPlatformDocument> mPlatform;
    OVSPDocument* mDocument;
};

class LayoutDocumentTest : public ScriptTest
{
protected:
    StFakeDialogFactory mDialogs;
    OVFakeDocumentLog mLog;
};
