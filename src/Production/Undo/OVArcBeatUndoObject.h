#pragma once

#include "OVScenePropertyUndoObject.h"

#include "OVCastList.h"

// A change of the characters' arc beats of a scene: the cast list as the
// heading's paragraph run keeps it, beats included.
class OVArcBeatUndoObject : public OVScenePropertyUndoObject
{
public:
    static constexpr int kCommandId = 1024;

    explicit OVArcBeatUndoObject(OVScript& script);
    ~OVArcBeatUndoObject() override;

    std::string GetName() const override;
    const OVCastList& GetSaved() const { return mSaved; }

protected:
    std::unique_ptr<OVScenePropertyUndoObject> MakeOpposite() const override;
    void RecordScenes(const std::vector<OVScene>& scenes, bool first) override;
    void RestoreScenes(std::vector<OVScene>& scenes) override;
    bool ChangesSceneProperties() const override { return true; }

private:
    OVCastList mSaved;
};
