/*
 * Holds the cast list of the first recorded scene and swaps it with the present one on undo, in
 * the sequence run by the base class.
 */
#include "OVSceneCastListUndoObject.h"

#include "OVOrvaneStrings.h"
#include "OVScene.h"
#include "OVStringResourceMgr.h"

OVSceneCastListUndoObject::OVSceneCastListUndoObject(OVScript& script)
    : OVScenePropertyUndoObject(kCommandId, script)
{}

OVSceneCastListUndoObject::~OVSceneCastListUndoObject() = default;

std::string OVSceneCastListUndoObject::GetName() const
{
    return GetResourceString(kOrvaneSceneCastListUndoStr);
}

std::unique_ptr<OVScenePropertyUndoObject> OVSceneCastListUndoObject::MakeOpposite() const
{
    return std::make_unique<OVSceneCastListUndoObject>(GetScript());
}

void OVSceneCastListUndoObject::RecordScenes(const std::vector<OVScene>& scenes, bool first)
{
    // Only the first recording counts, so several edits in one step still go back to the earliest
    // list.
    if (first && !scenes.empty())
        mSaved = scenes.front().GetCastList();
}

void OVSceneCastListUndoObject::RestoreScenes(std::vector<OVScene>& scenes)
{
    // A scene that no longer exists is left alone.
    if (!scenes.empty() && scenes.front().IsValid())
        scenes.front().SetCastList(mSaved);
}
