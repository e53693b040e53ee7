#pragma once

#include "OVTextCommand.h"

// Clear: the selection deleted with the blank that would be left over, as
// one undo step; the clipboard stays as it is.
class OVClearCommand : public OVTextCommand
{
public:
    explicit OVClearCommand(OVTextInterface* text);
    ~OVClearCommand() override;

    bool Execute() override;
    // Enabled when the selection is not empty.
    bool UpdateUI(OVCommandUIObject& item) override;
};
