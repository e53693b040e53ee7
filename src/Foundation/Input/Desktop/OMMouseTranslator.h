#pragma once

#include "OVMouseEvent.h"

#include <cstdint>

class QMouseEvent;

// Describes Qt mouse events as the program's mouse events. Modifiers map as
// in OMModifierKeys.h.
class OMMouseTranslator
{
public:
    // Located in the receiving widget, stamped with the current ticks; Qt
    // does not count beyond double clicks, so the view gives the click count
    // (from an OVClickCounter). Records a mouse event as the last user event.
    static OVMouseEvent MakeMouseEvent(const QMouseEvent& event, int clickCount);

    // A right-button press or release, or any mouse event with the Mac
    // Control key down.
    static bool IsContextClick(const QMouseEvent& event);

    // The platform's double-click interval in units of 100 microseconds, the
    // unit OVClickCounter keeps it in.
    static std::uint32_t GetPlatformDoubleClickTime();
};
