#pragma once

#include <memory>

class OVMessageHandler;
class OVScriptPaneInterface;

// The pane under a navigator tab's list, showing the selected item's
// properties.
class OVNavBottomPaneController
{
public:
    virtual ~OVNavBottomPaneController() = default;
    virtual void SetPane(OVScriptPaneInterface* pane) = 0;
    virtual void ScriptChanged() = 0;
    virtual void Refresh() = 0;
    // Writes what the writer typed into the item it was loaded from.
    virtual void CommitEdits() = 0;
    virtual void PaneDeactivated(OVScriptPaneInterface* pane) = 0;
    virtual void EditLostFocus() = 0;
    virtual void SetMessageHandler(std::shared_ptr<OVMessageHandler> handler) = 0;
    // The pane's own notifications, while its tab is shown.
    virtual void StartObserving() {}
    virtual void StopObserving() {}
    // The index of the item the pane shows for the script pane.
    virtual int GetSelectedIndex(OVScriptPaneInterface* /*pane*/) { return 0; }
    // The front pane's caret moved: the pane may pick the item there.
    virtual void SelectSceneFromPane() {}
};
