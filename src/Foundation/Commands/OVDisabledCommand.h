#pragma once

#include "OVCommandImp.h"

// What a factory returns for an id whose item is to appear disabled: it
// takes every request so that no other responder enables the item.
class OVDisabledCommand : public OVCommandImp
{
public:
    // Does nothing.
    bool Execute() override;
    // Disables the item.
    bool UpdateUI(OVCommandUIObject& item) override;
};
