#pragma once

#include "OVTextCommand.h"

// Cut: the selection to the clipboard, then deleted with the blank that
// would be left over, as one undo step.
class OVCutCommand : public OVTextCommand
{
public:
    explicit OVCutCommand(OVTextInterface* text);
    ~OVCutCommand() override;

    // Does nothing for an insertion point.
    bool Execute() override;
    // Enabled when the selection is not empty.
    bool UpdateUI(OVCommandUIObject& item) override;
};
