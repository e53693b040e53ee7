#pragma once

#include "OVScenePaneCommand.h"

// An empty scene after the last selected one (or at the end), selected.
class OVScenePaneInsertNewSceneCommand : public OVScenePaneCommand
{
public:
    using OVScenePaneCommand::OVScenePaneCommand;
    bool Execute() override;
    bool UpdateUI(OVCommandUIObject& item) override;
};
