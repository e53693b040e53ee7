/*
 * Leaves the insertion to the pane and keeps the item enabled whatever is selected.
 */
#include "OVScenePaneInsertNewSceneCommand.h"

#include "OVCommandUIObject.h"
#include "OVScenePane.h"

bool OVScenePaneInsertNewSceneCommand::Execute()
{
    mPane->InsertNewScene();
    return true;
}

bool OVScenePaneInsertNewSceneCommand::UpdateUI(OVCommandUIObject& item)
{
    item.SetEnabled(true);
    return true;
}
