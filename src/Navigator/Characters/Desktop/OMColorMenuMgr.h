#pragma once

#include "OVColorMenuMgr.h"

// The colour menu on Qt: items with their pictures, and the colour dialog
// for " Custom...".
class OMColorMenuMgr : public OVColorMenuMgr
{
public:
    // The colour dialog, application-modal, from the current colour; its
    // OK takes the colour, its Cancel or closing keeps the old one.
    bool PickCustomColor(const OVColor& current, OVColor& picked) override;
    std::shared_ptr<OVContextMenuItem> CreateColorItem(const std::string& title, int commandId,
                                                       bool checked) override;
};
