#pragma once

#include "OVObserver.h"

class OVScript;
class OVSplitView;
class OVSplitViewState;
class OVSPDocument;

// The script's half of a script window: it keeps the window's two panes in
// step with the script and marks the document changed when the pane layout
// changes. The platform window makes the split view, hands it over with
// SetSplitView and deletes it.
class OVSPWindow : public OVObserver
{
public:
    OVSPWindow() = default;
    // Takes back every registration of the window.
    ~OVSPWindow() override;

    OVSPWindow(const OVSPWindow&) = delete;
    OVSPWindow& operator=(const OVSPWindow&) = delete;

    // "Script Changed" from the script redraws the inactive pane unless
    // both panes show the script text; "Split View Changed" from this
    // window's split view and "change display mode" from the display pane
    // of either of its panes mark the document changed.
    void Notify(const OVNotification& notification) override;
    // The script document the window shows.
    virtual OVSPDocument* GetSPDocument() = 0;
    // Applies a valid stored layout to the split view, else the default
    // layout; then the layout's panel lock.
    virtual void SetSplitViewState(const OVSplitViewState& state) = 0;

    // Called once the window has opened: "Script Changed" from the
    // document's script, "Split View Changed" and "change display mode".
    void RegisterNotifications();
    // Pane 1 shows the script text, in Speed View when the text is not laid
    // out on pages, else in Page View or Normal View after the text's
    // page-view style.
    void ApplyDefaultLayout();
    // The script of the document; null without one.
    OVScript* GetScript();

    OVSplitView* GetSplitView() const { return mSplitView; }

protected:
    void SetSplitView(OVSplitView* splitView) { mSplitView = splitView; }

private:
    OVSplitView* mSplitView = nullptr;
};
