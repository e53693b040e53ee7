#include "StSetTextDisplay.h"

#include "OVTextInterface.h"

// The old display is read in the initializer list, before SetDisplay in the body replaces it.
StSetTextDisplay::StSetTextDisplay(OVDrawPrepMgr* display, OVTextInterface* text)
    : mText(text), mPrevious(text ? text->GetDisplay() : nullptr)
{
    if (mText)
        mText->SetDisplay(display);
}

StSetTextDisplay::~StSetTextDisplay()
{
    if (mText)
        mText->SetDisplay(mPrevious);
}
