/*
 * Lets a pane call the area operations without first asking whether a field is being edited. The
 * pane pointer is null and the scene index -1 here, so code that reaches through GetPane() must
 * test it first.
 */
#pragma once

#include "OVScenePaneArea.h"

// No field edited: every operation does nothing and the state is 2.
class OVInactiveEditableArea : public OVScenePaneArea
{
public:
    OVInactiveEditableArea() : OVScenePaneArea(nullptr, -1) {}
    ~OVInactiveEditableArea() override;

    void Activate() override {}
    void StartDelayedActivation() override {}
    int GetEditState() const override { return 2; }
    void Relayout() override {}
    void Deactivate() override {}
    void Commit() override {}
    OVGenericRect<int> GetRect() const override { return {}; }
    std::string GetStoredText() const override { return ""; }
    void StoreText(const std::string& /*text*/) override {}
    void AdjustRect(OVGenericRect<int>& /*rect*/) const override {}
};
