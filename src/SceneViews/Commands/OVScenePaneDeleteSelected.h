/*
 * Shares one deletion sequence among commands that differ in how scenes leave the script.
 */
#pragma once

#include "OVScenePane.h"
#include "OVScenePaneCommand.h"
#include "OVScript.h"

#include <algorithm>

template <typename Delete> void OVScenePaneCommand::DeleteSelected(Delete deleteScenes)
{
    OVScript* script = mPane->GetScript();
    const std::vector<OVScene> scenes = mPane->GetSelectedScenes();
    if (script == nullptr || scenes.empty())
        return;
    /* Read before the deletion: removing indexes 3 and 4 of five scenes gives last 4, clamped to
       2. */
    const int last = script->IndexOfScene(scenes.back());
    deleteScenes(*script, scenes);
    script->RebuildScenes();
    mPane->RefreshItems();
    if (mPane->GetSceneCount() > 0)
        mPane->SelectScene(std::min(last, mPane->GetSceneCount() - 1));
    else
        mPane->DeselectAll();
}
