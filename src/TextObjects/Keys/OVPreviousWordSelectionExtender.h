#pragma once

#include "OVPreviousWordNavigator.h"

class OVTextPane;

// The moving end to the start of the word before it.
class OVPreviousWordSelectionExtender : public OVPreviousWordNavigator
{
public:
    explicit OVPreviousWordSelectionExtender(OVTextPane* pane) : OVPreviousWordNavigator(pane) {}
    ~OVPreviousWordSelectionExtender() override;

    bool HandleKey() override;
};
