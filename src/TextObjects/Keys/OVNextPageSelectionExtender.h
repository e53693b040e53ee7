#pragma once

#include "OVPageUpDownNavigator.h"

// Page down: the moving end keeps its place on the screen; at the view's bottom
// it goes to the text's end.
class OVNextPageSelectionExtender : public OVPageUpDownNavigator
{
public:
    explicit OVNextPageSelectionExtender(OVTextPane* pane) : OVPageUpDownNavigator(pane) {}
    ~OVNextPageSelectionExtender() override;

    bool HandleKey() override;

protected:
    void ScrollOnePage() override;
    void MoveTo(int offset) override;
};
