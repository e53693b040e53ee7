#pragma once

#include "OVSubject.h"

#include <cstdint>
#include <memory>

class OVSplitViewCommandFactory;
class OVView;

// The panes of a script window: one, or two side by side or one above the
// other. It makes a pane of a panel type, knows the active pane, moves the
// divider and swaps the panes; it is the sender of "Split View Changed".
class OVSplitView : public OVSubject
{
public:
    // Orientations.
    static constexpr std::int16_t kUnsplit = 0;
    // Two panes one above the other: the divider is horizontal.
    static constexpr std::int16_t kStacked = 1;
    // Two panes side by side: the divider is vertical.
    static constexpr std::int16_t kSideBySide = 2;

    OVSplitView();
    ~OVSplitView() override;

    OVSplitView(const OVSplitView&) = delete;
    OVSplitView& operator=(const OVSplitView&) = delete;

    virtual OVView* GetFirstPane() const = 0;
    // Null unless split.
    virtual OVView* GetSecondPane() const = 0;
    virtual OVView* GetActivePane() const = 0;
    // False for null.
    virtual bool ActivatePane(OVView* pane) = 0;
    // 2 when the second pane is the active one, else 1.
    virtual std::int16_t GetActivePaneIndex() const = 0;
    // Puts a pane of the panel type with the display mode at place 1 or 2.
    // False when the pane there already had that type (only its mode is
    // set) or when no pane could be made for the type.
    virtual bool SetPanel(std::int16_t which, std::int16_t panelType, std::int32_t displayMode) = 0;
    virtual std::int16_t GetSplitOrientation() const = 0;
    virtual void SetSplitOrientation(std::int16_t orientation) = 0;
    virtual void SwapPanes() = 0;
    // The first pane's width (side by side) or height (stacked); 0 unsplit.
    virtual int GetFirstPaneExtent() const = 0;
    virtual int GetDividerOffset() const = 0;
    // Throws std::logic_error "not implemented" here.
    virtual void SetDividerPosition(std::int16_t position);

    bool IsSplit() const { return GetSplitOrientation() != kUnsplit; }
    OVSplitViewCommandFactory& GetCommandFactory() const { return *mCommandFactory; }

private:
    std::unique_ptr<OVSplitViewCommandFactory> mCommandFactory;
};
