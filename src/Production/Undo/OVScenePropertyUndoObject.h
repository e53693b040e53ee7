#pragma once

#include "OVScriptUndo.h"

#include <cstdint>
#include <memory>
#include <vector>

class OVScene;

// A change of scene properties: which scenes (by their index in the
// script's list) and, in each class, the value they had. Undoing rebuilds
// the scene list, lets the opposite step record the present value of the
// same scenes and puts the saved value back.
class OVScenePropertyUndoObject : public OVScriptUndo
{
public:
    OVScenePropertyUndoObject(int commandId, OVScript& script);
    ~OVScenePropertyUndoObject() override;

    // Kinds 1013 to 1016 and 1024, the key a std::vector<OVScene>: each
    // scene's index is appended and the class records its value. Other
    // kinds are ignored.
    void TrackEdit(int kind, const OVKey* key, const std::string* text) override;
    // Null when the step needs a first scene and recorded none.
    std::unique_ptr<OVUndoObject> Undo() override;

    const std::vector<std::int32_t>& GetSceneIndices() const { return mIndices; }

    // The scenes as TrackEdit's key.
    static const OVKey* ScenesAsKey(const std::vector<OVScene>& scenes);
    static bool IsScenePropertyKind(int kind);

protected:
    // A new step of the same class, command id and script.
    virtual std::unique_ptr<OVScenePropertyUndoObject> MakeOpposite() const;
    // Records the value of the scenes just added (each of them, or the
    // first one when nothing was recorded before).
    virtual void RecordScenes(const std::vector<OVScene>& scenes, bool first);
    virtual void RestoreScenes(std::vector<OVScene>& scenes);
    // Title, summary, cast list and arc beats act on the first scene.
    virtual bool NeedsFirstScene() const { return true; }
    // Cast list and arc beats also post "scene properties changed".
    virtual bool ChangesSceneProperties() const { return false; }

private:
    void Record(const std::vector<std::int32_t>& indices, const std::vector<OVScene>& scenes);

    std::vector<std::int32_t> mIndices;
};
