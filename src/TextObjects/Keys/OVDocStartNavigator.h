#pragma once

#include "OVTextNavigatorImp.h"

class OVTextPane;

// The caret to the start of the text.
class OVDocStartNavigator : public OVTextNavigatorImp
{
public:
    explicit OVDocStartNavigator(OVTextPane* pane) : OVTextNavigatorImp(pane) {}
    ~OVDocStartNavigator() override;

    bool HandleKey() override;
};
