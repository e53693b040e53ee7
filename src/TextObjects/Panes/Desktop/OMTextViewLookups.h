#pragma once

#include <cstdint>
#include <string>

// The fixed tables behind a text view's style, spacing and zoom menus: which
// style bit a command or menu item stands for, which item shows a line
// spacing, and which scale a zoom item sets.
class OMTextViewLookups
{
public:
    // Bold, Italic and Underline (402 to 404) and the other text styles
    // (1900 to 1908) to their style bit; 0 for any other command.
    static std::int32_t StyleBitForCommand(int commandId);
    // Items 0 to 13 of the Style menu to their style bit; 0 elsewhere.
    static std::int32_t StyleBitForMenuPosition(int position);
    // Commands 412 to 415 to positions 0 to 3; 0 for any other command.
    static int PositionForCommand(int commandId);

    // Single, one and a half, double and triple spacing (16.16 fixed point)
    // to items 1 to 4 of the spacing menu; -1 for any other spacing.
    static int MenuPositionForSpacing(std::int32_t spacing);
    // Items 1 to 4 back to their spacing; -1 for any other item.
    static std::int32_t SpacingForMenuPosition(int position);

    // Zoom items 1 to 5 to their scale in thousandths. They are the scales
    // the zoom command sets for 70, 85, 100, 130 and 150 percent, so that an
    // item chosen either way shows checked; 0 for any other item.
    static std::int32_t ScaleForZoomPosition(int position);
    // A zoom text read as an integer, classed 0 to 4 by the nearest of the
    // zoom steps; a text that is no number reads as 0.
    static int ZoomClassForText(const std::string& text);
};
