/*
 * Declares the undo step for one scene's title, with the base class running the order of recording
 * and restoring.
 */
#pragma once

#include "OVScenePropertyUndoObject.h"

#include <string>

// A change of a scene's title: the first recorded scene's title.
class OVSceneTitleUndoObject : public OVScenePropertyUndoObject
{
public:
    // The first of the consecutive kinds that IsScenePropertyKind accepts.
    static constexpr int kCommandId = 1013;

    explicit OVSceneTitleUndoObject(OVScript& script);
    ~OVSceneTitleUndoObject() override;

    std::string GetName() const override;
    const std::string& GetSaved() const { return mSaved; }

protected:
    std::unique_ptr<OVScenePropertyUndoObject> MakeOpposite() const override;
    void RecordScenes(const std::vector<OVScene>& scenes, bool first) override;
    void RestoreScenes(std::vector<OVScene>& scenes) override;

private:
    std::string mSaved;
};
