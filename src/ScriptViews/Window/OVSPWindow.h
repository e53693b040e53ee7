#pragma once

#include "OVObserver.h"

class OVScript;
class OVSplitView;
class OVSplitViewState;
class OVView;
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

    // "Got To Scene" from the active index-card pane puts the caret at its
    // current card's scene in the script pane beside it and activates that
    // pane; "Drag and Drop Scene" from one pane brings the other up to
    // date; "Script Changed" from the script redraws the inactive pane
    // unless both panes show the script text; "Split View Changed" from
    // this window's split view and "change display mode" from the display
    // pane of either of its panes mark the document changed.
    void Notify(const OVNotification& notification) override;
    // The script document the window shows.
    virtual OVSPDocument* GetSPDocument() = 0;
    // Applies a valid stored layout to the split view, else the default
    // layout; then the layout's panel lock.
    virtual void SetSplitViewState(const OVSplitViewState& state) = 0;

    // Called once the window has opened: "Got To Scene", "Drag and Drop
    // Scene", "Script Changed" from the document's script, "Split View
    // Changed" and "change display mode".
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
    void GoToSceneFrom(const void* sender);
    void FollowSceneDropIn(const void* sender);
    // The pane that is not the active one; null when there is none.
    OVView* GetInactivePane() const;

    OVSplitView* mSplitView = nullptr;
};
