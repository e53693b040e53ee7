#include "SplitViewLayout.h"

#include "OVSplitView.h"
#include "OVSplitViewCommandFactory.h"
#include "OVView.h"

namespace SplitViewLayout {

OVSplitViewState Capture(OVSplitView& splitView)
{
    OVSplitViewState state;
    state.mDividerPosition = static_cast<std::int16_t>(splitView.GetFirstPaneExtent());
    state.mOrientation = splitView.GetSplitOrientation();
    if (OVView* first = splitView.GetFirstPane()) {
        state.mFirstType = first->GetPanelType();
        state.mFirstMode = first->GetDisplayMode();
    }
    if (state.mOrientation != OVSplitView::kUnsplit) {
        if (OVView* second = splitView.GetSecondPane()) {
            state.mSecondType = second->GetPanelType();
            state.mSecondMode = second->GetDisplayMode();
        }
    }
    state.mActivePane = splitView.GetActivePaneIndex();
    return state;
}

void ApplyTo(const OVSplitViewState& state, OVSplitView& splitView)
{
    if (splitView.GetFirstPane() == nullptr)
        splitView.SetPanel(1, state.mFirstType, state.mFirstMode);
    splitView.SetSplitOrientation(state.mOrientation);
    splitView.SetDividerPosition(state.mDividerPosition);
    splitView.SetPanel(1, state.mFirstType, state.mFirstMode);
    if (state.mOrientation != OVSplitView::kUnsplit)
        splitView.SetPanel(2, state.mSecondType, state.mSecondMode);
    if (state.mActivePane == 1)
        splitView.ActivatePane(splitView.GetFirstPane());
    else if (state.mActivePane == 2)
        splitView.ActivatePane(splitView.GetSecondPane());
    splitView.GetCommandFactory().mLocked = state.mPanelLock;
}

} // namespace SplitViewLayout
