/*
 * Collects integer rectangles and keeps their bounding rectangle current. Each addition restacks
 * the list while stacking is on, then recomputes the bounds from the whole list; that order
 * matters because restacking changes the heights of earlier rectangles. A region is built only on
 * request, from the rectangles as stretched.
 */
#include "OVShape.h"

#include "OVRegion.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Edges are summed in 64 bits so that large rectangles cannot overflow.
std::int64_t GetRight(const OVGenericRect<int>& rect)
{
    return std::int64_t{rect.mX} + rect.mWidth;
}

std::int64_t GetBottom(const OVGenericRect<int>& rect)
{
    return std::int64_t{rect.mY} + rect.mHeight;
}

} // namespace

void OVShape::AddRect(const OVGenericRect<int>& rect)
{
    mRects.push_back(rect);
    if (mStacked)
        Restack();
    ComputeBounds();
}

void OVShape::AddRects(const std::vector<OVGenericRect<int>>& rects)
{
    for (const OVGenericRect<int>& rect : rects)
        AddRect(rect);
}

void OVShape::Clear()
{
    mRects.clear();
    mBounds = OVGenericRect<int>();
}

std::unique_ptr<OVRegion> OVShape::CreateRegion() const
{
    auto region = std::make_unique<OVRegion>();
    for (const OVGenericRect<int>& rect : mRects)
        region->AddRect(rect);
    return region;
}

void OVShape::Restack()
{
    for (std::size_t i = 0; i + 1 < mRects.size(); ++i) {
        // With tops at 0 and 20 the first height becomes 20, whatever it was; the last rectangle
        // keeps its own. The difference of two ints may not fit an int, hence the 64 bits and the
        // clamp.
        const std::int64_t height = std::int64_t{mRects[i + 1].mY} - mRects[i].mY;
        mRects[i].mHeight = static_cast<int>(std::clamp<std::int64_t>(
            height, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    }
}

void OVShape::ComputeBounds()
{
    // The running bounds start as the zero rectangle and are replaced, not
    // grown, while they have no area, so the zero start never counts.
    OVGenericRect<int> bounds;
    for (const OVGenericRect<int>& rect : mRects) {
        if (bounds.mWidth > 0 && bounds.mHeight > 0) {
            const int left = std::min(bounds.mX, rect.mX);
            const int top = std::min(bounds.mY, rect.mY);
            const std::int64_t right = std::max(GetRight(bounds), GetRight(rect));
            const std::int64_t bottom = std::max(GetBottom(bounds), GetBottom(rect));
            // Bounds at (0, 0) sized 10 by 20 and a rectangle at (5, 20) sized 10 by 15 reach
            // right 15 and bottom 35, giving 15 by 35.
            bounds = OVGenericRect<int>(left, top, static_cast<int>(right - left),
                                        static_cast<int>(bottom - top));
        } else {
            bounds = rect;
        }
    }
    mBounds = bounds;
}
