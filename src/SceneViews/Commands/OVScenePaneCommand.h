#pragma once

#include "OVCommandImp.h"

class OVScenePane;

// A command on the scenes of a scene pane, made for one use by the pane's
// command factory.
class OVScenePaneCommand : public OVCommandImp
{
public:
    explicit OVScenePaneCommand(OVScenePane& pane) : mPane(&pane) {}

protected:
    // Enabled when a scene is selected and the first selected one has text;
    // nothing changes without a script.
    bool UpdateBySelection(OVCommandUIObject& item) const;
    // Runs the deletion on the selected scenes, then selects the scene now
    // standing where the last selected one stood.
    template <typename Delete> void DeleteSelected(Delete deleteScenes);

    OVScenePane* mPane;
};
