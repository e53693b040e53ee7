#pragma once

#include "OVPageUpDownNavigator.h"

// Page down: the caret keeps its place on the screen; at the view's bottom
// it goes to the text's end.
class OVNextPageNavigator : public OVPageUpDownNavigator
{
public:
    explicit OVNextPageNavigator(OVTextPane* pane) : OVPageUpDownNavigator(pane) {}
    ~OVNextPageNavigator() override;

    bool HandleKey() override;

protected:
    void ScrollOnePage() override;
    void MoveTo(int offset) override;
};
