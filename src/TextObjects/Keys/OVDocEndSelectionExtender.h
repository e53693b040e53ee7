#pragma once

#include "OVTextNavigatorImp.h"

class OVTextPane;

// The moving end to the end of the text.
class OVDocEndSelectionExtender : public OVTextNavigatorImp
{
public:
    explicit OVDocEndSelectionExtender(OVTextPane* pane) : OVTextNavigatorImp(pane) {}
    ~OVDocEndSelectionExtender() override;

    bool HandleKey() override;
};
