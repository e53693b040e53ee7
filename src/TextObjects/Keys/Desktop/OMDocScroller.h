#pragma once

#include "OVTextNavigatorImp.h"

// Scrolls the pane's view by a scroll code, leaving the selection alone.
class OMDocScroller : public OVTextNavigatorImp
{
public:
    static constexpr int kPageDown = 3;
    static constexpr int kPageUp = 4;
    static constexpr int kToTop = 5;
    static constexpr int kToBottom = 6;

    OMDocScroller(OVTextPane* pane, int scrollCode) : OVTextNavigatorImp(pane), mCode(scrollCode) {}
    ~OMDocScroller() override;

    bool HandleKey() override;

private:
    int mCode;
};
