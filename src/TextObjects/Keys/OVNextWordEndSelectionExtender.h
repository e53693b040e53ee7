#pragma once

#include "OVNextWordEndNavigator.h"

class OVTextPane;

// The moving end to the end of the next word.
class OVNextWordEndSelectionExtender : public OVNextWordEndNavigator
{
public:
    explicit OVNextWordEndSelectionExtender(OVTextPane* pane) : OVNextWordEndNavigator(pane) {}
    ~OVNextWordEndSelectionExtender() override;

    bool HandleKey() override;
};
