#pragma once

#include "OVScenePaneCommand.h"

// The clipboard's scenes after the last selected one (at the end with none
// selected), selected; damaged scene data changes nothing.
class OVScenePanePasteCommand : public OVScenePaneCommand
{
public:
    using OVScenePaneCommand::OVScenePaneCommand;
    bool Execute() override;
    bool UpdateUI(OVCommandUIObject& item) override;
};
