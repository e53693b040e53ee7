#pragma once

#include "OVKey.h"
#include "OVKeyEvent.h"

class QKeyEvent;

// Describes Qt key events as the keys of a Mac keyboard: the character the
// key types (Mac OS Roman) and its Mac virtual key code, which is what the
// key map knows keys by. Modifiers map as in OMModifierKeys.h.
class OMKeyTranslator
{
public:
    // The key code of a key the Mac keyboard layout has no code for.
    static constexpr int kUnknownKeyCode = 0xFF;

    struct PlatformKey
    {
        int mCharacter;
        int mPlatformKeyCode;
    };

    static PlatformKey Translate(const QKeyEvent& event);
    static OVKey MakeKey(const QKeyEvent& event);
    // Stamped with the current ticks; records a key event as the last user
    // event.
    static OVKeyEvent MakeKeyEvent(const QKeyEvent& event);
};
