/*
 * Opens the online manual through HelpMenuAction, which also posts its event.
 */
#include "OVHelpCommand.h"

#include "HelpLinks.h"

bool OVHelpCommand::Execute()
{
    HelpMenuAction(kOnlineManualCommandId);
    return true;
}
