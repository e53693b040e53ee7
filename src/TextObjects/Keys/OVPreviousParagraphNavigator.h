#pragma once

#include "OVTextNavigatorImp.h"

class OVTextPane;

// The caret to the start of its paragraph, or of the one before when it
// stands there already; nothing at the document start.
class OVPreviousParagraphNavigator : public OVTextNavigatorImp
{
public:
    explicit OVPreviousParagraphNavigator(OVTextPane* pane) : OVTextNavigatorImp(pane) {}
    ~OVPreviousParagraphNavigator() override;

    bool HandleKey() override;
};
