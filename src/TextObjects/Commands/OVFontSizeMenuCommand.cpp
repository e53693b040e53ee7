/*
 * Applies a menu size to the selection as one undo step, with the item's text turned into a number
 * at execution time. Without a text, Execute returns false before the undo group opens.
 */
#include "OVFontSizeMenuCommand.h"

#include "NumberRangeFilter.h"
#include "OVFontDesc.h"
#include "OVQuireCmdHandler.h"
#include "OVQuireText.h"
#include "OVSelectionRangeSpec.h"
#include "StUndoGroup.h"

OVFontSizeMenuCommand::OVFontSizeMenuCommand(OVTextInterface* text, const std::string& size)
    : OVQuireCommand(text), mSize(size)
{}

OVFontSizeMenuCommand::~OVFontSizeMenuCommand() = default;

bool OVFontSizeMenuCommand::Execute()
{
    if (GetText() == nullptr)
        return false;
    StUndoGroup group(GetText(), OVQuireCmdHandler::kUndoSize);
    GetText()->SetFontDesc(OVFontDesc::MakeSize(NumberRangeFilter::ToNumber(mSize)),
                           OVSelectionRangeSpec(), true, false);
    return true;
}
