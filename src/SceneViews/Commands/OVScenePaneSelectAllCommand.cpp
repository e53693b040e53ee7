/*
 * Passes Select All to the pane and keeps the item enabled whatever is selected.
 */
#include "OVScenePaneSelectAllCommand.h"

#include "OVCommandUIObject.h"
#include "OVScenePane.h"

bool OVScenePaneSelectAllCommand::Execute()
{
    mPane->SelectAllScenes();
    return true;
}

bool OVScenePaneSelectAllCommand::UpdateUI(OVCommandUIObject& item)
{
    item.SetEnabled(true);
    return true;
}
