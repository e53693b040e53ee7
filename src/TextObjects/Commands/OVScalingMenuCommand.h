#pragma once

#include "OVQuireCommand.h"

#include <cstdint>

// A zoom step: the text's display scale in thousandths (1000 is actual
// size). The pane that asked for it hears that its appearance changed.
class OVScalingMenuCommand : public OVQuireCommand
{
public:
    OVScalingMenuCommand(OVTextInterface* text, const void* targetPane, std::int32_t scale);
    ~OVScalingMenuCommand() override;

    bool Execute() override;
    // Enabled; checked only at exactly the text's scale.
    bool UpdateUI(OVCommandUIObject& item) override;

private:
    const void* mTargetPane;
    std::int32_t mScale;
};
