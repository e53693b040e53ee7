/*
 * Gives the selection the stored background colour as one undo step of the colour kind. The null
 * check comes before the usage event, so a command without a text is not counted as a use.
 */
#include "OVHiliteColorMenuCommand.h"

#include "OVFontDesc.h"
#include "OVQuireCmdHandler.h"
#include "OVQuireText.h"
#include "OVSelectionRangeSpec.h"
#include "OVUsageEvent.h"
#include "StUndoGroup.h"

OVHiliteColorMenuCommand::OVHiliteColorMenuCommand(OVTextInterface* text, const OVColor& color)
    : OVQuireCommand(text), mColor(color)
{}

OVHiliteColorMenuCommand::~OVHiliteColorMenuCommand() = default;

bool OVHiliteColorMenuCommand::Execute()
{
    if (GetText() == nullptr)
        return false;
    PostUsageEvent("Highlight");
    StUndoGroup group(GetText(), OVQuireCmdHandler::kUndoColor);
    GetText()->SetFontDesc(OVFontDesc::MakeBackColor(mColor), OVSelectionRangeSpec(), true, false);
    return true;
}
