#pragma once

#include "OVTextCommand.h"

// Paste: the clipboard over the selection, as one undo step; a styled scrap
// ("PAG5") is preferred to plain text ("TEXT").
class OVPasteCommand : public OVTextCommand
{
public:
    explicit OVPasteCommand(OVTextInterface* text);
    ~OVPasteCommand() override;

    // A scrap that does not read (another program may have put any bytes
    // under the type) leaves the text as it was; the plain text is pasted
    // instead, or, with none, the alert sounds.
    bool Execute() override;
    // Enabled when the clipboard holds either type.
    bool UpdateUI(OVCommandUIObject& item) override;
};
