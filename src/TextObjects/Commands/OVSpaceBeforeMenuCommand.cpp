/*
 * Passes the menu's line count to a short-lived OVQuireCmdHandler, which does the usage event, the
 * undo step and the notification.
 */
#include "OVSpaceBeforeMenuCommand.h"

#include "OVQuireCmdHandler.h"
#include "OVQuireText.h"

OVSpaceBeforeMenuCommand::OVSpaceBeforeMenuCommand(OVTextInterface* text, std::int32_t lines)
    : OVQuireCommand(text), mLines(lines)
{}

OVSpaceBeforeMenuCommand::~OVSpaceBeforeMenuCommand() = default;

bool OVSpaceBeforeMenuCommand::Execute()
{
    // Needed before the handler is built, because its constructor throws on a null text.
    if (GetText() == nullptr)
        return false;
    OVQuireCmdHandler(GetText()).SetSpaceBefore(mLines);
    return true;
}
