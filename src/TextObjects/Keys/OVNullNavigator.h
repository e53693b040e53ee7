#pragma once

#include "OVTextNavigatorImp.h"

class OVTextPane;

// Does nothing: the key is reported as not handled.
class OVNullNavigator : public OVTextNavigatorImp
{
public:
    explicit OVNullNavigator(OVTextPane* pane) : OVTextNavigatorImp(pane) {}
    ~OVNullNavigator() override;

    bool HandleKey() override;
};
