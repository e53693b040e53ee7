#pragma once

#include "OVCommandImp.h"

// Show or Hide Navigator (item 1439): always enabled, titled by whether
// the palette is visible; toggles it.
class OVShowHideNavigatorCommand : public OVCommandImp
{
public:
    bool Execute() override;
    bool UpdateUI(OVCommandUIObject& item) override;
};
