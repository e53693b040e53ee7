#pragma once

#include "OVGenericRect.h"

// A place in the margin of a paragraph that the mouse can act on, in view
// coordinates; the views track the mouse over it.
struct OVParagraphHotArea
{
    // The script-note icon.
    static constexpr int kNoteIcon = 1;

    OVGenericRect<int> mRect;
    int mKind = 0;
};
