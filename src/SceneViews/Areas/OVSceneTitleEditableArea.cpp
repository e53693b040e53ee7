#include "OVSceneTitleEditableArea.h"

#include "OVNotificationCenter.h"
#include "OVScene.h"
#include "OVScenePane.h"
#include "OVScenePropertyUndoObject.h"
#include "OVScript.h"
#include "OVUndoable.h"
#include "ScriptDocumentNotifications.h"
#include "StUndoGroup.h"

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
    // The edited scene first: undo puts back the first scene's title, so
    // it must be the one typed in; the other selected scenes follow.
    std::vector<OVScene> tracked{scene};
    for (const OVScene& selected : GetPane()->GetSelectedScenes())
        if (selected.GetOffset() != scene.GetOffset())
            tracked.push_back(selected);
    {
        StUndoGroup group(script, kSceneTitleUndoAction);
        OVUndoable::TrackEdit(script, kSceneTitleUndoAction,
                              OVScenePropertyUndoObject::ScenesAsKey(tracked), nullptr);
        scene.SetTitle(text);
        script->RebuildScenes();
    }
    OVNotificationCenter::Instance()->Post(kScenePropertiesChangedNotification,
                                           script->GetSender());
}
