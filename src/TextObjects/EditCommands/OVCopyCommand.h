#pragma once

#include "OVTextCommand.h"

// Copy: the selection to the clipboard; the text does not change.
class OVCopyCommand : public OVTextCommand
{
public:
    explicit OVCopyCommand(OVTextInterface* text);
    ~OVCopyCommand() override;

    // Does nothing for an insertion point.
    bool Execute() override;
    // Enabled when the selection is not empty.
    bool UpdateUI(OVCommandUIObject& item) override;
};
