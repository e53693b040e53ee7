#pragma once

class OVDrawPrepMgr;
class OVTextInterface;

// The text draws through the given display for a scope, then through the
// one it had before (also when that was none). Without a text it does
// nothing.
class StSetTextDisplay
{
public:
    StSetTextDisplay(OVDrawPrepMgr* display, OVTextInterface* text);
    ~StSetTextDisplay();

    StSetTextDisplay(const StSetTextDisplay&) = delete;
    StSetTextDisplay& operator=(const StSetTextDisplay&) = delete;

private:
    OVTextInterface* mText;
    OVDrawPrepMgr* mPrevious;
};
