/*
 * A stateless command whose Execute fails and whose name and id are fixed markers.
 */
#include "OVNotHandledCommand.h"

OVNotHandledCommand::OVNotHandledCommand() = default;

OVNotHandledCommand::~OVNotHandledCommand() = default;

bool OVNotHandledCommand::Execute()
{
    return false;
}

std::string OVNotHandledCommand::GetName() const
{
    return "not handled";
}

int OVNotHandledCommand::GetId() const
{
    return kNotHandledId;
}
