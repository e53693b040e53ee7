#pragma once

#include "OVKeyEvent.h"
#include "OVTextNavigatorImp.h"

class OVTextPane;

// The moving end to the end of its display line.
class OVEndOfLineSelectionExtender : public OVTextNavigatorImp
{
public:
    OVEndOfLineSelectionExtender(OVTextPane* pane, const OVKeyEvent& event);
    ~OVEndOfLineSelectionExtender() override;

    bool HandleKey() override;

private:
    OVKeyEvent mEvent;
};
