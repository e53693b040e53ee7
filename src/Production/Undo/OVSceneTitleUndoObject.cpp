/*
 * Holds the title of the first recorded scene and exchanges it with the present one when the base
 * class undoes the step.
 */
#include "OVSceneTitleUndoObject.h"

#include "OVOrvaneStrings.h"
#include "OVScene.h"
#include "OVStringResourceMgr.h"

OVSceneTitleUndoObject::OVSceneTitleUndoObject(OVScript& script)
    : OVScenePropertyUndoObject(kCommandId, script)
{}

OVSceneTitleUndoObject::~OVSceneTitleUndoObject() = default;

std::string OVSceneTitleUndoObject::GetName() const
{
    return GetResourceString(kOrvaneSceneTitleUndoStr);
}

std::unique_ptr<OVScenePropertyUndoObject> OVSceneTitleUndoObject::MakeOpposite() const
{
    return std::make_unique<OVSceneTitleUndoObject>(GetScript());
}

void OVSceneTitleUndoObject::RecordScenes(const std::vector<OVScene>& scenes, bool first)
{
    // Keeps the title from before the first edit when several are tracked into one step.
    if (first && !scenes.empty())
        mSaved = scenes.front().GetTitle();
}

void OVSceneTitleUndoObject::RestoreScenes(std::vector<OVScene>& scenes)
{
    // Undo passes scenes looked up afresh, so validity is tested here.
    if (!scenes.empty() && scenes.front().IsValid())
        scenes.front().SetTitle(mSaved);
}
