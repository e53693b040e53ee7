#pragma once

#include <string>

class OVColor;

// Posted, without a sender, each time the current highlighter colour is set.
inline const std::string kHighlighterColorChangedNotification = "Highlighter Color Changed";

// The colour the highlighter marks text with, one for the process: bright
// yellow until the user picks another.
OVColor GetCurrentHighlightColor();
// Stores the colour and posts kHighlighterColorChangedNotification, so that
// the highlighter buttons show it.
void SetCurrentHighlightColor(const OVColor& color);
