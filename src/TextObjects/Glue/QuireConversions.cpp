/*
 * Converts geometry, colours, scales, shapes and click modifiers between the program's types and
 * the engine's. Rectangles pass through one pair of functions that swap position and size for
 * edges, and the scaling and shape functions build on that pair. Scaling by the document is left
 * to the engine, while ScaleRect does its own arithmetic.
 */
#include "QuireConversions.h"

#include "OVMouseEvent.h"
#include "QuireDocuments.h"
#include "QuireGeometry.h"
#include "QuireMemory.h"
#include "QuireScaling.h"

#include <algorithm>
#include <cmath>

namespace {

// Halves round upward, for negative values too (-1.5 gives -1).
int RoundHalfUp(double value)
{
    return static_cast<int>(std::floor(value + 0.5));
}

std::int32_t Numerator(std::int32_t scale)
{
    // The shift is done unsigned, and the narrowing then restores the sign: a high word of 0xFFFF
    // gives -1.
    return static_cast<std::int16_t>(static_cast<std::uint32_t>(scale) >> 16);
}

std::int32_t Denominator(std::int32_t scale)
{
    return static_cast<std::int16_t>(scale & 0xFFFF);
}

OVGenericRect<int> ScaleByDocument(quire_document_ref document, const OVGenericRect<int>& rect,
                                   bool inverse)
{
    quire_scaling scaling{};
    quire_get_scaling(document, &scaling);
    // The sign of the factor picks the direction; only this local structure is changed.
    if (inverse)
        scaling.factor = -scaling.factor;
    quire_rect r = ToQuireRect(rect);
    quire_scale_rect(&scaling, nullptr, &r);
    return FromQuireRect(r);
}

} // namespace

quire_rect ToQuireRect(const OVGenericRect<int>& rect)
{
    // Position and size become edges, vertical first: x 10, y 20, width 100, height 50 gives top
    // 20, left 10, bottom 70, right 110.
    return {rect.mY, rect.mX, rect.mY + rect.mHeight, rect.mX + rect.mWidth};
}

OVGenericRect<int> FromQuireRect(const quire_rect& rect)
{
    return {rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top};
}

quire_point ToQuirePoint(const OVGenericPoint<int>& point)
{
    return {point.mY, point.mX};
}

quire_color_words ToQuireColor(const OVColor& color)
{
    // Through the platform's float components, as a colour of the system is.
    // A component outside sixteen bits (the -1 of "no colour") takes the
    // nearest end: the float's conversion would be undefined.
    const auto word = [](int component) {
        const float scaled = OVColor::ToFloatComponent(component) * 65535.0f;
        // The cast drops the fraction, so 0.5 becomes 32767.
        return static_cast<std::uint16_t>(std::clamp(scaled, 0.0f, 65535.0f));
    };
    return {word(color.GetRed()), word(color.GetGreen()), word(color.GetBlue()), 0};
}

OVColor FromQuireColor(const quire_color_words& color)
{
    // The fourth word is ignored.
    return OVColor::FromFloatComponents(OVColor::ToFloatComponent(color[0]),
                                        OVColor::ToFloatComponent(color[1]),
                                        OVColor::ToFloatComponent(color[2]));
}

double QuireScaleToFactor(std::int32_t scale)
{
    // 0x00030002 is 3 over 2, which gives 1.5. The low word must not be 0.
    return static_cast<double>(Numerator(scale)) / Denominator(scale);
}

std::int32_t QuireScaleToThousandths(std::int32_t scale)
{
    // Multiplying before dividing keeps the fraction: 3 over 2 gives 1500, and 2 over 3 gives 666,
    // cut off rather than rounded. A signed 16-bit numerator times 1000 fits in 32 bits.
    return Numerator(scale) * kQuireActualSizeScale / Denominator(scale);
}

OVGenericRect<int> ScaleRectToScreen(quire_document_ref document, const OVGenericRect<int>& rect)
{
    return ScaleByDocument(document, rect, false);
}

OVGenericRect<int> ScaleRectToDocument(quire_document_ref document, const OVGenericRect<int>& rect)
{
    return ScaleByDocument(document, rect, true);
}

OVGenericRect<int> ScaleRect(const OVGenericRect<int>& rect, double factor)
{
    const int left = RoundHalfUp(rect.mX * factor);
    const int top = RoundHalfUp(rect.mY * factor);
    const int right = RoundHalfUp((rect.mX + rect.mWidth) * factor);
    const int bottom = RoundHalfUp((rect.mY + rect.mHeight) * factor);
    OVGenericRect<int> scaled{left, top, right - left, bottom - top};
    // A negative factor puts right before left. With factor -1, x 10 and width 20 give left -10
    // and right -30, a width of -20; this turns it into x -30 and width 20.
    if (scaled.mWidth < 0) {
        scaled.mX += scaled.mWidth;
        scaled.mWidth = -scaled.mWidth;
    }
    if (scaled.mHeight < 0) {
        scaled.mY += scaled.mHeight;
        scaled.mHeight = -scaled.mHeight;
    }
    return scaled;
}

OVShape ShapeFromQuireRects(const quire_rect* rects, std::int32_t count)
{
    OVShape shape;
    // A count of zero or less adds nothing and gives an empty shape.
    for (std::int32_t i = 0; i < count; ++i)
        shape.AddRect(FromQuireRect(rects[i]));
    return shape;
}

OVShape ShapeFromQuireShape(quire_shape shape)
{
    const std::int32_t count = quire_get_memory_count(shape);
    const auto* rects = static_cast<const quire_rect*>(quire_lock_memory(shape));
    // The first rectangle is the bounds, so a block of four yields three, and a block holding just
    // the bounds yields an empty shape. The rectangles are copied into the result before the
    // unlock.
    OVShape result = ShapeFromQuireRects(rects + 1, count - 1);
    quire_unlock_memory(shape);
    return result;
}

std::int32_t MouseModifiersToQuire(const OVMouseEvent& event)
{
    std::int32_t modifiers = 0;
    if (event.IsShiftDown())
        modifiers |= 1;
    // The two click bits exclude each other: a triple click sets 4 without 2. With Shift and
    // Command held as well, the result is 0x205.
    if (event.GetClickCount() == 2)
        modifiers |= 2;
    else if (event.GetClickCount() >= 3)
        modifiers |= 4;
    if (event.IsCommandDown())
        modifiers |= 0x200;
    return modifiers;
}
