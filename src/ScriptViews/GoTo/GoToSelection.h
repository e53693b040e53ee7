#pragma once

#include "OVGenericRange.h"

#include <cstdint>

class OVElement;
class OVSPText;
class OVStyleSheetID;
class OVTextDisplay;

// What the finders share: the display's script text, and showing what they
// found.

// The display's text as a script text; null without a display or for
// another text.
OVSPText* GoToScriptTextOf(OVTextDisplay* display);

// Makes the display the active one, selects the range (drawn at once) and
// scrolls it into view with the mode.
void GoToShowRange(OVTextDisplay& display, const OVGenericRange<int>& range, int scrollMode);

// The paragraph holding the offset, without its closing return.
OVGenericRange<int> GoToParagraphWithoutReturn(OVSPText& text, std::int32_t offset);

// The start of the nearest paragraph of the style after (forward) or before
// the paragraph that holds the offset; -1 for none.
std::int32_t GoToParagraphOfStyle(OVSPText& text, const OVStyleSheetID& style, bool forward,
                                  std::int32_t offset);

// Selects the nearest paragraph of the element after (forward) or before the
// selection's start, beeping when there is none.
void GoToNextParagraphOfElement(OVTextDisplay& display, OVSPText& text, const OVElement& element,
                                bool forward);
