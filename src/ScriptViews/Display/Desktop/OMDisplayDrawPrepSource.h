#pragma once

#include "OVDrawPrepSource.h"

// What the text drawing asks the display manager: the front text display
// prepares the drawing, unless the front window shows two panes (each pane
// then prepares its own). It asks the installed manager at each call, so it
// never outlives it.
class OMDisplayDrawPrepSource : public OVDrawPrepSource
{
public:
    OMDisplayDrawPrepSource() = default;
    ~OMDisplayDrawPrepSource() override;

    // The front text display; null without a manager or a front window.
    OVDrawPrepMgr* GetActiveDrawPrepMgr() override;
    // The front window's split view is split.
    bool ShowsTwoPanes() override;
};
