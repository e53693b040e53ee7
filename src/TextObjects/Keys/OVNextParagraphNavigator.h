#pragma once

#include "OVTextNavigatorImp.h"

class OVTextPane;

// The caret to the start of the next paragraph, or to the document end in
// the last one.
class OVNextParagraphNavigator : public OVTextNavigatorImp
{
public:
    explicit OVNextParagraphNavigator(OVTextPane* pane) : OVTextNavigatorImp(pane) {}
    ~OVNextParagraphNavigator() override;

    bool HandleKey() override;
};
