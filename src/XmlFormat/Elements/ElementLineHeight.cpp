/*
 * Measures the font offscreen, or falls back to its size cut to a whole number, where a size of 0
 * gives 1.
 */
#include "ElementLineHeight.h"

#include "OVFontMetrics.h"
#include "OVFontSpec.h"
#include "OVGraphics.h"

#include <algorithm>
#include <memory>

int GetElementLineHeight(const OVFontSpec& font)
{
    if (const std::unique_ptr<OVGraphics> offscreen = OVGraphics::CreateOffscreen()) {
        const int height = offscreen->GetFontMetrics(font).GetHeight();
        if (height > 0)
            return height;
    }
    return std::max(1, static_cast<int>(font.GetSize()));
}
