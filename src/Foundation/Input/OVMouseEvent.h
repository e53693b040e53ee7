#pragma once

#include "OVEvent.h"
#include "OVGenericPoint.h"

// A mouse button or movement event, located in the coordinates of the view
// that receives it. Making one records a mouse event as the last user event.
class OVMouseEvent : public OVEvent
{
public:
    // No modifiers, stamped with the current ticks, at (0, 0), no clicks.
    OVMouseEvent();
    OVMouseEvent(bool command, bool option, bool shift, OVTicks time, int clickCount,
                 const OVGenericPoint<int>& location, bool contextClick);

    // 1 for a single click, 2 for a double click and so on.
    int GetClickCount() const { return mClickCount; }
    void SetClickCount(int clickCount) { mClickCount = clickCount; }
    OVGenericPoint<int> GetLocation() const { return mLocation; }
    void SetLocation(const OVGenericPoint<int>& location) { mLocation = location; }
    // A click that asks for a context menu.
    bool IsContextClick() const { return mContextClick; }

private:
    int mClickCount;
    OVGenericPoint<int> mLocation;
    bool mContextClick;
};
