#pragma once

#include "OMDocumentWindow.h"
#include "OMSplitStateView.h"
#include "OVRangeSpec.h"
#include "OVSPWindow.h"
#include "OVSplitStateWindow.h"
#include "OVSplitViewState.h"

#include <memory>

class OMQuireTextPP;
class OMSPDocument;
class OMScriptWindowController;
class OVSPText;

// The window of a script: its split view holds the script's one or two
// panes, and it gives the script document its spell manager, which leaves
// missing capitals alone inside parentheticals. It answers which pane, text
// view and text the menus and commands work on, and the XML format's
// questions about its panels.
class OMSPWindow : public OMDocumentWindow, public OVSPWindow, public OVSplitStateWindow
{
public:
    // Makes the window's widget and its split view, and installs the spell
    // manager on the document.
    explicit OMSPWindow(OMSPDocument* document);
    // Deletes the split view (and its panes), then the widget.
    ~OMSPWindow() override;

    // Once the document is made: the default layout.
    void SetUp();
    // Once the document is filled: black on white for a script opened from a
    // template when the application's setting says so, then the script's
    // notifications.
    void FinishSetUp();

    // The script view's display pane; null when the current pane is no
    // script view.
    OVDisplayPane* GetDisplayPane() override;
    // The script view's text display, else the first pane's, else the
    // second pane's; null when no pane shows a text.
    OVTextDisplay* GetTextDisplay() override;
    // The split view's current pane when it is a script view, else null.
    OMView* GetTextView() override;
    OVMultiPageText* GetMultiPageText() override;
    std::shared_ptr<OVMultiPageText> GetQuireText() override;
    OMSplitView* GetSplitView() override;

    OVSPDocument* GetSPDocument() override;
    // A valid layout goes to the split view, else the default layout; the
    // layout's panel lock is applied in both cases.
    void SetSplitViewState(const OVSplitViewState& state) override;
    void ApplySplitViewState(const OVSplitViewState& state) override;
    // The split view's layout as it stands.
    OVSplitViewState GetSplitViewState();
    OVSplitStateView* GetSplitStateView() override;

    // The script text; null without one.
    OVSPText* GetSPText();
    // The split view's pane at 1 or 2; null for none.
    OMView* GetPane(int index) const;
    // The script text's selection.
    OVRangeSpec GetSelection();
    // The text pane of the active pane when it shows a text; null otherwise.
    OMQuireTextPP* GetActiveTextPane() const;
    OMScriptWindowController* GetWindowController() const { return mController.get(); }

private:
    void InstallSpellManager();
    void LayOutWhileHidden();

    // Tells the display manager when the window becomes the active one.
    std::unique_ptr<OMScriptWindowController> mController;
    std::unique_ptr<OMSplitView> mSplitView;
    OMSplitStateView mSplitStateView;
};
