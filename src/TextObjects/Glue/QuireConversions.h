#pragma once

#include "OVColor.h"
#include "OVGenericPoint.h"
#include "OVGenericRect.h"
#include "OVShape.h"
#include "QuireDocumentRef.h"
#include "QuirePoint.h"
#include "QuireRect.h"
#include "QuireShape.h"

#include <array>
#include <cstdint>

class OVMouseEvent;

// The engine keeps rectangles as top, left, bottom, right, points vertical
// first, colours as four 16-bit words and scales as a ratio of two 16-bit
// numbers; the text objects convert only through these.

// The display scale of the program, in thousandths: 1000 is actual size.
constexpr std::int32_t kQuireActualSizeScale = 1000;

quire_rect ToQuireRect(const OVGenericRect<int>& rect);
OVGenericRect<int> FromQuireRect(const quire_rect& rect);
quire_point ToQuirePoint(const OVGenericPoint<int>& point);

// The engine's colour words; the fourth is always 0 here.
using quire_color_words = std::array<std::uint16_t, 4>;
quire_color_words ToQuireColor(const OVColor& color);
OVColor FromQuireColor(const quire_color_words& color);

// An engine scale: numerator in the high 16 bits, denominator in the low 16,
// both signed.
double QuireScaleToFactor(std::int32_t scale);
std::int32_t QuireScaleToThousandths(std::int32_t scale);

// Through the document's engine scaling, and back.
OVGenericRect<int> ScaleRectToScreen(quire_document_ref document, const OVGenericRect<int>& rect);
OVGenericRect<int> ScaleRectToDocument(quire_document_ref document, const OVGenericRect<int>& rect);

// Each edge is scaled and rounded on its own (halves upward), so a size may
// change by one against the rounded size; a negative factor flips the
// rectangle, which is then normalised.
OVGenericRect<int> ScaleRect(const OVGenericRect<int>& rect, double factor);

OVShape ShapeFromQuireRects(const quire_rect* rects, std::int32_t count);
// All rectangles of an engine shape but its bounds.
OVShape ShapeFromQuireShape(quire_shape shape);

// Engine modifier bits of a click: 1 Shift, 2 double click, 4 three or more
// clicks, 0x200 Command.
std::int32_t MouseModifiersToQuire(const OVMouseEvent& event);
