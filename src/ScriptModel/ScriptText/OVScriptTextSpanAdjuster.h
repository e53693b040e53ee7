#pragma once

#include "OVReplacedSelectionAdjuster.h"

// Narrows a selection about to be typed over as the script's text span does.
class OVScriptTextSpanAdjuster : public OVReplacedSelectionAdjuster
{
public:
    OVGenericRange<int> Adjust(OVSPText& text, const OVGenericRange<int>& selection) override;
};
