#pragma once

#include "OVKeyEvent.h"
#include "OVKeyHandler.h"

class OVTextPane;

// Types the key into the text of the pane through the text's key listener.
class OVTextCharacterKeyHandler : public OVKeyHandler
{
public:
    // The pane is not owned.
    OVTextCharacterKeyHandler(const OVKeyEvent& event, OVTextPane* pane);
    ~OVTextCharacterKeyHandler() override;

    // The event's handled flag after the text had it; false without a text.
    bool HandleKey() override;

private:
    OVKeyEvent mEvent;
    OVTextPane* mPane;
};
