#include "OVSceneTitleEditableArea.h"

#include "OVNotificationCenter.h"
#include "OVScene.h"
#include "OVScenePane.h"
#include "OVScenePropertyUndoObject.h"
#include "OVScript.h"
#include "OVUndoable.h"
#include "ScriptDocumentNotifications.h"
#include "StUndoGroup.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kSceneTitleUndoAction = 1013;

} // namespace

OVSceneTitleEditableArea::OVSceneTitleEditableArea(OVScenePane* pane, int sceneIndex,
                                                   const OVGenericPoint<int>& click)
    : OVScenePaneEditableArea(pane, sceneIndex, click, pane->GetFont().GetTitleFont(false))
{}

OVSceneTitleEditableArea::~OVSceneTitleEditableArea() = default;

OVGenericRect<int> OVSceneTitleEditableArea::GetRect() const
{
    return GetPane()->GetTitleRect(GetSceneIndex());
}

std::string OVSceneTitleEditableArea::GetStoredText() const
{
    return GetPane()->GetSceneAt(GetSceneIndex()).GetTitle();
}

void OVSceneTitleEditableArea::StoreText(const std::string& text)
{
    OVScript* script = GetPane()->GetScript();
    OVScene scene = GetPane()->GetSceneAt(GetSceneIndex());
    // An index outside the script names no scene: nothing to write.
    if (script == nullptr || !scene.IsValid())
        return;
    // The selected scenes, and the edited one should it stand outside
    // them, or undo could not put its title back.
    std::vector<OVScene> tracked = GetPane()->GetSelectedScenes();
    if (std::none_of(tracked.begin(), tracked.end(), [&scene](const OVScene& selected) {
            return selected.GetOffset() == scene.GetOffset();
        }))
        tracked.push_back(scene);
    {
        StUndoGroup group(script, kSceneTitleUndoAction);
        OVUndoable::TrackEdit(script, kSceneTitleUndoAction,
                              OVScenePropertyUndoObject::ScenesAsKey(tracked), nullptr);
        scene.SetTitle(text);
        script->RebuildScenes();
    }
    OVNotificationCenter::Instance()->Post(kScenePropertiesChangedNotification);
}
