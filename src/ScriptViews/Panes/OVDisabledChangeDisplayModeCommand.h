#pragma once

#include "OVChangeDisplayModeCommand.h"

// The display-mode commands of a secure script: the mode shown stays
// checked, and nothing changes it.
class OVDisabledChangeDisplayModeCommand : public OVChangeDisplayModeCommand
{
public:
    using OVChangeDisplayModeCommand::OVChangeDisplayModeCommand;

    bool Execute() override;
    bool UpdateUI(OVCommandUIObject& item) override;
};
