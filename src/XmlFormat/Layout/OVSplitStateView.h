#pragma once

#include <cstdint>

class OVSplitStatePanel;

// The split view of a script window: one or two panels side by side or one
// above the other.
class OVSplitStateView
{
public:
    // Panel types.
    static constexpr std::int16_t kScriptPanel = 1;
    static constexpr std::int16_t kIndexCardPanel = 3;
    static constexpr std::int16_t kScenePanel = 5;

    virtual ~OVSplitStateView();

    virtual OVSplitStatePanel* GetFirstView() = 0;
    // Null while the view shows one panel.
    virtual OVSplitStatePanel* GetSecondView() = 0;
    // Shows two panels.
    virtual bool IsSplit() const = 0;
    // Panel 1 or 2: a panel that already shows the type only takes the
    // display mode; otherwise it is replaced by a new panel of the type, and
    // views asked for before are gone.
    virtual void SetViewType(int panel, std::int16_t type, std::int32_t displayMode) = 0;
    // Makes one of the view's panels the active one.
    virtual void ActivateView(OVSplitStatePanel* view) = 0;
};
