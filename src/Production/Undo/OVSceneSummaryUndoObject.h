/*
 * Declares the undo step for one scene's summary, leaving tracking, scene lookup and notifications
 * to the base class.
 */
#pragma once

#include "OVScenePropertyUndoObject.h"

#include <string>

// A change of a scene's summary: the first recorded scene's summary.
class OVSceneSummaryUndoObject : public OVScenePropertyUndoObject
{
public:
    static constexpr int kCommandId = 1014;

    explicit OVSceneSummaryUndoObject(OVScript& script);
    ~OVSceneSummaryUndoObject() override;

    std::string GetName() const override;
    const std::string& GetSaved() const { return mSaved; }

protected:
    std::unique_ptr<OVScenePropertyUndoObject> MakeOpposite() const override;
    void RecordScenes(const std::vector<OVScene>& scenes, bool first) override;
    void RestoreScenes(std::vector<OVScene>& scenes) override;

private:
    // Stays empty until a scene is recorded, and later recordings do not replace it.
    std::string mSaved;
};
