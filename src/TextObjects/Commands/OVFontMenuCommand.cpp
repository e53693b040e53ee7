/*
 * Applies the stored font name to the text through a font description that is set inside an undo
 * group.
 */
#include "OVFontMenuCommand.h"

#include "OVFontDesc.h"
#include "OVQuireCmdHandler.h"
#include "OVQuireText.h"
#include "OVSelectionRangeSpec.h"
#include "StUndoGroup.h"

OVFontMenuCommand::OVFontMenuCommand(OVTextInterface* text, const std::string& font)
    : OVQuireCommand(text), mFont(font)
{}

OVFontMenuCommand::~OVFontMenuCommand() = default;

bool OVFontMenuCommand::Execute()
{
    if (GetText() == nullptr)
        return false;
    // Declared before the font change and alive until the return, so the group spans the whole
    // change.
    StUndoGroup group(GetText(), OVQuireCmdHandler::kUndoFont);
    GetText()->SetFontDesc(OVFontDesc::MakeFont(mFont), OVSelectionRangeSpec(), true, false);
    return true;
}
