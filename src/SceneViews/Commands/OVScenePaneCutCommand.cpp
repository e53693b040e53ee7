/*
 * Cuts the selected scenes by passing CutScenes to the shared deletion routine, which then
 * refreshes and reselects.
 */
#include "OVScenePaneCutCommand.h"

#include "OVScenePaneDeleteSelected.h"

bool OVScenePaneCutCommand::Execute()
{
    DeleteSelected(
        [](OVScript& script, const std::vector<OVScene>& scenes) { script.CutScenes(scenes); });
    return true;
}

bool OVScenePaneCutCommand::UpdateUI(OVCommandUIObject& item)
{
    return UpdateBySelection(item);
}
