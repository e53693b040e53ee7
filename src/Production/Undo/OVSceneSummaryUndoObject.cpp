/*
 * Holds the summary of the first recorded scene and exchanges it with the present one when the
 * base class undoes the step.
 */
#include "OVSceneSummaryUndoObject.h"

#include "OVOrvaneStrings.h"
#include "OVScene.h"
#include "OVStringResourceMgr.h"

OVSceneSummaryUndoObject::OVSceneSummaryUndoObject(OVScript& script)
    : OVScenePropertyUndoObject(kCommandId, script)
{}

OVSceneSummaryUndoObject::~OVSceneSummaryUndoObject() = default;

std::string OVSceneSummaryUndoObject::GetName() const
{
    return GetResourceString(kOrvaneSceneSummaryUndoStr);
}

std::unique_ptr<OVScenePropertyUndoObject> OVSceneSummaryUndoObject::MakeOpposite() const
{
    return std::make_unique<OVSceneSummaryUndoObject>(GetScript());
}

void OVSceneSummaryUndoObject::RecordScenes(const std::vector<OVScene>& scenes, bool first)
{
    // A later recording in the same step would bring an already edited summary, so it is ignored.
    if (first && !scenes.empty())
        mSaved = scenes.front().GetSummary();
}

void OVSceneSummaryUndoObject::RestoreScenes(std::vector<OVScene>& scenes)
{
    // The scene may have vanished since recording; then nothing is written.
    if (!scenes.empty() && scenes.front().IsValid())
        scenes.front().SetSummary(mSaved);
}
