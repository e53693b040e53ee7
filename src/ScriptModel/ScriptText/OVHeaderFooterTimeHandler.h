#pragma once

#include "OVTimeHandler.h"

class OVSPText;

// Redraws a script text's page decorations in the idle pass after the text
// changed: the page tops from the text's top redraw offset, the page ends
// and the MORE areas from its bottom redraw offset. One redraw is pending
// at a time.
class OVHeaderFooterTimeHandler : public OVTimeHandler
{
public:
    // The text is not owned; it owns the handler.
    explicit OVHeaderFooterTimeHandler(OVSPText* text);
    OVHeaderFooterTimeHandler(const OVHeaderFooterTimeHandler&) = delete;
    OVHeaderFooterTimeHandler& operator=(const OVHeaderFooterTimeHandler&) = delete;
    ~OVHeaderFooterTimeHandler() override;

    // Schedules the redraw for the next idle pass unless one is pending.
    void Request();
    bool IsPending() const { return mPending; }

    // Only an active text is redrawn. Either way the redraw is no longer
    // pending, so that the next change asks for one again.
    void OnTime() override;

private:
    OVSPText* mText;
    bool mPending;
};
