/*
 * Saves and puts back the cast list on the paragraph run of one scene, the first recorded. The
 * base class drives it: Undo lets the opposite step record the present list before RestoreScenes
 * overwrites it.
 */
#include "OVArcBeatUndoObject.h"

#include "OVOrvaneStrings.h"
#include "OVSPParagraphRun.h"
#include "OVScene.h"
#include "OVStringResourceMgr.h"

OVArcBeatUndoObject::OVArcBeatUndoObject(OVScript& script)
    : OVScenePropertyUndoObject(kCommandId, script)
{}

OVArcBeatUndoObject::~OVArcBeatUndoObject() = default;

std::string OVArcBeatUndoObject::GetName() const
{
    return GetResourceString(kOrvaneArcBeatUndoStr);
}

std::unique_ptr<OVScenePropertyUndoObject> OVArcBeatUndoObject::MakeOpposite() const
{
    return std::make_unique<OVArcBeatUndoObject>(GetScript());
}

void OVArcBeatUndoObject::RecordScenes(const std::vector<OVScene>& scenes, bool first)
{
    // Later edits tracked into the same step are ignored, so the list from before the first one is
    // kept.
    if (!first || scenes.empty())
        return;
    if (const OVSPParagraphRun* run = scenes.front().GetParagraphRun())
        mSaved = run->GetCastList();
}

void OVArcBeatUndoObject::RestoreScenes(std::vector<OVScene>& scenes)
{
    if (scenes.empty() || !scenes.front().IsValid())
        return;
    if (OVSPParagraphRun* run = scenes.front().GetParagraphRun())
        run->SetCastList(mSaved);
}
