#pragma once

#include "OVTextNavigatorImp.h"

class OVTextPane;

// The caret to the end of its paragraph, or of the next one when it stands
// there already; nothing at the document end.
class OVNextParagraphEndNavigator : public OVTextNavigatorImp
{
public:
    explicit OVNextParagraphEndNavigator(OVTextPane* pane) : OVTextNavigatorImp(pane) {}
    ~OVNextParagraphEndNavigator() override;

    bool HandleKey() override;
};
