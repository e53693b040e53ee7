/*
 * Copies the pane's selected scenes through the script; without a script it changes nothing and
 * still returns true.
 */
#include "OVScenePaneCopyCommand.h"

#include "OVScenePane.h"
#include "OVScript.h"

bool OVScenePaneCopyCommand::Execute()
{
    if (OVScript* script = mPane->GetScript())
        script->CopyScenes(mPane->GetSelectedScenes());
    return true;
}

bool OVScenePaneCopyCommand::UpdateUI(OVCommandUIObject& item)
{
    return UpdateBySelection(item);
}
