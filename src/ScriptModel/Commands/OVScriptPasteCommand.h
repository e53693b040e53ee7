#pragma once

#include "OVPasteCommand.h"

// Paste in a script pane: whole scenes on the clipboard go in before the
// scene at the caret, as one undo step; anything else pastes as text.
class OVScriptPasteCommand : public OVPasteCommand
{
public:
    explicit OVScriptPasteCommand(OVTextInterface* text);

    // Scene data that does not read pastes as text instead, before
    // anything changed.
    bool Execute() override;
};
