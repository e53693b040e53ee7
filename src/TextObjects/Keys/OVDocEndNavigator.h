#pragma once

#include "OVTextNavigatorImp.h"

class OVTextPane;

// The caret to the end of the text.
class OVDocEndNavigator : public OVTextNavigatorImp
{
public:
    explicit OVDocEndNavigator(OVTextPane* pane) : OVTextNavigatorImp(pane) {}
    ~OVDocEndNavigator() override;

    bool HandleKey() override;
};
