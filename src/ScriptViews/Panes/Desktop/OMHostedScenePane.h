#pragma once

#include <cstdint>

class OVDisplayPane;
class QWidget;

// What a scene view asks of the scene pane it hosts (index cards or the
// outline); the scene views above build the panes.
class OMHostedScenePane
{
public:
    OMHostedScenePane() = default;
    virtual ~OMHostedScenePane() = default;

    OMHostedScenePane(const OMHostedScenePane&) = delete;
    OMHostedScenePane& operator=(const OMHostedScenePane&) = delete;

    // 3 index cards, 5 outline.
    virtual std::int16_t GetPanelType() const = 0;
    virtual OVDisplayPane* GetScenePaneDisplay() = 0;
    // The widget the scene view shows; owned by the pane.
    virtual QWidget* GetViewController() const = 0;
    // The pane's view takes the keyboard focus; answers whether it did.
    virtual bool TakeFocus() = 0;
    virtual bool HasFocus() const = 0;
    // Ends in-place editing, committing what was typed.
    virtual void EndEditingHook() = 0;
    // The items show the script's present texts.
    virtual void RefreshScenes() = 0;
};
