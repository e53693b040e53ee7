#pragma once

#include "OVGenericRange.h"
#include "OVScene.h"
#include "OVScriptPaneInterface.h"

#include <vector>

class OVSPText;
class OVScript;

// The script's side of the pane behind a script-text view: the scenes its
// cached selection touches, read by the navigator and the scene panes.
class OVScriptDisplay : public OVScriptPaneInterface
{
public:
    OVScriptDisplay() = default;
    ~OVScriptDisplay() override;

    // The scenes the cached selection touches; a closing return at the end
    // of a non-empty selection does not reach into the next scene.
    std::vector<OVScene> GetSelectedScenes() override;
    // The scene at the selection's moving end, kept before a closing return
    // that ends a non-empty selection.
    OVScene GetCurrentScene();
    OVScene GetSelectedScene() override { return GetCurrentScene(); }
    // The script of the plugged script text; null without one.
    OVScript* GetScript() override;
    // Nothing here: the text pane redraws its whole text.
    void RedrawScene(const OVScene& scene) override;

    virtual OVSPText* GetSPText() const = 0;
    // The pane's cached selection.
    virtual OVGenericRange<int> GetSelection() const = 0;

    // The scenes a range touches, by the rule of GetSelectedScenes.
    std::vector<OVScene> ScenesOfRange(const OVGenericRange<int>& range);
    // Posts "selected scene changed" when the scenes of the new selection
    // differ from those of the old one.
    void CompareSelectedScenes(const OVGenericRange<int>& oldRange,
                               const OVGenericRange<int>& newRange);

    int GetReserved() const { return mReserved; }

private:
    int mReserved = 0;
};
