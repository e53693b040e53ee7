#pragma once

#include "OVCommandImp.h"

#include <cstdint>

class OVSplitView;

// Splits the split view one way or the other, or unsplits it.
class OVSplitViewCommand : public OVCommandImp
{
public:
    OVSplitViewCommand(OVSplitView* splitView, std::int16_t orientation, bool locked);

    // Sets the orientation and posts "Split View Changed" when it differs;
    // true either way.
    bool Execute() override;
    // Enabled unless locked; checked when the split view has the
    // orientation.
    bool UpdateUI(OVCommandUIObject& item) override;

private:
    OVSplitView* mSplitView;
    std::int16_t mOrientation;
    bool mLocked;
};
