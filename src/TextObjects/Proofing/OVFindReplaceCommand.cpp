#include "OVFindReplaceCommand.h"

#include "OVCommandUIObject.h"

OVFindReplaceCommand::OVFindReplaceCommand(int commandId) : mCommandID(commandId) {}

OVFindReplaceCommand::~OVFindReplaceCommand() = default;

// The find panel belongs to the proofing tools, which are not built yet:
// the request goes on unhandled.
bool OVFindReplaceCommand::Execute()
{
    return false;
}

bool OVFindReplaceCommand::UpdateUI(OVCommandUIObject& item)
{
    item.SetEnabled(false);
    return true;
}
