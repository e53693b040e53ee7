#pragma once

#include "OVTextNavigatorImp.h"

class OVTextPane;

// The moving end past the end of its paragraph.
class OVNextParagraphSelectionExtender : public OVTextNavigatorImp
{
public:
    explicit OVNextParagraphSelectionExtender(OVTextPane* pane) : OVTextNavigatorImp(pane) {}
    ~OVNextParagraphSelectionExtender() override;

    bool HandleKey() override;
};
