/*
 * Opens the online projects page through the shared HelpMenuAction path.
 */
#include "OVConnectCommand.h"

#include "HelpLinks.h"

bool OVConnectCommand::Execute()
{
    HelpMenuAction(kOnlineProjectsCommandId);
    return true;
}
