#pragma once

#include "OVScenePaneEditableArea.h"

// A scene's heading edited in place: shown and stored in capitals, written
// back as one undo step that rebuilds the scene list.
class OVSceneHeadingEditableArea : public OVScenePaneEditableArea
{
public:
    OVSceneHeadingEditableArea(OVScenePane* pane, int sceneIndex, const OVGenericPoint<int>& click);
    ~OVSceneHeadingEditableArea() override;

    OVGenericRect<int> GetRect() const override;
    std::string GetStoredText() const override;
    // Undo action 16 on the script's text.
    void StoreText(const std::string& text) override;
    bool IsMultiLine() const override { return false; }
    int GetFieldKind() const override { return 0; }
    std::string GetEditedText() const override;
};
