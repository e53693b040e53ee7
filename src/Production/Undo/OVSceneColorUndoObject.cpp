/*
 * Keeps one colour index for each recorded scene, in the same order as the base class keeps scene
 * indexes, and restores them pairwise.
 */
#include "OVSceneColorUndoObject.h"

#include "OVOrvaneStrings.h"
#include "OVScene.h"
#include "OVStringResourceMgr.h"

OVSceneColorUndoObject::OVSceneColorUndoObject(OVScript& script)
    : OVScenePropertyUndoObject(kCommandId, script)
{}

OVSceneColorUndoObject::~OVSceneColorUndoObject() = default;

std::string OVSceneColorUndoObject::GetName() const
{
    return GetResourceString(kOrvaneSceneColorUndoStr);
}

bool OVSceneColorUndoObject::IsEmpty() const
{
    return mSaved.empty();
}

std::unique_ptr<OVScenePropertyUndoObject> OVSceneColorUndoObject::MakeOpposite() const
{
    return std::make_unique<OVSceneColorUndoObject>(GetScript());
}

void OVSceneColorUndoObject::RecordScenes(const std::vector<OVScene>& scenes, bool /*first*/)
{
    // Every call appends, whether first or not: tracking two scenes and then one gives three
    // colours beside three indexes.
    for (const OVScene& scene : scenes)
        mSaved.push_back(scene.GetColorIndex());
}

void OVSceneColorUndoObject::RestoreScenes(std::vector<OVScene>& scenes)
{
    // Invalid scenes are skipped in place, so the later pairs still match.
    for (std::size_t i = 0; i < scenes.size() && i < mSaved.size(); ++i)
        if (scenes[i].IsValid())
            scenes[i].SetColorIndex(mSaved[i]);
}
