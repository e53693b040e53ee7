/*
 * Pastes the clipboard's scenes and selects them. The scrap is read first for its count, so
 * unreadable or empty data returns before the script is touched.
 */
#include "OVScenePanePasteCommand.h"

#include "OVClipboard.h"
#include "OVCommandUIObject.h"
#include "OVException.h"
#include "OVSceneCopyScrap.h"
#include "OVScenePane.h"
#include "OVScript.h"
#include "SceneScrapType.h"

bool OVScenePanePasteCommand::Execute()
{
    OVScript* script = mPane->GetScript();
    if (script == nullptr)
        return true;
    int count = 0;
    try {
        count = OVSceneCopyScrap::ReadFromClipboard()->GetSceneCount();
    } catch (const OVException&) {
        // Damaged scene data: nothing is pasted.
        return true;
    }
    if (count == 0)
        return true;
    const int after = script->IndexOfScene(mPane->GetSelectedScene());
    script->PasteScenes(after);
    // The scene list and the pane's items must be current before the new indexes are selected.
    script->RebuildScenes();
    mPane->RefreshItems();
    mPane->SelectScene(after + 1);
    // With after 2 and count 3, scene 3 is selected above and 4 and 5 are added here.
    for (int index = after + 2; index <= after + count; ++index)
        mPane->AddToSelection(index);
    return true;
}

bool OVScenePanePasteCommand::UpdateUI(OVCommandUIObject& item)
{
    const bool hasScenes = OVClipboard::HasData(kSceneScrapType);
    const bool target = !mPane->GetSelectedSceneIndexes().empty() || mPane->GetSceneCount() == 0;
    item.SetEnabled(hasScenes && target);
    return true;
}
