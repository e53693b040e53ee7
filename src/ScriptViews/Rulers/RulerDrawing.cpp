/*
 * Draws the ruler's lines and tab glyphs as filled rectangles, so that which pixels are covered
 * depends on plain integer sums and not on a pen. It also converts inches to the whole points that
 * tab stops are sent in.
 */
#include "RulerDrawing.h"

#include "OVColor.h"
#include "OVGraphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

// A stroke of the two-pixel pen from one point to another: the pen hangs
// right of and below the path.
void DrawRulerWideStroke(OVGraphics& graphics, int x1, int y1, int x2, int y2, const OVColor& color)
{
    const int left = std::min(x1, x2);
    const int top = std::min(y1, y2);
    // The 2 is the pen's own size: a stroke from (10, 1) to (10, 7) fills columns 10 and 11 and
    // rows 1 to 8.
    graphics.FillRect(OVGenericRect<int>(left, top, std::abs(x2 - x1) + 2, std::abs(y2 - y1) + 2),
                      color);
}

} // namespace

std::int32_t RulerInchesToPoints(double inches)
{
    // 0.51 inches is 36.72 points and gives 37; halves round away from zero.
    return static_cast<std::int32_t>(std::lround(inches * 72.0));
}

void DrawRulerVerticalLine(OVGraphics& graphics, int x, int top, int bottom, const OVColor& color)
{
    if (bottom < top)
        std::swap(top, bottom);
    graphics.FillRect(OVGenericRect<int>(x, top, 1, bottom - top + 1), color);
}

void DrawRulerHorizontalLine(OVGraphics& graphics, int left, int right, int y, const OVColor& color)
{
    if (right < left)
        std::swap(left, right);
    graphics.FillRect(OVGenericRect<int>(left, y, right - left + 1, 1), color);
}

void DrawRulerTabGlyph(OVGraphics& graphics, int type, int x, int y, bool pale)
{
    const OVColor color = pale ? OVColor::PaleGray() : OVColor::Black();
    DrawRulerWideStroke(graphics, x, y + 1, x, y + 7, color);
    // Feet are left out by kind: 1 keeps only the right one, 3 only the left one, 2 and 4 keep
    // both.
    if (type != kRulerLeftTab)
        DrawRulerWideStroke(graphics, x - 4, y + 6, x, y + 6, color);
    if (type != kRulerRightTab)
        DrawRulerWideStroke(graphics, x, y + 6, x + 4, y + 6, color);
    if (type == kRulerDecimalTab)
        DrawRulerWideStroke(graphics, x + 2, y + 3, x + 4, y + 3, color);
}
