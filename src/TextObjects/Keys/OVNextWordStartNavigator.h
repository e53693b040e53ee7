#pragma once

#include "OVNextWordNavigator.h"

class OVTextPane;

// The caret to the start of the next word.
class OVNextWordStartNavigator : public OVNextWordNavigator
{
public:
    explicit OVNextWordStartNavigator(OVTextPane* pane) : OVNextWordNavigator(pane) {}
    ~OVNextWordStartNavigator() override;

    bool HandleKey() override;
};
