#pragma once

#include "OVTextNavigatorImp.h"

class OVTextPane;

// The moving end to the start of its paragraph, or of the one before.
class OVPreviousParagraphSelectionExtender : public OVTextNavigatorImp
{
public:
    explicit OVPreviousParagraphSelectionExtender(OVTextPane* pane) : OVTextNavigatorImp(pane) {}
    ~OVPreviousParagraphSelectionExtender() override;

    bool HandleKey() override;
};
