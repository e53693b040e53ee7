#pragma once

#include "OVScenePaneCommand.h"

// The selected scenes to the clipboard and out of the script, one undo step.
class OVScenePaneCutCommand : public OVScenePaneCommand
{
public:
    using OVScenePaneCommand::OVScenePaneCommand;
    bool Execute() override;
    bool UpdateUI(OVCommandUIObject& item) override;
};
