#pragma once

#include "OVScenePaneEditableArea.h"

// A card's summary edited in place, several lines, written back as one
// undo step 1014 of that scene.
class OVSummaryEditableArea : public OVScenePaneEditableArea
{
public:
    OVSummaryEditableArea(OVScenePane* pane, int sceneIndex, const OVGenericPoint<int>& click);
    ~OVSummaryEditableArea() override;

    OVGenericRect<int> GetRect() const override;
    std::string GetStoredText() const override;
    void StoreText(const std::string& text) override;
    bool IsMultiLine() const override { return true; }
    int GetFieldKind() const override { return 1; }
};
