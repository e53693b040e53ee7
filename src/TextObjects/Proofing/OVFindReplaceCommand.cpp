/*
 * Turns the Find and Go To command ids into a usage event and a request to the shared window.
 */
#include "OVFindReplaceCommand.h"

#include "OVCommandUIObject.h"
#include "OVFindDialog.h"
#include "OVUsageEvent.h"

OVFindReplaceCommand::OVFindReplaceCommand(int commandId) : mCommandID(commandId) {}

OVFindReplaceCommand::~OVFindReplaceCommand() = default;

bool OVFindReplaceCommand::Execute()
{
    if (mCommandID != kFindCommand && mCommandID != kGoToCommand)
        return false;
    const bool find = mCommandID == kFindCommand;
    PostUsageEvent(find ? "Find" : "Go To");
    // Without a window nothing is shown, yet the event is already posted and the command still
    // counts as handled.
    if (OVFindDialog* dialog = OVFindDialog::GetApplicationDialog())
        dialog->Show(find ? OVFindDialog::kShowFind : OVFindDialog::kShowGoTo);
    return true;
}

bool OVFindReplaceCommand::UpdateUI(OVCommandUIObject& item)
{
    item.SetEnabled(true);
    return true;
}
