#pragma once

#include "OVGenericRange.h"
#include "OVSmartRanges.h"

#include <vector>

// Disjoint ranges of one text with at least one character between
// neighbours: ranges that overlap or touch are merged.
class OVRangeRegion : public OVSmartRanges<OVGenericRange<int>>
{
public:
    OVRangeRegion();
    // Takes the ranges as they are, without merging.
    explicit OVRangeRegion(const std::vector<OVGenericRange<int>>& ranges);
    ~OVRangeRegion() override;

    OVRangeRegion(const OVRangeRegion&) = default;
    OVRangeRegion& operator=(const OVRangeRegion&) = default;

    // Drops empty ranges and merges the ones that overlap or touch.
    void Normalize() override;

    // Some range overlaps the given one; touching is not overlapping, and an
    // empty range meets nothing.
    bool Intersects(const OVGenericRange<int>& range) const;
    // The pieces of this region inside the range, in order.
    OVRangeRegion Intersection(const OVGenericRange<int>& range) const;
};
