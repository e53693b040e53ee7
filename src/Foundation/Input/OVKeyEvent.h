#pragma once

#include "OVEvent.h"
#include "OVKey.h"

// A key press. Making one records a key event as the last user event, which
// holds periodic actions back until the user-idle test passes.
class OVKeyEvent : public OVEvent
{
public:
    // No modifiers, stamped with the current ticks.
    explicit OVKeyEvent(const OVKey& key);
    OVKeyEvent(bool command, bool option, bool shift, OVTicks time, const OVKey& key);
    OVKeyEvent(const OVKeyEvent& other);
    OVKeyEvent& operator=(const OVKeyEvent&) = default;

    OVKey GetKey() const { return mKey; }
    // A key handler may replace the key (an upper-cased letter).
    void SetKey(const OVKey& key) { mKey = key; }

private:
    OVKey mKey;
};
