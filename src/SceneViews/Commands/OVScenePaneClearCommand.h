#pragma once

#include "OVScenePaneCommand.h"

// The selected scenes out of the script, one undo step.
class OVScenePaneClearCommand : public OVScenePaneCommand
{
public:
    using OVScenePaneCommand::OVScenePaneCommand;
    bool Execute() override;
    bool UpdateUI(OVCommandUIObject& item) override;
};
