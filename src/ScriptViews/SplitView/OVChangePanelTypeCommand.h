#pragma once

#include "OVCommandImp.h"

#include <cstdint>

class OVSplitView;

// Shows a panel type in a display mode in the split view's active pane.
class OVChangePanelTypeCommand : public OVCommandImp
{
public:
    OVChangePanelTypeCommand(OVSplitView* splitView, std::int16_t panelType,
                             std::int32_t displayMode, bool locked);

    // Puts the panel type with the mode at the active pane's place and posts
    // "Split View Changed"; nothing when the pane shows them already. False
    // without an active pane.
    bool Execute() override;
    // Enabled unless locked; checked when the active pane shows the panel
    // type in the mode. False without an active pane.
    bool UpdateUI(OVCommandUIObject& item) override;

private:
    bool ActivePaneShowsIt() const;

    OVSplitView* mSplitView;
    std::int16_t mPanelType;
    std::int32_t mDisplayMode;
    bool mLocked;
};
