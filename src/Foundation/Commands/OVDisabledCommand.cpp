/*
 * Claims both requests by answering true, so callers need not look for another responder.
 */
#include "OVDisabledCommand.h"

#include "OVCommandUIObject.h"

bool OVDisabledCommand::Execute()
{
    return true;
}

bool OVDisabledCommand::UpdateUI(OVCommandUIObject& item)
{
    item.SetEnabled(false);
    return true;
}
