#pragma once

#include "OVKeyNavigator.h"

// The Windows convention: every navigation key moves the selection. Arrows
// go by character or line, with Control by word (Left, Right); Home and End
// go to the line boundary, with Control to the text boundary; Page Up and
// Page Down go by page. Control is what the event reports as Command.
class OVWindowsKeyNavigator : public OVKeyNavigator
{
public:
    explicit OVWindowsKeyNavigator(OVKeyNavigatorImp* imp);

    bool HandleKey(const OVKeyEvent& event) override;
    bool IsMacStyle() const override { return false; }
};
