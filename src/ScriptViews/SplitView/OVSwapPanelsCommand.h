#pragma once

#include "OVCommandImp.h"

class OVSplitView;

// Exchanges the two panes of a split view.
class OVSwapPanelsCommand : public OVCommandImp
{
public:
    OVSwapPanelsCommand(OVSplitView* splitView, bool locked);

    // Swaps the panes and posts "Split View Changed"; an unsplit view has
    // nothing to swap, so nothing changes and nothing is posted.
    bool Execute() override;
    // Enabled while split, unless locked.
    bool UpdateUI(OVCommandUIObject& item) override;

private:
    OVSplitView* mSplitView;
    bool mLocked;
};
