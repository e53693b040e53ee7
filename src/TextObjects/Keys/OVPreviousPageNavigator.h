#pragma once

#include "OVPageUpDownNavigator.h"

// Page up: the caret keeps its place on the screen; at the view's top
// it goes to the text's start.
class OVPreviousPageNavigator : public OVPageUpDownNavigator
{
public:
    explicit OVPreviousPageNavigator(OVTextPane* pane) : OVPageUpDownNavigator(pane) {}
    ~OVPreviousPageNavigator() override;

    bool HandleKey() override;

protected:
    void ScrollOnePage() override;
    void MoveTo(int offset) override;
};
