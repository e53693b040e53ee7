/*
 * Declares the undo step for one scene's cast list; the base class supplies tracking and undoing,
 * and this class only the value.
 */
#pragma once

#include "OVScenePropertyUndoObject.h"

#include "OVCastList.h"

// A change of a scene's cast list: the first recorded scene's list.
class OVSceneCastListUndoObject : public OVScenePropertyUndoObject
{
public:
    // The last of the consecutive kinds that IsScenePropertyKind accepts.
    static constexpr int kCommandId = 1016;

    explicit OVSceneCastListUndoObject(OVScript& script);
    ~OVSceneCastListUndoObject() override;

    std::string GetName() const override;
    const OVCastList& GetSaved() const { return mSaved; }

protected:
    std::unique_ptr<OVScenePropertyUndoObject> MakeOpposite() const override;
    void RecordScenes(const std::vector<OVScene>& scenes, bool first) override;
    void RestoreScenes(std::vector<OVScene>& scenes) override;
    // Makes the base Undo post the second notification as well.
    bool ChangesSceneProperties() const override { return true; }

private:
    OVCastList mSaved;
};
