#pragma once

#include "OVPaneNavigator.h"

class OVDisplayPane;

// The navigator of a pane that cannot be moved: it does nothing. Its Create
// picks the navigator that fits a pane.
class OVNullPaneNavigator : public OVPaneNavigator
{
public:
    // A text display gets the script text navigator, a scene pane the scene
    // navigator, anything else (null included) a null navigator. Never null;
    // the caller owns it.
    static OVPaneNavigator* Create(OVDisplayPane* pane);

    void GoToScene(int sceneIndex) override;
};
