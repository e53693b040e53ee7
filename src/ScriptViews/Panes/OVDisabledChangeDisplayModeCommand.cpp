/*
 * Overrides both steps without calling the base, so executing posts no usage event and leaves the
 * pane's mode alone.
 */
#include "OVDisabledChangeDisplayModeCommand.h"

#include "OVCommandUIObject.h"
#include "OVDisplayPane.h"

bool OVDisabledChangeDisplayModeCommand::Execute()
{
    return true;
}

bool OVDisabledChangeDisplayModeCommand::UpdateUI(OVCommandUIObject& item)
{
    item.SetEnabled(false);
    item.SetChecked(GetPane() != nullptr && GetPane()->GetDisplayMode() == GetMode());
    return true;
}
