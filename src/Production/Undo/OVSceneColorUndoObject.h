#pragma once

#include "OVScenePropertyUndoObject.h"

#include <cstdint>
#include <vector>

// A change of the colour of scenes: each recorded scene's colour index.
class OVSceneColorUndoObject : public OVScenePropertyUndoObject
{
public:
    static constexpr int kCommandId = 1015;

    explicit OVSceneColorUndoObject(OVScript& script);
    ~OVSceneColorUndoObject() override;

    std::string GetName() const override;
    // Empty while no scene was recorded: the manager drops the group.
    bool IsEmpty() const override;
    const std::vector<std::int32_t>& GetSaved() const { return mSaved; }

protected:
    std::unique_ptr<OVScenePropertyUndoObject> MakeOpposite() const override;
    void RecordScenes(const std::vector<OVScene>& scenes, bool first) override;
    void RestoreScenes(std::vector<OVScene>& scenes) override;
    bool NeedsFirstScene() const override { return false; }

private:
    std::vector<std::int32_t> mSaved;
};
