/*
 * Limits the insertion to at most one selected scene, and asks the pane for that scene and the
 * cast list helper for a name at the time of use.
 */
#include "OVInsertScenePaneNonSpeakingCharacterCommand.h"

#include "OVCastListHelper.h"
#include "OVCommandUIObject.h"
#include "OVScene.h"
#include "OVScenePane.h"

bool OVInsertScenePaneNonSpeakingCharacterCommand::IsValid()
{
    // An empty selection is valid too, so GetScene can be asked when nothing is selected.
    return mPane->GetSelectedScenes().size() <= 1;
}

bool OVInsertScenePaneNonSpeakingCharacterCommand::UpdateUI(OVCommandUIObject& item)
{
    item.SetEnabled(IsValid());
    return true;
}

std::string OVInsertScenePaneNonSpeakingCharacterCommand::GetDefaultName(const OVScene& scene)
{
    return OVCastListHelper(mScript).MakeNewCharacterName(scene);
}

OVScene OVInsertScenePaneNonSpeakingCharacterCommand::GetScene()
{
    return mPane->GetSelectedScene();
}
