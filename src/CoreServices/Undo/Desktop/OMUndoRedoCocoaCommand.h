#pragma once

#include "OMCocoaCommand.h"

// Undo or Redo through the responder chain, offered only when the first
// responder's undo manager has a step to take back or to do again.
class OMUndoRedoCocoaCommand : public OMCocoaCommand
{
public:
    using OMCocoaCommand::OMCocoaCommand;

    // The chain's verdict, then disabled when the first responder has no
    // undo manager or its manager cannot take the step.
    bool UpdateUI(OVCommandUIObject& item) override;
};
