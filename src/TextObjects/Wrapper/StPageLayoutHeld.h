#pragma once

#include "OVQuireWrapper.h"

// Holds a text's page layout for as long as the guard lives: a print job's
// pages are found without walking the text before each again.
class StPageLayoutHeld
{
public:
    explicit StPageLayoutHeld(OVQuireWrapper& text) : mText(text) { mText.HoldPageLayout(); }
    ~StPageLayoutHeld() { mText.ReleasePageLayout(); }

    StPageLayoutHeld(const StPageLayoutHeld&) = delete;
    StPageLayoutHeld& operator=(const StPageLayoutHeld&) = delete;

private:
    OVQuireWrapper& mText;
};
