#pragma once

class OVSplitStateView;
class OVSplitViewState;

// A script window as its saved split state sees it: the window of the
// script views implements it beside its OVWindow, and the split-state
// section finds it through the document's window.
class OVSplitStateWindow
{
public:
    virtual ~OVSplitStateWindow();

    // Applies a valid layout to the split view (orientation, splitter,
    // panel types and display modes, the active panel); an invalid one gives
    // the window its default single-panel layout instead.
    virtual void ApplySplitViewState(const OVSplitViewState& state) = 0;
    // Null while the window has no split view.
    virtual OVSplitStateView* GetSplitStateView() = 0;
};
