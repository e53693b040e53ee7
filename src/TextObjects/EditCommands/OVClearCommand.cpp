/*
 * Deletes the selection, widened by the smart range, under an undo group that lives until Execute
 * returns.
 */
#include "OVClearCommand.h"

#include "OVCommandUIObject.h"
#include "OVSmartExtendRangeSpec.h"
#include "OVTextInterface.h"
#include "OVUndoable.h"
#include "StUndoGroup.h"

OVClearCommand::OVClearCommand(OVTextInterface* text) : OVTextCommand(text) {}

OVClearCommand::~OVClearCommand() = default;

bool OVClearCommand::Execute()
{
    // The cast gives null for a text that is not undoable.
    StUndoGroup group(dynamic_cast<OVUndoable*>(mText), kUndoClear);
    mText->DeleteText(OVSmartExtendRangeSpec());
    return true;
}

bool OVClearCommand::UpdateUI(OVCommandUIObject& item)
{
    item.SetEnabled(HasSelection());
    return true;
}
