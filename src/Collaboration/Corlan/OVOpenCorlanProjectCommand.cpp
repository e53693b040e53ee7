/*
 * Opens the project window from the menu, when the item is enabled.
 */
#include "OVOpenCorlanProjectCommand.h"

#include "OVCommandUIObject.h"
#include "OVCorlanCommand.h"
#include "OVCorlanDialogFactory.h"
#include "OVCorlanSendCommand.h"

bool OVOpenCorlanProjectCommand::Execute()
{
    ShowProjectWindow();
    return true;
}

bool OVOpenCorlanProjectCommand::UpdateUI(OVCommandUIObject& item)
{
    // Without an installed dialog factory the item stays grey, as it does during a request.
    item.SetEnabled(OVCorlanDialogFactory::Instance() && !OVCorlanSendCommand::IsBusy());
    return true;
}
