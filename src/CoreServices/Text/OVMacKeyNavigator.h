#pragma once

#include "OVKeyNavigator.h"

// The Mac convention: arrows move the selection by character or line, with
// Option by word (Left, Right) and with Command to the line or text
// boundary; Home, End, Page Up and Page Down only scroll and leave the key
// unhandled.
class OVMacKeyNavigator : public OVKeyNavigator
{
public:
    explicit OVMacKeyNavigator(OVKeyNavigatorImp* imp);

    bool HandleKey(const OVKeyEvent& event) override;
    bool IsMacStyle() const override { return true; }
};
