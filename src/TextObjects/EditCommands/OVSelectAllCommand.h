#pragma once

#include "OVTextCommand.h"

// Select All: the whole text selected and shown.
class OVSelectAllCommand : public OVTextCommand
{
public:
    explicit OVSelectAllCommand(OVTextInterface* text);
    ~OVSelectAllCommand() override;

    bool Execute() override;
    // Enabled when the text holds anything.
    bool UpdateUI(OVCommandUIObject& item) override;
};
