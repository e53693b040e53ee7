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

    void Notify(const OVNotification& notification) override;
    // The script document the window shows.
    virtual OVSPDocument* GetSPDocument() = 0;
    // Applies a valid stored layout to the split view, else the default
    // layout; then the layout's panel lock.
    virtual void SetSplitViewState(const OVSplitViewState& state) = 0;

    // Called once the window has opened.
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
