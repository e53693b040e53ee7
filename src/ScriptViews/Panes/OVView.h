#pragma once

#include <cstdint>

class OVDisplayPane;

// One pane of a document window's split view, whatever it shows: the script
// text, index cards or the outline of scenes.
class OVView
{
public:
    // What a pane shows (its panel type).
    static constexpr std::int16_t kNoPanel = 0;
    static constexpr std::int16_t kScriptPanel = 1;
    static constexpr std::int16_t kIndexCardPanel = 3;
    static constexpr std::int16_t kOutlinePanel = 5;

    OVView() = default;
    virtual ~OVView();

    OVView(const OVView&) = delete;
    OVView& operator=(const OVView&) = delete;

    virtual std::int16_t GetPanelType() const = 0;
    // Null when the pane has none.
    virtual OVDisplayPane* GetDisplayPane() = 0;
    // Draws the pane again.
    virtual void Refresh() = 0;

    // The display pane's mode; 0 without a display pane.
    std::int32_t GetDisplayMode();
    // Nothing without a display pane.
    void SetDisplayMode(std::int32_t mode);
};
