#pragma once

#include "OVGenericRect.h"

#include <memory>
#include <vector>

class OVRegion;

// A plain list of rectangles with its bounding rectangle, such as the lines of
// a text highlight. While stacked, each added rectangle stretches the one
// before it down to its own top, so the lines touch without gaps.
class OVShape
{
public:
    OVShape() = default;
    virtual ~OVShape() = default;

    const OVGenericRect<int>& GetBounds() const { return mBounds; }
    std::vector<OVGenericRect<int>> GetRects() const { return mRects; }

    void AddRect(const OVGenericRect<int>& rect);
    void AddRects(const std::vector<OVGenericRect<int>>& rects);
    // Keeps the stacked setting.
    void Clear();

    // A new region covering the shape's rectangles.
    std::unique_ptr<OVRegion> CreateRegion() const;

private:
    void Restack();
    void ComputeBounds();

    std::vector<OVGenericRect<int>> mRects;
    OVGenericRect<int> mBounds;
    bool mStacked = true;
};
