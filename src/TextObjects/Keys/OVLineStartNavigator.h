#pragma once

#include "OVTextNavigatorImp.h"

class OVTextPane;

// The caret to the start of the first display line the selection touches.
class OVLineStartNavigator : public OVTextNavigatorImp
{
public:
    explicit OVLineStartNavigator(OVTextPane* pane) : OVTextNavigatorImp(pane) {}
    ~OVLineStartNavigator() override;

    bool HandleKey() override;
};
