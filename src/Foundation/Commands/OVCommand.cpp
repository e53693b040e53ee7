/*
 * Forwards each request to the shared command; the null test comes first, so an empty OVCommand
 * answers false without a call.
 */
#include "OVCommand.h"

#include "OVCommandImp.h"

OVCommand::OVCommand(OVCommandImp* command) : mCommand(command) {}

bool OVCommand::IsValid() const
{
    return mCommand && mCommand->IsValid();
}

bool OVCommand::Execute() const
{
    return mCommand && mCommand->Execute();
}

bool OVCommand::UpdateUI(OVCommandUIObject& item) const
{
    return mCommand && mCommand->UpdateUI(item);
}
