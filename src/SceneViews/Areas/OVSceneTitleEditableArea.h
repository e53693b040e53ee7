#pragma once

#include "OVScenePaneEditableArea.h"

// A scene's title edited in place. The undo step records every selected
// scene, so that undo puts back the titles of the scenes the writer saw
// selected.
class OVSceneTitleEditableArea : public OVScenePaneEditableArea
{
public:
    OVSceneTitleEditableArea(OVScenePane* pane, int sceneIndex, const OVGenericPoint<int>& click);
    ~OVSceneTitleEditableArea() override;

    OVGenericRect<int> GetRect() const override;
    std::string GetStoredText() const override;
    // Undo action 1013 on the script.
    void StoreText(const std::string& text) override;
    bool IsMultiLine() const override { return false; }
    int GetFieldKind() const override { return 3; }
};
