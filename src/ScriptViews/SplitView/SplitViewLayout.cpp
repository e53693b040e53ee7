/*
 * Reads a split view's layout into a state and puts such a state back. ApplyTo depends on its
 * order: a first pane must exist before the split, and the split before the divider and second
 * pane are set.
 */
#include "SplitViewLayout.h"

#include "OVSplitView.h"
#include "OVSplitViewCommandFactory.h"
#include "OVView.h"

namespace {

bool Shows(OVView* pane, std::int16_t panelType)
{
    return pane != nullptr && pane->GetPanelType() == panelType;
}

} // namespace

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
    // Unsplit, the second pane's fields keep the state's defaults.
    if (state.mOrientation != OVSplitView::kUnsplit) {
        if (OVView* second = splitView.GetSecondPane()) {
            state.mSecondType = second->GetPanelType();
            state.mSecondMode = second->GetDisplayMode();
        }
    }
    state.mActivePane = splitView.GetActivePaneIndex();
    return state;
}

bool ApplyTo(const OVSplitViewState& state, OVSplitView& splitView)
{
    if (splitView.GetFirstPane() == nullptr)
        splitView.SetPanel(1, state.mFirstType, state.mFirstMode);
    splitView.SetSplitOrientation(state.mOrientation);
    splitView.SetDividerPosition(state.mDividerPosition);
    // For a view that already had a pane, this is the step that brings in the layout's type; after
    // the call above it merely sets the mode again.
    splitView.SetPanel(1, state.mFirstType, state.mFirstMode);
    if (state.mOrientation != OVSplitView::kUnsplit)
        splitView.SetPanel(2, state.mSecondType, state.mSecondMode);
    // Comes after both SetPanel calls, as they can replace the pane objects. Any value but 1 or 2
    // leaves the active pane alone.
    if (state.mActivePane == 1)
        splitView.ActivatePane(splitView.GetFirstPane());
    else if (state.mActivePane == 2)
        splitView.ActivatePane(splitView.GetSecondPane());
    splitView.GetCommandFactory().mLocked = state.mPanelLock;
    // Looks at the panes themselves because SetPanel also answers false when the type was already
    // there. Display modes are not compared.
    return Shows(splitView.GetFirstPane(), state.mFirstType) &&
           (state.mOrientation == OVSplitView::kUnsplit ||
            Shows(splitView.GetSecondPane(), state.mSecondType));
}

} // namespace SplitViewLayout
