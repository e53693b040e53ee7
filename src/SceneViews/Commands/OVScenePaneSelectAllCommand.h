/*
 * Declares a pane command that overrides running and menu state and adds no data.
 */
#pragma once

#include "OVScenePaneCommand.h"

// Every card selected.
class OVScenePaneSelectAllCommand : public OVScenePaneCommand
{
public:
    using OVScenePaneCommand::OVScenePaneCommand;
    bool Execute() override;
    bool UpdateUI(OVCommandUIObject& item) override;
};
