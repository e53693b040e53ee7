#pragma once

#include <cstdint>

class OVColor;
class OVGraphics;

// Pixel-exact strokes of the ruler's drawing: one-pixel lines whose both
// ends are drawn, and the tab glyphs of the tabs and the tab well.

// Tab kinds as tab stops carry them.
inline constexpr int kRulerNoTab = 0;
inline constexpr int kRulerLeftTab = 1;
inline constexpr int kRulerCentreTab = 2;
inline constexpr int kRulerRightTab = 3;
inline constexpr int kRulerDecimalTab = 4;

// Inches as paragraph settings store them: whole points, rounded.
std::int32_t RulerInchesToPoints(double inches);

// From (x, top) down to (x, bottom), both ends included.
void DrawRulerVerticalLine(OVGraphics& graphics, int x, int top, int bottom, const OVColor& color);
// From (left, y) across to (right, y), both ends included.
void DrawRulerHorizontalLine(OVGraphics& graphics, int left, int right, int y,
                             const OVColor& color);
// The glyph of a tab kind with its stem at x, drawn with a two-pixel pen:
// a stem, a foot to the left unless a left tab, a foot to the right unless a
// right tab, and a dot for a decimal tab. Pale grey while it is dragged.
void DrawRulerTabGlyph(OVGraphics& graphics, int type, int x, int y, bool pale);
