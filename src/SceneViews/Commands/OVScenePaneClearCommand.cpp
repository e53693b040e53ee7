/*
 * Removes the selected scenes by passing ClearScenes to the shared deletion routine, which then
 * refreshes and reselects.
 */
#include "OVScenePaneClearCommand.h"

#include "OVScenePaneDeleteSelected.h"

bool OVScenePaneClearCommand::Execute()
{
    DeleteSelected(
        [](OVScript& script, const std::vector<OVScene>& scenes) { script.ClearScenes(scenes); });
    return true;
}

bool OVScenePaneClearCommand::UpdateUI(OVCommandUIObject& item)
{
    return UpdateBySelection(item);
}
