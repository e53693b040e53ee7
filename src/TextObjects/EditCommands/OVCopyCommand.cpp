/*
 * Puts the selected range on the clipboard and enables its menu item by whether anything is
 * selected.
 */
#include "OVCopyCommand.h"

#include "OVCommandUIObject.h"
#include "OVSelectionRangeSpec.h"
#include "OVTextInterface.h"

OVCopyCommand::OVCopyCommand(OVTextInterface* text) : OVTextCommand(text) {}

OVCopyCommand::~OVCopyCommand() = default;

bool OVCopyCommand::Execute()
{
    const OVGenericRange<int> selection = mText->GetRange(OVSelectionRangeSpec());
    // An empty range such as 5 to 5 is skipped, so the clipboard keeps what it holds.
    if (selection.mStart != selection.mEnd)
        CopyToClipboard(*mText, OVRangeSpec(selection));
    return true;
}

bool OVCopyCommand::UpdateUI(OVCommandUIObject& item)
{
    item.SetEnabled(HasSelection());
    return true;
}
