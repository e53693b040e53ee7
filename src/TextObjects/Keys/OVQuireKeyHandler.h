#pragma once

#include "OVKeyEvent.h"
#include "OVKeyHandler.h"

class OVQuireText;

// Hands the key's character to the engine as one keystroke at the selection:
// for the characters of the arrow and page keys the engine moves the caret,
// Shift extending the selection. The caret is then scrolled into view.
class OVQuireKeyHandler : public OVKeyHandler
{
public:
    // Engine modifier bits of a keystroke.
    static constexpr int kShiftBit = 0x0001;
    static constexpr int kCommandBit = 0x0200;

    // The text is not owned and may be null.
    OVQuireKeyHandler(OVQuireText* text, const OVKeyEvent& event);
    ~OVQuireKeyHandler() override;

    // True; without a text it does nothing.
    bool HandleKey() override;

private:
    OVQuireText* mText;
    OVKeyEvent mEvent;
};
