#pragma once

// Moves one display pane to a scene or to a script note, whatever the pane
// shows. Made per request by OVNullPaneNavigator::Create and released at once;
// it never owns the pane.
class OVPaneNavigator
{
public:
    OVPaneNavigator() = default;
    virtual ~OVPaneNavigator();

    OVPaneNavigator(const OVPaneNavigator&) = delete;
    OVPaneNavigator& operator=(const OVPaneNavigator&) = delete;

    virtual void GoToScene(int sceneIndex) = 0;
    // The base moves nowhere.
    virtual void GoToScriptNote(int noteId, bool scroll);
};
