/*
 * Runs the common sequence of the scene property steps, while subclasses supply the value through
 * RecordScenes and RestoreScenes. TrackEdit collects scene indexes and has the old values
 * recorded; Undo turns the indexes back into scenes, records their present values in an opposite
 * step, restores the saved ones and posts the notifications.
 */
#include "OVScenePropertyUndoObject.h"

#include "OVNotificationCenter.h"
#include "OVScene.h"
#include "OVScript.h"
#include "OVScriptNotifications.h"
#include "ScriptDocumentNotifications.h"

namespace {

// The range covers title 1013, summary 1014, colour 1015 and cast list 1016; arc beats, at 1024,
// are tested apart.
constexpr int kFirstScenePropertyKind = 1013;
constexpr int kLastScenePropertyKind = 1016;
constexpr int kArcBeatKind = 1024;

} // namespace

OVScenePropertyUndoObject::OVScenePropertyUndoObject(int commandId, OVScript& script)
    : OVScriptUndo(commandId, script)
{}

OVScenePropertyUndoObject::~OVScenePropertyUndoObject() = default;

const OVKey* OVScenePropertyUndoObject::ScenesAsKey(const std::vector<OVScene>& scenes)
{
    // The key is the vector's address, so the vector must live through the TrackEdit call.
    return reinterpret_cast<const OVKey*>(&scenes);
}

bool OVScenePropertyUndoObject::IsScenePropertyKind(int kind)
{
    return (kind >= kFirstScenePropertyKind && kind <= kLastScenePropertyKind) ||
           kind == kArcBeatKind;
}

void OVScenePropertyUndoObject::TrackEdit(int kind, const OVKey* key, const std::string* /*text*/)
{
    if (!IsScenePropertyKind(kind) || !key)
        return;
    const auto& scenes = *reinterpret_cast<const std::vector<OVScene>*>(key);
    // New indexes go after the old ones and duplicates stay: 2 and 5 followed by scene 7 gives 2,
    // 5, 7.
    std::vector<std::int32_t> indices = mIndices;
    for (const OVScene& scene : scenes)
        indices.push_back(GetScript().IndexOfScene(scene));
    Record(indices, scenes);
}

void OVScenePropertyUndoObject::Record(const std::vector<std::int32_t>& indices,
                                       const std::vector<OVScene>& scenes)
{
    // Must be read before mIndices is replaced, or no recording would count as the first.
    const bool first = mIndices.empty();
    mIndices = indices;
    RecordScenes(scenes, first);
}

std::unique_ptr<OVUndoObject> OVScenePropertyUndoObject::Undo()
{
    OVScript& script = GetScript();
    script.RebuildScenes();
    std::vector<OVScene> scenes;
    scenes.reserve(mIndices.size());
    // Adds one entry per index, even for a scene that is gone, to keep positions in line with the
    // saved values.
    for (const std::int32_t index : mIndices)
        scenes.push_back(script.GetScene(index));
    if (NeedsFirstScene() && scenes.empty())
        return nullptr;

    // The opposite keeps the very indices, so that a scene that is gone
    // stays gone for the redo too.
    std::unique_ptr<OVScenePropertyUndoObject> opposite = MakeOpposite();
    // Has to come before RestoreScenes, or the opposite would record the restored values and redo
    // would change nothing.
    if (opposite)
        opposite->Record(mIndices, scenes);
    RestoreScenes(scenes);

    if (OVNotificationCenter* centre = OVNotificationCenter::Instance()) {
        centre->Post(kScriptChangedNotification, script.GetSender());
        if (ChangesSceneProperties())
            centre->Post(kScenePropertiesChangedNotification, script.GetSender());
    }
    return opposite;
}

std::unique_ptr<OVScenePropertyUndoObject> OVScenePropertyUndoObject::MakeOpposite() const
{
    // A class that does not override this is undone without a step for redo.
    return nullptr;
}

void OVScenePropertyUndoObject::RecordScenes(const std::vector<OVScene>& /*scenes*/, bool /*first*/)
{}

void OVScenePropertyUndoObject::RestoreScenes(std::vector<OVScene>& /*scenes*/) {}
