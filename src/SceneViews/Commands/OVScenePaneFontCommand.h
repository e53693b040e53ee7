#pragma once

#include "OVScenePaneCommand.h"

// The card font items: always enabled; the platform pane's controller
// takes the chosen family itself, so executing is not handled here.
class OVScenePaneFontCommand : public OVScenePaneCommand
{
public:
    using OVScenePaneCommand::OVScenePaneCommand;
    bool UpdateUI(OVCommandUIObject& item) override;
};
