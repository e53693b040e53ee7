#pragma once

#include <cstdint>

class OVSplitStateOutline;

// One panel of a script window's split view, with its display pane.
class OVSplitStatePanel
{
public:
    // Display modes: a script panel's page, speed and normal view, index
    // cards of summaries or of script text, the scene outline.
    static constexpr std::int32_t kPageView = 0;
    static constexpr std::int32_t kSpeedView = 1;
    static constexpr std::int32_t kNormalView = 2;
    static constexpr std::int32_t kSummaryCards = 3;
    static constexpr std::int32_t kScriptCards = 4;
    static constexpr std::int32_t kOutline = 5;

    virtual ~OVSplitStatePanel();

    // OVSplitStateView's panel types.
    virtual std::int16_t GetType() const = 0;
    // The display pane's mode.
    virtual std::int32_t GetDisplayMode() const = 0;
    // A text display selects the text's selection again; other panes do
    // nothing.
    virtual void SyncSelection() = 0;
    // The display pane as a scene outline; null for other panes.
    virtual OVSplitStateOutline* GetOutlinePane() = 0;
};
