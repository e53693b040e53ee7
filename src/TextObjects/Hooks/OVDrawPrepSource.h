#pragma once

#include "OVAbstractSingleton.h"

class OVDrawPrepMgr;

// Where the drawing hook finds the view being drawn: the display manager of
// the script windows installs itself as the one instance. Without one, texts
// draw with the engine's device brackets alone.
class OVDrawPrepSource : public OVAbstractSingleton<OVDrawPrepSource>
{
public:
    OVDrawPrepSource() = default;
    OVDrawPrepSource(const OVDrawPrepSource&) = delete;
    OVDrawPrepSource& operator=(const OVDrawPrepSource&) = delete;
    ~OVDrawPrepSource() override;

    // The draw-prep manager of the active view; null when none.
    virtual OVDrawPrepMgr* GetActiveDrawPrepMgr() = 0;
    // Whether the active window's split view shows two panes; false when it
    // has none.
    virtual bool ShowsTwoPanes() = 0;
};
