#pragma once

#include "OVMouseEvent.h"

class OVSPText;

// A click in a script text as the typing aids see it: the mouse event with
// the text and the element type at the selection (0 for none).
class OVTextMouseEvent : public OVMouseEvent
{
public:
    OVTextMouseEvent(const OVMouseEvent& event, OVSPText& text, int elementType);

    OVSPText& GetText() const { return *mText; }
    int GetElementType() const { return mElementType; }

private:
    OVSPText* mText;
    int mElementType;
};
