/*
 * Keeps the card font items enabled without consulting the pane.
 */
#include "OVScenePaneFontCommand.h"

#include "OVCommandUIObject.h"

bool OVScenePaneFontCommand::UpdateUI(OVCommandUIObject& item)
{
    item.SetEnabled(true);
    return true;
}
