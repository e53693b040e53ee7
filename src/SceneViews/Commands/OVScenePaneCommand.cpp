/*
 * Derives the enabled state of selection-based commands from the first selected scene.
 */
#include "OVScenePaneCommand.h"

#include "OVCommandUIObject.h"
#include "OVScene.h"
#include "OVScenePane.h"

#include <vector>

bool OVScenePaneCommand::UpdateBySelection(OVCommandUIObject& item) const
{
    if (mPane->GetScript() == nullptr)
        return true;
    const std::vector<OVScene> scenes = mPane->GetSelectedScenes();
    bool enabled = false;
    if (!scenes.empty()) {
        const OVGenericRange<int> range = scenes.front().GetRange();
        // An empty range, such as 7 to 7, leaves the item disabled.
        enabled = range.mStart < range.mEnd;
    }
    item.SetEnabled(enabled);
    return true;
}
