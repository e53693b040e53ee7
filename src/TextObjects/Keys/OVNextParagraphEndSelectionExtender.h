#pragma once

#include "OVTextNavigatorImp.h"

class OVTextPane;

// The moving end to the end of its paragraph, or of the next one.
class OVNextParagraphEndSelectionExtender : public OVTextNavigatorImp
{
public:
    explicit OVNextParagraphEndSelectionExtender(OVTextPane* pane) : OVTextNavigatorImp(pane) {}
    ~OVNextParagraphEndSelectionExtender() override;

    bool HandleKey() override;
};
