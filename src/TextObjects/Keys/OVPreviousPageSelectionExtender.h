#pragma once

#include "OVPageUpDownNavigator.h"

// Page up: the moving end keeps its place on the screen; at the view's top
// it goes to the text's start.
class OVPreviousPageSelectionExtender : public OVPageUpDownNavigator
{
public:
    explicit OVPreviousPageSelectionExtender(OVTextPane* pane) : OVPageUpDownNavigator(pane) {}
    ~OVPreviousPageSelectionExtender() override;

    bool HandleKey() override;

protected:
    void ScrollOnePage() override;
    void MoveTo(int offset) override;
};
