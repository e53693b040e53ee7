/*
 * Copies the selection to the clipboard, then deletes it from the offsets read at the start.
 */
#include "OVCutCommand.h"

#include "OVCommandUIObject.h"
#include "OVSelectionRangeSpec.h"
#include "OVSmartExtendRangeSpec.h"
#include "OVTextInterface.h"
#include "OVUndoable.h"
#include "StUndoGroup.h"

OVCutCommand::OVCutCommand(OVTextInterface* text) : OVTextCommand(text) {}

OVCutCommand::~OVCutCommand() = default;

bool OVCutCommand::Execute()
{
    const OVGenericRange<int> selection = mText->GetRange(OVSelectionRangeSpec());
    // Leaves before the undo group is made, so an insertion point starts no undo step.
    if (selection.mStart == selection.mEnd)
        return true;
    StUndoGroup group(dynamic_cast<OVUndoable*>(mText), kUndoCut);
    // Copied while the text is still there; the clipboard gets the exact selection, and only the
    // deletion is widened.
    CopyToClipboard(*mText, OVRangeSpec(selection));
    mText->DeleteText(OVSmartExtendRangeSpec(OVRangeSpec(selection), false));
    return true;
}

bool OVCutCommand::UpdateUI(OVCommandUIObject& item)
{
    item.SetEnabled(HasSelection());
    return true;
}
