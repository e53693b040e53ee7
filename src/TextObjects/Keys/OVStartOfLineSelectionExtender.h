#pragma once

#include "OVKeyEvent.h"
#include "OVTextNavigatorImp.h"

class OVTextPane;

// The moving end to the start of its display line.
class OVStartOfLineSelectionExtender : public OVTextNavigatorImp
{
public:
    OVStartOfLineSelectionExtender(OVTextPane* pane, const OVKeyEvent& event);
    ~OVStartOfLineSelectionExtender() override;

    bool HandleKey() override;

private:
    OVKeyEvent mEvent;
};
