/*
 * Holds the process-wide highlighter colour in a function-local static, which the getter copies
 * out and the setter overwrites.
 */
#include "HighlighterColor.h"

#include "OVColor.h"
#include "OVNotificationCenter.h"

namespace {

// Bright yellow, the highlighter's colour until the user picks another.
constexpr OVColor kFirstHighlighterColor(65535, 65535, 0);

OVColor& CurrentHighlighterColor()
{
    static OVColor sColor = kFirstHighlighterColor;
    return sColor;
}

} // namespace

OVColor GetCurrentHighlightColor()
{
    return CurrentHighlighterColor();
}

void SetCurrentHighlightColor(const OVColor& color)
{
    // Stored before posting, so an observer that reads the colour gets the new one.
    CurrentHighlighterColor() = color;
    if (OVNotificationCenter* centre = OVNotificationCenter::FindInstance())
        centre->Post(kHighlighterColorChangedNotification);
}
