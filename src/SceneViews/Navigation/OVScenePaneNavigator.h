#pragma once

#include "OVPaneNavigator.h"

class OVDisplayPane;

// Moves a scene pane (cards, outline): the scene becomes the only one
// selected and is scrolled to the top.
class OVScenePaneNavigator : public OVPaneNavigator
{
public:
    explicit OVScenePaneNavigator(OVDisplayPane* pane) : mPane(pane) {}

    // A scene outside the list changes nothing.
    void GoToScene(int sceneIndex) override;
    // The scene holding the note's paragraph; nothing for a note no
    // paragraph carries.
    void GoToScriptNote(int noteId, bool scroll) override;

private:
    OVDisplayPane* mPane;
};
