#pragma once

#include "OVDynamic.h"

#include <functional>
#include <string>
#include <vector>

class OVScript;

// The scene list of the navigator: one row per scene of the front script
// (number, heading, title), filtered by the text in the palette's field.
class OVSceneDynamic : public OVDynamic
{
public:
    struct Row
    {
        int mSceneIndex = -1;
        std::string mNumber;
        std::string mHeading;
        std::string mTitle;
    };
    // Called after the shown rows or the selection changed.
    using ReloadHandler = std::function<void()>;

    void RebuildAll(OVScriptPaneInterface* pane) override;
    void SyncSelection(OVScriptPaneInterface* pane, const OVNotification& notification) override;
    void SetFilter(const std::string& filter) override;

    // Rebuilds from the script, keeping the selected scene when it is still
    // listed.
    void RebuildRows(OVScript* script);
    void SetReloadHandler(ReloadHandler handler) { mReload = std::move(handler); }

    OVScript* GetScript() const { return mScript; }
    const std::string& GetFilter() const { return mFilter; }
    // The rows the filter lets through.
    const std::vector<Row>& GetShownRows() const { return mShown; }
    // The shown row of the scene, -1 when it is not shown.
    int RowOfScene(int sceneIndex) const;
    int GetSelectedScene() const { return mSelectedScene; }
    void SelectScene(int sceneIndex);

private:
    void ApplyFilter();

    OVScript* mScript = nullptr;
    std::vector<Row> mRows;
    std::vector<Row> mShown;
    std::string mFilter;
    int mSelectedScene = -1;
    ReloadHandler mReload;
};
