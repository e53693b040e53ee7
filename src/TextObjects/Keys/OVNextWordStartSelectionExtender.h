#pragma once

#include "OVNextWordNavigator.h"

class OVTextPane;

// The moving end to the start of the next word.
class OVNextWordStartSelectionExtender : public OVNextWordNavigator
{
public:
    explicit OVNextWordStartSelectionExtender(OVTextPane* pane) : OVNextWordNavigator(pane) {}
    ~OVNextWordStartSelectionExtender() override;

    bool HandleKey() override;
};
