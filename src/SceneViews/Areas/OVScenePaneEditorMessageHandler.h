#pragma once

#include "OVMessageHandler.h"

class OVScenePane;

// What the pane's in-place edit tells its pane: losing the focus and
// Escape end the edit, Tab moves between fields, a typed key marks the
// pane modified.
class OVScenePaneEditorMessageHandler : public OVMessageHandler
{
public:
    explicit OVScenePaneEditorMessageHandler(OVScenePane* owner);
    ~OVScenePaneEditorMessageHandler() override;

    void HandleMessage(const OVMessage& message) override;

private:
    OVScenePane* mOwner;
};
