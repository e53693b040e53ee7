/*
 * Applies the stored colour to the text through a font description that is set inside an undo
 * group.
 */
#include "OVColorMenuCommand.h"

#include "OVFontDesc.h"
#include "OVQuireCmdHandler.h"
#include "OVQuireText.h"
#include "OVSelectionRangeSpec.h"
#include "OVUsageEvent.h"
#include "StUndoGroup.h"

OVColorMenuCommand::OVColorMenuCommand(OVTextInterface* text, const OVColor& color)
    : OVQuireCommand(text), mColor(color)
{}

OVColorMenuCommand::~OVColorMenuCommand() = default;

bool OVColorMenuCommand::Execute()
{
    // Without a text, the command fails before any usage event is posted or undo group opened.
    if (GetText() == nullptr)
        return false;
    PostUsageEvent("Color");
    StUndoGroup group(GetText(), OVQuireCmdHandler::kUndoColor);
    GetText()->SetFontDesc(OVFontDesc::MakeTextColor(mColor), OVSelectionRangeSpec(), true, false);
    return true;
}
