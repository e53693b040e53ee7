#pragma once

#include "OVKeyEvent.h"

class OVElement;
class OVSPText;

// A key as the script's typing aids see it: the key event with the script
// text it was typed in and the element of the paragraph at the selection
// start (null when the paragraph has none).
class OVTextKeyEvent : public OVKeyEvent
{
public:
    OVTextKeyEvent(const OVKeyEvent& event, OVSPText& text, OVElement* element);

    OVSPText& GetText() const { return *mText; }
    OVElement* GetElement() const { return mElement; }

private:
    OVSPText* mText;
    OVElement* mElement;
};
