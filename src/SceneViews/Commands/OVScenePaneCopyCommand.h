#pragma once

#include "OVScenePaneCommand.h"

// The selected scenes to the clipboard, as scenes and as text.
class OVScenePaneCopyCommand : public OVScenePaneCommand
{
public:
    using OVScenePaneCommand::OVScenePaneCommand;
    bool Execute() override;
    bool UpdateUI(OVCommandUIObject& item) override;
};
