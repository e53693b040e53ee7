#pragma once

#include "OVTextNavigatorImp.h"

class OVTextPane;

// The moving end to the start of the text.
class OVDocStartSelectionExtender : public OVTextNavigatorImp
{
public:
    explicit OVDocStartSelectionExtender(OVTextPane* pane) : OVTextNavigatorImp(pane) {}
    ~OVDocStartSelectionExtender() override;

    bool HandleKey() override;
};
